/*
 * Takes a car through a race, with m_status deciding what it may do. Init binds the model and
 * input and records the starting poses and parent, so it comes before the car is placed anywhere.
 * Entering the Playing game state makes the car Invincible, and a timer then moves it on to
 * Playing; a hit sends it through Hit back to the start line and Invincible again. Update turns
 * input into accelerations each frame and FixedUpdate runs the physics step. Cannon, start line
 * and podium placements share PlaceAt.
 */
#include "race/cars/PlayerCar.h"

#include <algorithm>

#include "core/GlobalEvents.h"
#include "core/SingletonTimeManager.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/MotionInterpolation.h"
#include "race/Player.h"
#include "race/RaceEffects.h"
#include "race/RaceSettings.h"
#include "race/SingletonGameManager.h"
#include "race/cars/CarModel.h"
#include "race/cars/ImpactDeformable.h"
#include "race/drivers/CarInput3D.h"
#include "race/drivers/CarPlayerName.h"
#include "race/logic/CarDriveRules.h"
#include "race/logic/DriftState.h"
#include "race/logic/EnemySpawnSchedule.h"

namespace Morvel
{
void PlayerCar::Awake()
{
  DebugUtils::VerifyNotNull(m_sphereCollider.Get(), this);
  DebugUtils::VerifyNotNull(m_carRigidBody.Get(), this);
  DebugUtils::VerifyNotNull(m_impactDeformable.Get(), this);
  DebugUtils::VerifyNotNull(m_particlesCollision.Get(), this);
  if (Platform::RigidBody* body = m_carRigidBody.Get())
  {
    // Physics mustn't move the car before it is set up; from then on SetStatus sets this flag with
    // each change of status.
    body->SetKinematic(true);
  }
}

void PlayerCar::OnEnable()
{
  GlobalEvents::OnSignalGameStateChange.Register(SignalDelegate<eGameState>::Bind<&PlayerCar::OnGameStateChange>(this));
  FollowBodyMotion(true);
}

void PlayerCar::OnDisable()
{
  // Must name the same method and object as OnEnable did, or the registration would stay behind
  // and call a disabled car.
  GlobalEvents::OnSignalGameStateChange.Unregister(
      SignalDelegate<eGameState>::Bind<&PlayerCar::OnGameStateChange>(this));
  FollowBodyMotion(false);
}

void PlayerCar::FollowBodyMotion(bool _follow)
{
  // The body chain is placed and turned in fixed steps, like the sphere under it: a
  // drawing engine shows it between two.
  Platform::MotionInterpolation* interpolation = Platform::MotionInterpolation::Current();
  if (interpolation == nullptr)
  {
    return;
  }
  for (Platform::Transform* part :
       {m_carModelPosition.Get(), m_carModelOrientationUp.Get(), m_carModelOrientationTurn.Get()})
  {
    if (part != nullptr && _follow)
    {
      interpolation->Follow(*part);
    }
    else if (part != nullptr)
    {
      interpolation->Unfollow(*part);
    }
  }
}

void PlayerCar::Init(CarModel* _model, CarInput3D* _input)
{
  m_carModel = _model;
  if (ImpactDeformable* deformable = m_impactDeformable.Get(); deformable != nullptr && _model != nullptr)
  {
    // The local scale goes along because the dent sizes are in metres and the mesh isn't.
    deformable->SetBody(_model->BodyMeshFilterIdentifier.Get(), _model->transform().localScale());
    deformable->SetEnabled(RaceEffects::ImpactEffectsOn());
  }
  m_carInput3D = _input;
  if (m_carModelPosition)
  {
    // PlaceAt returns to these poses each time, so Init has to run while the car still stands as
    // it was set up.
    m_initialPoseModel = BodyPose(*m_carModelPosition);
  }
  if (m_carRigidBody)
  {
    m_initialPoseRigidBody = BodyPose(m_carRigidBody->transform());
  }
  // Whatever the car hangs under now is its start line from here on: a hit or PlaceOnStartLine
  // brings it back to this parent.
  m_initialParent = transform().parent();
  // Set directly, since SetOnGround returns early when the flag is already false, and a newly
  // bound model would then miss the UpdateTrails below.
  m_isOnGround = false;
  UpdateTrails();
  SetStatus(eStatus::Ready);
  FollowBodyMotion(true);
}

void PlayerCar::SetCarInput3D(CarInput3D* _input) { m_carInput3D = _input; }

void PlayerCar::SetPlayer(Player* _player)
{
  m_player = _player;
  RefreshName();
  if (m_player != nullptr && !m_player->IsUserControlled)
  {
    m_inactivityTrackerDriveCar.Enabled = false;
  }
}

bool PlayerCar::IsUserCar() const { return m_player != nullptr && m_player->IsUserControlled; }

void PlayerCar::RefreshName()
{
  const std::string name = m_player != nullptr ? m_player->Settings.PlayerName : std::string("UNKNOWN");
  const bool vip = m_player != nullptr && m_player->Settings.IsVIP;
  for (CarPlayerName* label : {m_carPlayerName.Get(), m_carPlayerNameIndicator.Get()})
  {
    if (label != nullptr)
    {
      label->SetName(name);
      label->SetVIP(vip);
    }
  }
}

void PlayerCar::ShowName(bool _showName, bool _showIndicator)
{
  if (CarPlayerName* label = m_carPlayerName.Get())
  {
    label->gameObject().SetActive(_showName);
  }
  if (Platform::GameObject* indicator = m_playerPositionIndicator.Get())
  {
    indicator->SetActive(_showIndicator);
  }
  if (CarPlayerName* label = m_carPlayerNameIndicator.Get())
  {
    label->gameObject().SetActive(_showIndicator);
  }
}

void PlayerCar::SetStatus(eStatus _status)
{
  if (_status == m_status)
  {
    return;
  }
  m_status = _status;
  if (Platform::RigidBody* body = m_carRigidBody.Get())
  {
    body->SetKinematic(KinematicStatus(_status));
  }
}

void PlayerCar::SetReady() { SetStatus(eStatus::Ready); }

void PlayerCar::SetStart()
{
  SetStatus(eStatus::Invincible);
  // Refilled even if the car was already invincible, so a new start gives the full time.
  m_invincibilityTimer = RaceSettings::Get().InvincibilityTime;
}

void PlayerCar::SetOnGround(bool _onGround)
{
  if (_onGround == m_isOnGround)
  {
    return;
  }
  m_isOnGround = _onGround;
  UpdateTrails();
}

void PlayerCar::SetOnSpeeder(bool _onSpeeder)
{
  m_isOnSpeeder = _onSpeeder;
  if (CarModel* model = m_carModel.Get())
  {
    // No check for a change is needed, as the model ignores a repeated request.
    model->SetBoostParticle(_onSpeeder);
  }
}

void PlayerCar::SetDrift(bool _drifting, bool _maxDrift)
{
  if (_drifting == m_drifting && _maxDrift == m_maxDrift)
  {
    return;
  }
  m_drifting = _drifting;
  m_maxDrift = _maxDrift;
  UpdateTrails();
}

void PlayerCar::UpdateTrails()
{
  // An ordinary drift leaves no marks by itself: only ground contact and the full drift are passed
  // on.
  const bool emit = DriftState::EmitsSkidMarks(m_isOnGround, m_maxDrift);
  if (CarModel* model = m_carModel.Get(); model != nullptr && model->TrailsEmitting() != emit)
  {
    model->SetTrailsEmitting(emit);
  }
}

void PlayerCar::OnGameStateChange(const eGameState& _state)
{
  // Any change of game state first lifts the car off the ground and stops it; only Playing sets it
  // going again below.
  SetOnGround(false);
  m_playing = false;
  if (_state != eGameState::Playing)
  {
    return;
  }
  DebugUtils::Assert(!m_playing, "Already playing!", this);
  m_playing = true;
  m_maxStartDelay = EnemySpawnSchedule::DrawStartDelay(m_maxStartDelay, m_startDelayProb);
  DebugUtils::Assert(
      m_status == eStatus::Ready || m_status == eStatus::Cannon,
      std::string("Status is not ready or cannon [") + std::string(PlayerCarStatusTable::Name(m_status)) + "]", this);
  // A car on the cannon keeps its status, which makes Update and FixedUpdate pass over it.
  if (m_status != eStatus::Cannon)
  {
    SetStart();
  }
}

void PlayerCar::Update()
{
  if (!m_playing || m_status == eStatus::Cannon || m_status == eStatus::Podium)
  {
    return;
  }
  // Inputs come first because both accelerations below are worked out from them.
  UpdateInputs();
  UpdateTimers();
  const GameSettingsFields& settings = RaceSettings::Get();
  CarDriveTuning tuning;
  tuning.AccelerationPower = m_accelerationPower;
  tuning.SteeringPower = m_steeringPower;
  tuning.CarSpeedPercentageToMultiply = settings.CarSpeedPercentageToMultiply;
  tuning.BoostSpeedPercentageToMultiply = settings.BoostSpeedPercentageToMultiply;
  // A car without a player drives with the tuning's own default multipliers.
  if (m_player != nullptr)
  {
    tuning.CarSpeedMultiplier = m_player->Settings.CarSpeedMultiplier;
    tuning.BoostSpeedMultiplier = m_player->Settings.BoostSpeedMultiplier;
  }
  currentSpeed = CarDriveRules::ForwardAcceleration(tuning, inputAcceleration, m_isOnSpeeder);
  currentRotate = CarDriveRules::SidewaysAcceleration(tuning, inputSteer);
  UpdateModel();
  UpdateWheelModels();
}

void PlayerCar::UpdateInputs()
{
  CarInput3D* input = m_carInput3D.Get();
  if (CanMove() && input != nullptr)
  {
    const bool pressed = input->IsPressed();
    inputSteer = std::clamp(input->GetMovementHorizontal(), -1.0F, 1.0F);
    // The throttle is either full or off; steering alone is gradual.
    inputAcceleration = pressed ? 1.0F : 0.0F;
    m_inactivityTrackerDriveCar.Update(pressed);
  }
  else
  {
    inputSteer = 0.0F;
    inputAcceleration = 0.0F;
  }
  // Holds back a computer-driven car at the start by overriding what was just read. With 0.03 s
  // left and frames of 0.02 s, it is held for this frame and the next and drives on the third.
  if (!IsUserCar() && m_maxStartDelay > 0.0F)
  {
    inputSteer = 0.0F;
    inputAcceleration = 0.0F;
    m_maxStartDelay = std::max(0.0F, m_maxStartDelay - SingletonTimeManager::DeltaTime());
  }
}

void PlayerCar::UpdateTimers()
{
  const float deltaTime = SingletonTimeManager::DeltaTime();
  if (m_status == eStatus::Hit)
  {
    m_hitTimer -= deltaTime;
    if (m_hitTimer <= 0.0F)
    {
      m_hitTimer = 0.0F;
      if (Platform::Transform* line = m_initialParent.Get())
      {
        // Passes through Ready on the way: PlaceAt resets the car on its line, then SetStart makes
        // it Invincible in the same frame. Without a line it starts again where it is.
        PlaceAt(*line, eStatus::Ready);
      }
      SetStart();
    }
  }
  else if (m_status == eStatus::Invincible)
  {
    m_invincibilityTimer -= deltaTime;
    if (m_invincibilityTimer <= 0.0F)
    {
      m_invincibilityTimer = 0.0F;
      SetStatus(eStatus::Playing);
    }
  }
}

void PlayerCar::FixedUpdate()
{
  // On the cannon the car is carried by the seat it is parented to, so no physics step runs.
  if (!m_playing || m_status == eStatus::Cannon)
  {
    return;
  }
  if (m_status == eStatus::Hit)
  {
    FixedUpdatePhysicsOnHit();
  }
  else
  {
    FixedUpdatePhysics();
  }
}

void PlayerCar::SetHit(bool _showParticles)
{
  // A further hit during the wait leaves the timer running, so it can't prolong the wait, but the
  // payout and particles below still happen.
  if (m_status != eStatus::Hit)
  {
    m_hitTimer = RaceSettings::Get().HitTime;
    SetStatus(eStatus::Hit);
  }
  SetOnGround(false);
  PayHit();
  if (_showParticles && m_carModelPosition)
  {
    RaceEffects::SpawnHitParticles(m_carModelPosition->position());
  }
}

void PlayerCar::PayHit()
{
  const GameSettingsFields& settings = RaceSettings::Get();
  const SingletonGameManager* manager = SingletonGameManager::TryGet();
  // There are three outcomes: another car hit while the user is on the cannon earns coins, the
  // user's own car being hit only shakes and vibrates, and any other hit does nothing.
  if (manager != nullptr && manager->IsUserOnCannon() && !IsUserCar())
  {
    RaceEffects::Vibrate();
    GlobalEvents::OnSignalShake.Invoke(settings.ShakeEnemyHitDuration);
    const int coins = RaceSettings::GetCoinsReward(settings.CoinRewardHitCar);
    RaceEffects::CollectCoins(coins);
    GlobalEvents::OnSignalCoinCollected_Payload payload;
    payload.Num = coins;
    payload.MovingObject = m_carModelPosition;
    GlobalEvents::OnSignalCoinCollected.Invoke(payload);
  }
  else if (IsUserCar())
  {
    RaceEffects::Vibrate();
    GlobalEvents::OnSignalShake.Invoke(settings.ShakePlayerHitDuration);
  }
}

void PlayerCar::OnCarsCollision(const Platform::Vector3& _point)
{
  Platform::RigidBody* body = m_carRigidBody.Get();
  Platform::SphereCollider* sphere = m_sphereCollider.Get();
  if (body == nullptr || sphere == nullptr)
  {
    return;
  }
  // Points from the contact to the sphere's centre in world space, so the impulse drives the cars
  // apart.
  const Platform::Vector3 away = sphere->transform().TransformPoint(sphere->center()) - _point;
  const float length = glm::length(away);
  // With the contact at the very centre there is no direction to push in, and dividing would fail;
  // the sparks still play.
  if (length > 1e-5F)
  {
    body->AddForce(away / length * RaceSettings::Get().CarCollisionExplosionForce, Platform::ForceMode::Impulse);
  }
  if (Platform::ParticleSystem* sparks = m_particlesCollision.Get())
  {
    // Stopped before it is moved, so a burst still running starts afresh at the new contact.
    sparks->Stop(true);
    sparks->transform().SetPosition(_point);
    sparks->Play(true);
  }
}

void PlayerCar::PlaceAt(Platform::Transform& _parent, eStatus _status)
{
  transform().SetParent(&_parent, false);
  SetOnGround(false);
  // The parts inside the car go back to their recorded poses before the root is zeroed below;
  // otherwise the car would appear away from its new parent by the distance it had driven.
  m_initialPoseModel.RestoreBodyPose();
  m_initialPoseRigidBody.RestoreBodyPose();
  ResetMotion();
  SetStatus(_status);
  transform().SetLocalPosition(Platform::Vector3{0.0F});
  transform().SetLocalRotation(Platform::IdentityRotation());
}

void PlayerCar::PlaceOnCannon(Platform::Transform& _carSeat)
{
  PlaceAt(_carSeat, eStatus::Cannon);
  if (Platform::RigidBody* body = m_carRigidBody.Get())
  {
    // Keeps gravity from pulling the sphere off the seat.
    body->SetUseGravity(false);
  }
}

void PlayerCar::PlaceOnStartLine()
{
  if (Platform::Transform* line = m_initialParent.Get())
  {
    PlaceAt(*line, eStatus::Ready);
  }
}

void PlayerCar::PlaceOnPodium(Platform::Transform& _place)
{
  PlaceAt(_place, eStatus::Podium);
  if (m_carModelOrientationTurn)
  {
    m_carModelOrientationTurn->SetLocalEulerAngles({0.0F, 60.0F, 0.0F});
  }
  if (CarModel* model = m_carModel.Get())
  {
    for (CarModel::WheelInfo& wheel : model->Wheels)
    {
      if (wheel.IsSteeringWheel && wheel.Model)
      {
        // The stored angle is set with the transform so that the two agree. The x angle is kept,
        // which leaves the wheel's roll as it was.
        wheel.CurrentSteeringRotation = -40.0F;
        wheel.Model->SetLocalEulerAngles({wheel.Model->localEulerAngles().x, -40.0F, 0.0F});
      }
    }
  }
  if (Platform::RigidBody* body = m_carRigidBody.Get())
  {
    body->SetUseGravity(false);
  }
  ShowName(true, false);
}

Platform::Vector3 PlayerCar::GetPosition() const
{
  const Platform::RigidBody* body = m_carRigidBody.Get();
  // The physics body gives the position when there is one, and the car's root is only the
  // fallback.
  return body != nullptr ? body->position() : transform().position();
}
}  // namespace Morvel
