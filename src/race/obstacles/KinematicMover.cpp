/*
 * Moves or turns an object either at once or through its kinematic body. Both methods make the
 * same choice, so a change to the condition in one belongs in the other too.
 */
#include "race/obstacles/KinematicMover.h"

namespace Morvel
{
namespace
{
// The body that moves this object: one on the object itself.
Platform::RigidBody* BodyOf(Platform::Transform& _transform)
{
  return _transform.gameObject().GetComponent<Platform::RigidBody>();
}
}  // namespace

void KinematicMover::Place(Platform::Transform& _transform, const Platform::Vector3& _position, bool _teleport)
{
  Platform::RigidBody* body = BodyOf(_transform);
  // A body that is not kinematic is set directly as well, even when no teleport was asked for.
  if (body == nullptr || _teleport || !body->isKinematic())
  {
    _transform.SetPosition(_position);
    if (body != nullptr)
    {
      // Body and transform get the same position, so neither is left at the old place.
      body->SetPosition(_position);
    }
    return;
  }
  // The transform is not written on this path; the move is left to the body.
  body->MovePosition(_position);
}

void KinematicMover::Turn(Platform::Transform& _transform, const Platform::Quaternion& _rotation, bool _teleport)
{
  Platform::RigidBody* body = BodyOf(_transform);
  if (body == nullptr || _teleport || !body->isKinematic())
  {
    _transform.SetRotation(_rotation);
    if (body != nullptr)
    {
      body->SetRotation(_rotation);
    }
    return;
  }
  body->MoveRotation(_rotation);
}
}  // namespace Morvel
