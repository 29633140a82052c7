#pragma once
// UIModelView: a 3D object shown inside the interface, in this element's rectangle (a
// car preview in a screen). The subject is the object tree under m_subject (this
// element's own object when none), drawn only where its layer is in m_cullingMask; the
// scene's main cameras leave that layer out. The view frames the subject's bounding
// sphere by itself and turns about it, so a subject of any size shows whole and from
// every side. It draws at its place among the interface's items: what comes earlier
// (the panel behind it) shows around the subject, what comes later covers it. It takes
// no clicks: the button under it keeps them.

#include <cstdint>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Graphic.h"

namespace Platform
{
class UIModelView final : public Graphic
{
 public:
  Ref<Transform> m_subject;
  uint32_t m_cullingMask = 0xFFFFFFFFU;
  float m_fieldOfView = 30.0F;
  // From the eye towards the subject before turning: from the front-left, a little above.
  Vector3 m_viewDirection{0.55F, -0.4F, -1.0F};
  float m_turnSpeed = 40.0F;  // degrees per second about the vertical
  float m_margin = 1.05F;     // room around the subject's sphere

  void Awake() override;
  void Populate(std::vector<UIDrawItem>& _items, float _alpha, int _sortingOrder) const override;

  // The view this element asks for this frame, or none without a subject to show.
  std::optional<InsetView> CurrentView() const;
};
}  // namespace Platform
