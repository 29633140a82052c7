#pragma once
// The pointer callbacks an interface component can take. The event system finds, from
// the topmost element under the pointer upwards, the first object with an enabled
// component implementing the callback and calls every such component on it.

#include "platform/ui/PointerEventData.h"

namespace Platform
{
class IPointerDownHandler
{
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& _event) = 0;
};

class IPointerUpHandler
{
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& _event) = 0;
};

class IDragHandler
{
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& _event) = 0;
};

// Down and up on the same element.
class IPointerClickHandler
{
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& _event) = 0;
};
}  // namespace Platform
