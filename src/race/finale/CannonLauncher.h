#pragma once
// CannonLauncher: the cannon at the end of the road. The car that reached the goal last
// sits on its seat; the race manager seats and unseats it and picks, once per level,
// which kind of cannon ball the level fires.
//
// While the race is playing the cannon turns towards where its occupant points the stick
// (the player, or a computer driver's random stick), or aims at random with nobody on
// the seat, draws the path a ball would take, and fires a ball of the level's kind every
// m_shootDelay seconds whoever sits on it. The balls come from the pool; the cannon only
// launches them and counts its shots and the balls that struck a car.

#include <string>

#include "core/TimeBasedRandomValueSelection.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "race/drivers/InactivityTracker.h"
#include "race/finale/CannonAim.h"
#include "race/finale/CannonPathPreview.h"

namespace Morvel
{
class PlayerCar;
class CannonBall;
enum class eGameState : int32_t;

class CannonLauncher final : public Platform::Component
{
 public:
  static constexpr int MAX_TRAJECTORY_POINTS = CannonPathPreview::MAX_TRAJECTORY_POINTS;

  Platform::Ref<Platform::Transform> m_carSeat;
  Platform::Ref<Platform::Transform> m_launchPoint;
  float m_shootDelay = 1.0F;
  float m_projectileVelocity = 40.0F;
  bool m_randomPosition = true;
  // The aim's speed and ranges (m_moveSpeed, m_angleSide, m_angleUpMin, m_angleUpMax).
  CannonAim m_aim;
  // Random aim while nobody sits on the cannon; the template keeps it near the road's
  // line (a full sideways turn sends a ball far off the road).
  TimeBasedRandomValueSelection m_randomSelectionHorizontal{1.2F, -1.0F, 1.0F, 0.0F};
  TimeBasedRandomValueSelection m_randomSelectionVertical{1.6F, -1.0F, 1.0F, 0.0F};
  // The dots' parent and the target marker, with the preview's time step and lift.
  CannonPathPreview m_pathPreview;
  Platform::Ref<Platform::Animator> m_animator;
  std::string m_triggerShoot = "shoot";

  Platform::Transform* CarSeat() const { return m_carSeat.Get(); }
  // Picks one sub-category of the cannon-ball pools for the whole level; returns its name.
  std::string SelectRandomCannonBallType();
  const std::string& CannonBallTypeName() const { return m_randomCannonBallTypeName; }
  int CannonBallType() const { return m_randomCannonBallType; }

  void SetDriver(PlayerCar* _driver, float _driverBallSize);
  // Nobody on the seat, nothing to fire, no aim, no path shown.
  void SwitchOff();
  PlayerCar* CurrentDriver() const { return m_currentDriver.Get(); }
  float CurrentDriverBallSize() const { return m_currentDriverBallSize; }
  bool IsPlaying() const { return m_playing; }
  InactivityTracker& GetInactivityTracker() { return m_inactivityTrackerMoveCannon; }

  // The muzzle's forward axis times the projectile speed.
  Platform::Vector3 LaunchVelocity() const;
  // Where a ball fired now would be after _time seconds of flight.
  Platform::Vector3 PredictedPosition(float _time) const;

  // Shots fired and balls of this cannon that struck a car, since the level started.
  int NumShots() const { return m_numShots; }
  int NumCarHits() const { return m_numCarHits; }
  // Called by a ball of this cannon when it strikes a car.
  void RegisterCarHit() { ++m_numCarHits; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnGameStateChange(const eGameState& _state);
  void ReadAimInputs();
  void Shoot();
  Platform::Vector3 MuzzlePosition() const;
  Platform::Vector3 BallAcceleration() const;

  Platform::Ref<PlayerCar> m_currentDriver;
  float m_currentDriverBallSize = 1.0F;
  float m_timer = 0.0F;
  InactivityTracker m_inactivityTrackerMoveCannon;
  Platform::Quaternion m_initialRotation{1.0F, 0.0F, 0.0F, 0.0F};
  bool m_playing = false;
  int m_randomCannonBallType = -1;
  std::string m_randomCannonBallTypeName;
  int m_numShots = 0;
  int m_numCarHits = 0;
};
}  // namespace Morvel
