#pragma once
// StandCameraFraming: keeps the garage's stand and the car on it whole in the view of
// the camera on the same object, in a tall window as in a wide one, and inside a band of
// the view's height (the part the screen over it leaves free). What must show is an
// upright cylinder about the stand's axis: the stand (m_radius, from the ground to
// m_standTop) grown to hold whatever stands on m_subject, so a monster truck is framed
// as whole as a small car. Each frame the camera slides along the line of sight it was
// set up with to the nearest distance where that cylinder fits, then tilts so that it
// sits in the middle of the band.
//
// The subject turns about the vertical axis through m_target, so how far its pieces
// reach from the axis and how high they go does not change while it turns: the framing
// holds still for one car and changes only when another one is shown.

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Transform;
}  // namespace Platform

namespace Morvel
{
class StandCameraFraming : public Platform::Component
{
 public:
  Platform::Vector3 m_target{0.0F};              // on the stand's axis, where the camera looks
  float m_radius = 3.0F;                         // metres: the stand's radius
  float m_standTop = 0.5F;                       // height of the stand's top
  float m_margin = 1.1F;                         // room around what is framed
  Platform::Ref<Platform::Transform> m_subject;  // what stands on the stand, optional
  // The band of the view (fractions of its height, from the bottom) kept for the stand.
  float m_viewBottom = 0.0F;
  float m_viewTop = 1.0F;

  void Start() override;
  void LateUpdate() override;

  // How far from the centre a camera with the vertical field _fieldOfView (degrees) and
  // the aspect _aspect (width / height) must stand for a sphere of _radius to fit.
  static float FittingDistance(float _radius, float _fieldOfView, float _aspect);

  struct Extent
  {
    float radius = 0.0F;  // from the axis
    float bottom = 0.0F;  // heights
    float top = 0.0F;
  };
  // The cylinder about the vertical axis through _axis that holds the stand and every
  // visible mesh under _subject.
  static Extent Reach(const Platform::Transform* _subject, const Platform::Vector3& _axis, const Extent& _stand);

 private:
  // Points on the rims of the cylinder to keep in view.
  static std::vector<Platform::Vector3> RimPoints(const Platform::Vector3& _axis, const Extent& _extent);
  // The vertical and horizontal angles (radians) the points take from a camera at
  // _position looking along _forward: {lowest, highest, widest either side}.
  static Platform::Vector3 Angles(const std::vector<Platform::Vector3>& _points, const Platform::Vector3& _position,
                                  const Platform::Vector3& _forward);

  Platform::Vector3 m_direction{0.0F, 0.0F, 1.0F};  // from the camera towards the target
};
}  // namespace Morvel
