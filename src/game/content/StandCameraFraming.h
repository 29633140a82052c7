#pragma once
// StandCameraFraming: keeps a sphere (the garage's stand with its car) whole in the view
// of the camera on the same object, in a tall window as in a wide one. Each frame the
// camera slides along its line of sight to the distance where the sphere just fits the
// narrower of the two fields of view, keeping the direction it was set up with.

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

namespace Morvel
{
class StandCameraFraming : public Platform::Component
{
 public:
  Platform::Vector3 m_target{0.0F};  // the sphere's centre, where the camera looks
  float m_radius = 3.0F;             // metres, the margin included

  void Start() override;
  void LateUpdate() override;

  // How far from the centre a camera with the vertical field _fieldOfView (degrees) and
  // the aspect _aspect (width / height) must stand for a sphere of _radius to fit.
  static float FittingDistance(float _radius, float _fieldOfView, float _aspect);

 private:
  Platform::Vector3 m_direction{0.0F, 0.0F, 1.0F};  // from the camera towards the target
};
}  // namespace Morvel
