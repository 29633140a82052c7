/*
 * Turns race and flow signals into a choice of placement, then carries the camera towards it step
 * by step. The signal handlers end in UpdateCameraSettings, which copies the chosen placement into
 * m_currentSettings and clears m_reachedPos. FixedUpdate then runs Reposition, which refreshes the
 * slope, asks DesiredPlacement for the goal and lets MoveAndLook move, aim and zoom. A snap takes
 * the same path at once with smoothing time 0. The lookup has to be built before a placement can
 * be selected.
 */
#include "race/camera/CarCamera.h"

#include <algorithm>
#include <cmath>

#include "core/DebugUtils.h"
#include "core/GlobalEvents.h"
#include "core/SingletonTimeManager.h"
#include "flow/SingletonFlowManager.h"
#include "platform/runtime/MotionInterpolation.h"
#include "race/Player.h"
#include "race/RaceMath.h"
#include "race/SingletonGameManager.h"
#include "race/cars/PlayerCar.h"

namespace Morvel
{
namespace
{
// A FollowAndStop placement counts as reached within this squared distance.
constexpr float REACHED_SQUARED_DISTANCE = 1.0F;
// The steepest slope the view follows (rise per metre): the road's ramps, not a car
// flying nose up after a hit.
constexpr float MAX_FOLLOWED_SLOPE = 0.45F;
}  // namespace

void CarCamera::Awake()
{
  m_camera = GetComponent<Platform::Camera>();
  // The lookup comes first: with an empty map the selection below would only log an error. If no
  // target is set yet, a following placement is selected but the camera does not move.
  BuildLookup();
  UpdateCameraSettings(eCameraSetting::PreGame, true);
}

void CarCamera::OnEnable()
{
  GlobalEvents::OnSignalGamePlayerSpawned.Register(SignalDelegate<Player*>::Bind<&CarCamera::OnPlayerSpawned>(this));
  GlobalEvents::OnSignalGameStateChange.Register(SignalDelegate<eGameState>::Bind<&CarCamera::OnGameStateChange>(this));
  GlobalEvents::OnSignalGamePlayerReachedGoal.Register(
      SignalDelegate<Player*>::Bind<&CarCamera::OnPlayerReachedGoal>(this));
  GlobalEvents::OnSignalGamePlayerResetToStart.Register(
      SignalDelegate<Player*>::Bind<&CarCamera::OnPlayerResetToStart>(this));
  GlobalEvents::OnSignalFlowStateChange.Register(SignalDelegate<eFlowState>::Bind<&CarCamera::OnFlowStateChange>(this));
  // The camera follows in fixed steps: a drawing engine shows it between two.
  if (Platform::MotionInterpolation* interpolation = Platform::MotionInterpolation::Current())
  {
    interpolation->Follow(transform());
  }
}

void CarCamera::OnDisable()
{
  // These calls mirror OnEnable one for one; a signal added there needs its counterpart here, or
  // it stays registered to a disabled camera.
  GlobalEvents::OnSignalGamePlayerSpawned.Unregister(SignalDelegate<Player*>::Bind<&CarCamera::OnPlayerSpawned>(this));
  GlobalEvents::OnSignalGameStateChange.Unregister(
      SignalDelegate<eGameState>::Bind<&CarCamera::OnGameStateChange>(this));
  GlobalEvents::OnSignalGamePlayerReachedGoal.Unregister(
      SignalDelegate<Player*>::Bind<&CarCamera::OnPlayerReachedGoal>(this));
  GlobalEvents::OnSignalGamePlayerResetToStart.Unregister(
      SignalDelegate<Player*>::Bind<&CarCamera::OnPlayerResetToStart>(this));
  GlobalEvents::OnSignalFlowStateChange.Unregister(
      SignalDelegate<eFlowState>::Bind<&CarCamera::OnFlowStateChange>(this));
  if (Platform::MotionInterpolation* interpolation = Platform::MotionInterpolation::Current())
  {
    interpolation->Unfollow(transform());
  }
}

void CarCamera::SetTarget(PlayerCar* _target)
{
  // A car and a bare transform exclude each other: setting one clears the other, so a null car
  // leaves the camera without a target.
  m_target = _target;
  m_targetTransform.Reset();
}

void CarCamera::SetTargetTransform(Platform::Transform* _target)
{
  m_target.Reset();
  m_targetTransform = _target;
}

Platform::Transform* CarCamera::TargetTransform() const
{
  if (const PlayerCar* car = m_target.Get())
  {
    return car->m_carModelParent.Get();
  }
  return m_targetTransform.Get();
}

bool CarCamera::IsTarget(const Player* _player) const
{
  // The null checks matter: without them a player who has no car would match a camera that has no
  // target.
  return _player != nullptr && _player->GetPlayerCar() != nullptr && _player->GetPlayerCar() == m_target.Get();
}

void CarCamera::OnPlayerSpawned(Player* const& _player)
{
  // The target is set before the selection because the snap places the camera on it straight away.
  SetTarget(_player != nullptr ? _player->GetPlayerCar() : nullptr);
  UpdateCameraSettings(eCameraSetting::GameCar, true);
}

void CarCamera::OnGameStateChange(const eGameState& _state)
{
  switch (_state)
  {
    case eGameState::PressPlayToStart:
      UpdateCameraSettings(eCameraSetting::GameCar, true);
      break;
    case eGameState::StartFromLauncherQuestion:
    case eGameState::Starting:
    case eGameState::FindingPlayers:
      UpdateCameraSettings(eCameraSetting::PreGame, false);
      break;
    case eGameState::Playing:
      // Only the view from before the race gives way here, so a cannon or garage view selected
      // earlier is kept.
      if (m_cameraSettingsSelected == eCameraSetting::PreGame)
      {
        UpdateCameraSettings(eCameraSetting::GameCar, false);
      }
      break;
    case eGameState::Podium:
    {
      const SingletonGameManager* race = SingletonGameManager::TryGet();
      const Player* first = race != nullptr ? race->Leaderboard()[0] : nullptr;
      // With nobody in first place the camera keeps its target and still changes to the ceremony
      // view.
      if (first != nullptr)
      {
        SetTarget(first->GetPlayerCar());
      }
      UpdateCameraSettings(eCameraSetting::Ceremony, false);
      break;
    }
    default:
      break;
  }
}

void CarCamera::OnPlayerReachedGoal(Player* const& _player)
{
  if (IsTarget(_player))
  {
    UpdateCameraSettings(eCameraSetting::GameCannon, true);
  }
}

void CarCamera::OnPlayerResetToStart(Player* const& _player)
{
  if (IsTarget(_player))
  {
    UpdateCameraSettings(eCameraSetting::GameCar, true);
  }
}

void CarCamera::OnFlowStateChange(const eFlowState& _state)
{
  // No other flow state selects a placement; the garage view lasts until a spawn, race state, goal
  // or reset event chooses another.
  if (_state == eFlowState::InInventory)
  {
    UpdateCameraSettings(eCameraSetting::Inventory, true);
  }
}

void CarCamera::BuildLookup()
{
  // The map points at this camera's own fields, so a changed m_cs_ value takes effect the next
  // time its placement is selected, not while it is in use.
  m_cameraSettings = {
      {eCameraSetting::Inventory, &m_cs_inventory}, {eCameraSetting::PreGame, &m_cs_preGame},
      {eCameraSetting::GameCar, &m_cs_gameCar},     {eCameraSetting::GameCannon, &m_cs_gameCannon},
      {eCameraSetting::Ceremony, &m_cs_ceremony},
  };
}

void CarCamera::UpdateCameraSettings(eCameraSetting _setting, bool _snap)
{
  // NONE has no entry, so asking for it logs an error and leaves the current placement running.
  const auto found = m_cameraSettings.find(_setting);
  if (found == m_cameraSettings.end())
  {
    DebugUtils::LogError(std::string("No camera placement for [") + ToString(_setting) + "]", this);
    return;
  }
  m_cameraSettingsSelected = _setting;
  // Cleared on each selection; otherwise a stopped camera would ignore the next following
  // placement.
  m_reachedPos = false;
  m_currentSettings = *found->second;
  // FollowAndStop is left to glide even when a snap is asked for: taken at once, it would count as
  // reached and freeze there.
  if (_snap && m_currentSettings.m_lookStyle != eLookStyle::FollowAndStop)
  {
    Reposition(0.0F);
  }
}

void CarCamera::FixedUpdate() { Reposition(m_cameraRepositionSmooth); }

void CarCamera::Reposition(float _smooth)
{
  // The slope is updated before the placement because LiftForHill reads it, so a snap already
  // includes the hill's full lift.
  FollowSlope(_smooth);
  if (m_currentSettings.m_lookStyle == eLookStyle::Fixed)
  {
    PlaceFixed(_smooth);
    return;
  }
  PlaceOnTarget(_smooth);
}

bool CarCamera::DesiredPlacement(Platform::Vector3& _position, Platform::Vector3& _lookAt) const
{
  const CameraSettings& cs = m_currentSettings;
  // Needs no target, so it succeeds even with no car. With the garage's values of 7 back, 2.2 up
  // and 0 ahead, the camera stands 7 behind and 2.2 above the world origin and looks at the
  // origin.
  if (cs.m_lookStyle == eLookStyle::Fixed)
  {
    const Platform::Vector3 forward = Platform::Axis::FORWARD;
    _position = forward * -cs.m_backwardDistance + Platform::Axis::UP * cs.m_upDistance;
    _lookAt = forward * cs.m_lookAheadDistance;
    return true;
  }
  const Platform::Transform* target = TargetTransform();
  if (target == nullptr)
  {
    return false;
  }
  const Platform::Vector3 p = target->position();
  const Platform::Vector3 carForward = target->forward();
  Platform::Vector3 forward = Platform::Axis::FORWARD;
  if (cs.m_forwardDirection == eForwardDirection::Behind)
  {
    forward = -Platform::Axis::FORWARD;
  }
  else if (cs.m_forwardDirection == eForwardDirection::Car)
  {
    forward = carForward;
  }
  forward = RaceMath::Lerp(forward, carForward, cs.m_lerpWithCarDirectionFactor);
  // Flattened so that pitch does not tilt the distances; LiftForHill adds the height instead. The
  // length is not restored to one, so a car turned aside is followed from closer: with factor 0.35
  // and a car at 90 degrees, 6 m back becomes about 4.4 m.
  forward.y = 0.0F;
  const Platform::Vector3 up = cs.m_upDirection == eUpDirection::CarUp ? target->up() : Platform::Axis::UP;
  _position = p - forward * cs.m_backwardDistance + up * cs.m_upDistance;
  _lookAt = p + forward * cs.m_lookAheadDistance;
  LiftForHill(_position, _lookAt);
  return true;
}

void CarCamera::FollowSlope(float _smooth)
{
  const Platform::Transform* target = TargetTransform();
  float slope = 0.0F;
  if (target != nullptr && m_hillLift > 0.0F)
  {
    const Platform::Vector3 ahead = target->forward();
    const float level = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
    // Rise over level distance: a nose 30 degrees up gives 0.5 / 0.866 = 0.58, cut to 0.45. A car
    // pointing almost straight up or down has no usable level part and counts as flat, which
    // avoids dividing by nearly zero.
    slope = level > 1e-4F ? std::clamp(ahead.y / level, -MAX_FOLLOWED_SLOPE, MAX_FOLLOWED_SLOPE) : 0.0F;
  }
  if (_smooth <= 0.0F || m_hillSmooth <= 0.0F)
  {
    m_slope = slope;
    return;
  }
  const float step = SingletonTimeManager::FixedDeltaTime();
  // Closes a share of the gap each step: a 0.02 s step with 0.35 s smoothing closes about 6
  // percent. The cap at 1 prevents overshooting when the step is longer than the smoothing time.
  m_slope += (slope - m_slope) * std::min(step / m_hillSmooth, 1.0F);
}

void CarCamera::LiftForHill(Platform::Vector3& _position, Platform::Vector3& _lookAt) const
{
  if (m_hillLift <= 0.0F || m_currentSettings.m_lookStyle == eLookStyle::Fixed)
  {
    return;
  }
  // Climbing, the road ahead rises by the slope over the look-ahead; descending, the road
  // behind stands higher by the slope over the distance back. Either way the view rises.
  _lookAt.y += m_slope * m_currentSettings.m_lookAheadDistance * m_hillLift;
  // With slope 0.3, lift 0.8, 6 m back and 15 m ahead, the look point rises 3.6 m and the camera
  // 1.44 m. At slope -0.3 the look point sinks 3.6 m, but the camera still rises 1.44 m.
  _position.y += std::abs(m_slope) * m_currentSettings.m_backwardDistance * m_hillLift;
}

void CarCamera::PlaceOnTarget(float _smooth)
{
  // Once reached, position, aim and field of view all stay put, even if the target moves, until a
  // placement is selected again.
  if (m_reachedPos)
  {
    return;
  }
  Platform::Vector3 desired{0.0F};
  Platform::Vector3 lookAt{0.0F};
  if (!DesiredPlacement(desired, lookAt))
  {
    return;
  }
  MoveAndLook(desired, lookAt, _smooth);
  if (m_currentSettings.m_lookStyle == eLookStyle::FollowAndStop)
  {
    // Measured after this step's move, so the step that arrives is also the last one.
    const Platform::Vector3 offset = transform().position() - desired;
    if (glm::dot(offset, offset) <= REACHED_SQUARED_DISTANCE)
    {
      m_reachedPos = true;
    }
  }
}

void CarCamera::PlaceFixed(float _smooth)
{
  Platform::Vector3 desired{0.0F};
  Platform::Vector3 lookAt{0.0F};
  // The result can be ignored: a Fixed placement does not fail.
  DesiredPlacement(desired, lookAt);
  MoveAndLook(desired, lookAt, _smooth);
}

void CarCamera::MoveAndLook(const Platform::Vector3& _desired, const Platform::Vector3& _lookAt, float _smooth)
{
  // CameraVelocity carries the spring's speed between steps, so a placement chosen without a snap
  // is approached from the current motion.
  transform().SetPosition(RaceMath::SmoothDamp(transform().position(), _desired, CameraVelocity, _smooth,
                                               SingletonTimeManager::FixedDeltaTime()));
  // Aimed after the move, since the direction depends on where the camera now stands; the aim
  // itself is not smoothed.
  transform().LookAt(_lookAt, Platform::Axis::UP);
  EaseFieldOfView(_smooth);
}

void CarCamera::EaseFieldOfView(float _smooth)
{
  Platform::Camera* camera = m_camera.Get();
  if (camera == nullptr || camera->fieldOfView == m_currentSettings.m_fieldOfView)
  {
    return;
  }
  // The arguments run from goal to current value, so _smooth is the share of the old value that
  // remains: at 0.08, going from 60 to 62 gives 61.84 after one step, and 0 gives 62 at once.
  camera->fieldOfView = RaceMath::Lerp(m_currentSettings.m_fieldOfView, camera->fieldOfView, _smooth);
}
}  // namespace Morvel
