#pragma once
// CarSphereRigidBody: sits on the car's sphere and relays the sphere's contacts and
// triggers, unchanged, as signals, so the car body component (on another object of the
// car) can react to what its sphere touches.

#include "core/Signal.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Component.h"

namespace Morvel
{
class CarSphereRigidBody final : public Platform::Component
{
 public:
  Platform::RigidBody* Rigidbody() const { return m_rigidbody.Get(); }

  Signal<const Platform::Collision*> OnSignalCollisionEnter;
  Signal<const Platform::Collision*> OnSignalCollisionStay;
  Signal<const Platform::Collision*> OnSignalCollisionExit;
  Signal<Platform::Collider*> OnSignalTriggerEnter;
  Signal<Platform::Collider*> OnSignalTriggerExit;

  void Awake() override { m_rigidbody = GetComponent<Platform::RigidBody>(); }
  void OnCollisionEnter(const Platform::Collision& _collision) override { OnSignalCollisionEnter.Invoke(&_collision); }
  void OnCollisionStay(const Platform::Collision& _collision) override { OnSignalCollisionStay.Invoke(&_collision); }
  void OnCollisionExit(const Platform::Collision& _collision) override { OnSignalCollisionExit.Invoke(&_collision); }
  void OnTriggerEnter(Platform::Collider& _other) override { OnSignalTriggerEnter.Invoke(&_other); }
  void OnTriggerExit(Platform::Collider& _other) override { OnSignalTriggerExit.Invoke(&_other); }

 private:
  Platform::Ref<Platform::RigidBody> m_rigidbody;
};
}  // namespace Morvel
