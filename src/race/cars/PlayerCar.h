#pragma once
// PlayerCar: a race car, the player's or a computer's alike. It reads its driver every
// frame, runs its status machine (ready on the line, invincible after a start, playing,
// knocked out, on the cannon, on the podium), and leaves the physics of moving to the
// concrete car. The race manager owns the participant the car belongs to and places
// the car on its start line, the cannon seat or the podium.
//
// Status and kinematics: setting a status that differs from the current one stores it
// and makes the body kinematic or dynamic as KinematicStatus says.

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "race/cars/BodyPose.h"
#include "race/drivers/InactivityTracker.h"
#include "race/logic/PlayerCarStatus.h"

namespace Platform
{
class RigidBody;
class SphereCollider;
class ParticleSystem;
}  // namespace Platform

namespace Morvel
{
class Player;
class CarInput3D;
class CarModel;
class CarPlayerName;
class ImpactDeformable;
enum class eGameState : int32_t;

class PlayerCar : public Platform::Component
{
 public:
  using eStatus = ePlayerCarStatus;
  static bool KinematicStatus(eStatus _status) { return PlayerCarStatusTable::IsKinematic(_status); }

  // Wired by the car template.
  Platform::Ref<Platform::Transform> m_carModelPosition;
  Platform::Ref<Platform::Transform> m_carModelOrientationUp;
  Platform::Ref<Platform::Transform> m_carModelOrientationTurn;
  Platform::Ref<Platform::Transform> m_carModelParent;
  Platform::Ref<Platform::SphereCollider> m_sphereCollider;
  Platform::Ref<Platform::RigidBody> m_carRigidBody;
  Platform::Ref<ImpactDeformable> m_impactDeformable;
  Platform::Ref<Platform::ParticleSystem> m_particlesCollision;
  Platform::Ref<CarPlayerName> m_carPlayerName;
  Platform::Ref<CarPlayerName> m_carPlayerNameIndicator;
  Platform::Ref<Platform::GameObject> m_playerPositionIndicator;
  float m_maxStartDelay = 0.0F;
  float m_startDelayProb = 0.0F;

  // The car factory's last step: the model and the driver are in place.
  void Init(CarModel* _model, CarInput3D* _input);

  Player* GetPlayer() const { return m_player; }
  void SetPlayer(Player* _player);
  CarInput3D* GetCarInput3D() const { return m_carInput3D.Get(); }
  // Hands the car to another driver (the autopilot of simulations).
  void SetCarInput3D(CarInput3D* _input);
  CarModel* GetCarModel() const { return m_carModel.Get(); }
  eStatus GetStatus() const { return m_status; }
  bool IsOnGround() const { return m_isOnGround; }
  bool IsOnSpeeder() const { return m_isOnSpeeder; }
  bool IsDrifting() const { return m_drifting; }
  bool IsMaxDrift() const { return m_maxDrift; }
  bool IsRacing() const { return m_playing; }
  float HitTimer() const { return m_hitTimer; }
  float InvincibilityTimer() const { return m_invincibilityTimer; }
  float StartDelay() const { return m_maxStartDelay; }
  float CurrentSpeed() const { return currentSpeed; }
  float CurrentRotate() const { return currentRotate; }
  float AccelerationPower() const { return m_accelerationPower; }
  float SteeringPower() const { return m_steeringPower; }
  float InputSteer() const { return inputSteer; }
  InactivityTracker& GetInactivityTracker() { return m_inactivityTrackerDriveCar; }

  void RefreshName();
  void ShowName(bool _showName, bool _showIndicator);
  void SetReady();
  void SetStart();
  void SetHit(bool _showParticles);
  void OnCarsCollision(const Platform::Vector3& _point);
  void PlaceOnCannon(Platform::Transform& _carSeat);
  void PlaceOnStartLine();
  void PlaceOnPodium(Platform::Transform& _place);

  Platform::Vector3 GetPosition() const;
  bool CanMove() const { return m_status == eStatus::Invincible || m_status == eStatus::Playing; }
  bool IsPlaying() const { return CanMove(); }
  bool IsInvincible() const { return m_status != eStatus::Playing; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 protected:
  virtual void UpdateModel() = 0;
  virtual void UpdateWheelModels() = 0;
  virtual void FixedUpdatePhysics() = 0;
  virtual void FixedUpdatePhysicsOnHit() = 0;
  // Resets the moving parts when the car is placed (velocities, chain, pushes).
  virtual void ResetMotion() = 0;
  // Has the body chain drawn between fixed steps (or no longer).
  void FollowBodyMotion(bool _follow);

  void SetStatus(eStatus _status);
  void SetOnGround(bool _onGround);
  void SetOnSpeeder(bool _onSpeeder);
  void SetDrift(bool _drifting, bool _maxDrift);
  void PlaceAt(Platform::Transform& _parent, eStatus _status);
  void UpdateTrails();
  bool IsUserCar() const;

  Player* m_player = nullptr;  // owned by the race manager, which outlives its cars' races
  eStatus m_status = eStatus::None;
  Platform::Ref<CarInput3D> m_carInput3D;
  Platform::Ref<CarModel> m_carModel;
  InactivityTracker m_inactivityTrackerDriveCar;
  float m_invincibilityTimer = 0.0F;
  float m_hitTimer = 0.0F;
  float m_accelerationPower = 1.0F;
  float m_steeringPower = 1.0F;
  Platform::Ref<Platform::Transform> m_initialParent;
  BodyPose m_initialPoseModel;
  BodyPose m_initialPoseRigidBody;
  bool m_isOnGround = false;
  bool m_isOnSpeeder = false;
  bool m_drifting = false;
  bool m_maxDrift = false;
  float inputAcceleration = 0.0F;
  float inputSteer = 0.0F;
  float currentSpeed = 0.0F;
  float currentRotate = 0.0F;
  bool m_playing = false;

 private:
  void OnGameStateChange(const eGameState& _state);
  void UpdateInputs();
  void UpdateTimers();
  void PayHit();
};
}  // namespace Morvel
