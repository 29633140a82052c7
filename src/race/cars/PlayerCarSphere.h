#pragma once
// PlayerCarSphere: the race car as a rolling sphere carrying its body (see CarBodyRig).
// It reacts to what the sphere touches by tag: road and obstacles are ground, cannon
// balls and kill colliders knock it out, other cars bounce it away; the goal, speeder
// and kill triggers are heard while it can move.

#include "race/SO_CarSettings.h"
#include "race/cars/CarBodyRig.h"
#include "race/cars/PlayerCar.h"

namespace Platform
{
struct Collision;
class Collider;
}  // namespace Platform

namespace Morvel
{
class CarSphereRigidBody;

class PlayerCarSphere final : public PlayerCar
{
 public:
  static constexpr float DRIFT_SIGN = DriftState::DRIFT_SIGN;

  float m_maxAngle = 45.0F;
  float m_wheelsSteerAngle = 30.0F;
  float m_flightDecelerationFactor = 0.2F;

  void Configure(const CarSettingsConfiguration& _config);
  CarSphereRigidBody* GetCarSphereRigidBody();
  bool InContactWithRoad() const { return m_inContactWithRoad; }
  bool InContactWithObstacle() const { return m_inContactWithObstacle; }
  // Where the sphere last touched the road layer and the road's normal there, while it
  // still touches the road; false otherwise.
  bool RoadContact(Platform::Vector3& _point, Platform::Vector3& _normal) const;
  const CarBodyRig& Rig() const { return m_rig; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void UpdateModel() override {}
  void UpdateWheelModels() override;
  void FixedUpdatePhysics() override;
  void FixedUpdatePhysicsOnHit() override;
  void ResetMotion() override;

 private:
  void OnSphereCollisionEnter(const Platform::Collision* const& _collision);
  void OnSphereCollisionStay(const Platform::Collision* const& _collision);
  void OnSphereCollisionExit(const Platform::Collision* const& _collision);
  void OnSphereTriggerEnter(Platform::Collider* const& _other);
  void OnSphereTriggerExit(Platform::Collider* const& _other);
  // Road and obstacle contacts set the flag and the ground normal; true if it was one.
  bool TouchGround(const Platform::Collision& _collision);
  void Listen(bool _on);

  Platform::Ref<CarSphereRigidBody> m_internalCarSphereRigidBody;
  CarBodyRig m_rig;
  bool m_inContactWithRoad = false;
  bool m_inContactWithObstacle = false;
  bool m_roadPointKnown = false;  // m_roadPoint came from the road layer in this contact
  Platform::Vector3 m_roadPoint{0.0F};
  Platform::Vector3 m_roadNormal{0.0F, 1.0F, 0.0F};
};
}  // namespace Morvel
