#pragma once
// CarModelUI: a car model shown in a menu (garage, chest reveal): a template whose
// m_modelParent receives a copy of the model.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Morvel
{
class CarModelUI : public Platform::Component
{
 public:
  Platform::Ref<Platform::Transform> m_modelParent;
};
}  // namespace Morvel
