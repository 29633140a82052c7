#pragma once
// BodyPose: a transform's local pose, recorded once and written back later, so a car can
// be put back exactly as it was built (the body anchor, the sphere) whenever it is placed.

#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"

namespace Morvel
{
struct BodyPose
{
  Platform::Vector3 Position{0.0F};
  Platform::Quaternion Rotation{1.0F, 0.0F, 0.0F, 0.0F};
  Platform::Ref<Platform::Transform> Transform;

  BodyPose() = default;
  explicit BodyPose(Platform::Transform& _transform)
      : Position(_transform.localPosition()), Rotation(_transform.localRotation()), Transform(&_transform)
  {
  }

  // Nothing happens once the transform is gone.
  void RestoreBodyPose() const
  {
    if (Platform::Transform* target = Transform.Get())
    {
      target->SetLocalPosition(Position);
      target->SetLocalRotation(Rotation);
    }
  }
};
}  // namespace Morvel
