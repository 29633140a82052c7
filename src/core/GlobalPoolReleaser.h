#pragma once
// GlobalPoolReleaser: a volume that gives pooled objects back when they enter it
// (cannon balls leaving the road, coins falling off). Objects without a
// PoolableComponent are destroyed instead if m_destroyIfNotPoolable is set.

#include "platform/runtime/Runtime.h"

namespace Morvel
{
class GlobalPoolReleaser : public Platform::Component
{
 public:
  void SetDestroyIfNotPoolable(bool _destroy) { m_destroyIfNotPoolable = _destroy; }

  // What a trigger entry or a collision does: _bodyObject is the object of the rigid
  // body attached to the other collider (none: nothing happens); _otherObject is what
  // is destroyed when nothing on the body can be pooled (the other collider's object
  // for a trigger, the colliding object for a collision).
  void HandleContact(Platform::GameObject* _bodyObject, Platform::GameObject* _otherObject);

  void OnTriggerEnter(Platform::Collider& _other) override;
  void OnCollisionEnter(const Platform::Collision& _collision) override;

 private:
  bool m_destroyIfNotPoolable = false;
};
}  // namespace Morvel
