/*
 * Moves a race car as a rolling sphere and turns what the sphere touches into car state. While the
 * car is enabled, handlers registered with the relay on the rigid body hear its collisions and
 * triggers: ground contacts keep flags and a ground normal, the others lead to hits, car bounces,
 * the goal or a restart. The physics step reads those flags with the driver's input, passes them
 * to the body rig and takes the drift state back. The rig works on references copied in Awake, so
 * Awake has to run before the first step.
 */
#include "race/cars/PlayerCarSphere.h"

#include <cmath>

#include "core/SingletonTimeManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "race/Player.h"
#include "race/RaceLayers.h"
#include "race/RaceSettings.h"
#include "race/SingletonGameManager.h"
#include "race/cars/CarModel.h"
#include "race/cars/CarSphereRigidBody.h"
#include "race/cars/ImpactDeformable.h"

namespace Morvel
{
// The references are copied into the rig once, here; one rewired on the car later would not reach
// the rig.
void PlayerCarSphere::Awake()
{
  PlayerCar::Awake();
  m_rig.ModelPosition = m_carModelPosition;
  m_rig.OrientationUp = m_carModelOrientationUp;
  m_rig.OrientationTurn = m_carModelOrientationTurn;
  m_rig.ModelParent = m_carModelParent;
  m_rig.Body = m_carRigidBody;
  m_rig.Sphere = m_sphereCollider;
}

// Mass, drag and radius go straight into the physics components, and are skipped where the
// component is absent. The angles and the flight factor stay in the car's fields, which the
// physics and wheel updates read on each call, so a new value counts from the next one.
void PlayerCarSphere::Configure(const CarSettingsConfiguration& _config)
{
  m_accelerationPower = _config.AccelerationPower;
  m_steeringPower = _config.SteeringPower;
  m_maxAngle = _config.MaxDriveAngle;
  m_wheelsSteerAngle = _config.WheelSteerAngle;
  if (Platform::RigidBody* body = m_carRigidBody.Get())
  {
    body->SetMass(_config.Mass);
    body->SetDrag(_config.Drag);
  }
  if (Platform::SphereCollider* sphere = m_sphereCollider.Get())
  {
    sphere->SetRadius(_config.ColliderSize);
  }
  m_flightDecelerationFactor = _config.FlightDecelerationFactor;
}

// Looks the relay up on the rigid body's object at first use and keeps it. A failed lookup is not
// remembered, so the next call tries again.
CarSphereRigidBody* PlayerCarSphere::GetCarSphereRigidBody()
{
  if (!m_internalCarSphereRigidBody && m_carRigidBody)
  {
    m_internalCarSphereRigidBody = m_carRigidBody->GetComponent<CarSphereRigidBody>();
  }
  return m_internalCarSphereRigidBody.Get();
}

void PlayerCarSphere::OnEnable()
{
  PlayerCar::OnEnable();
  Listen(true);
}

// Undoes OnEnable in reverse order: the handlers are gone before the base class shuts down.
void PlayerCarSphere::OnDisable()
{
  Listen(false);
  PlayerCar::OnDisable();
}

// Registers or unregisters all five handlers; without a relay it does nothing. The delegates are
// rebuilt from the same methods and object on each call, so both branches must list the same
// handlers, or one would stay registered on a disabled car.
void PlayerCarSphere::Listen(bool _on)
{
  CarSphereRigidBody* relay = GetCarSphereRigidBody();
  if (relay == nullptr)
  {
    return;
  }
  using CollisionListener = SignalDelegate<const Platform::Collision*>;
  using TriggerListener = SignalDelegate<Platform::Collider*>;
  const auto enter = CollisionListener::Bind<&PlayerCarSphere::OnSphereCollisionEnter>(this);
  const auto stay = CollisionListener::Bind<&PlayerCarSphere::OnSphereCollisionStay>(this);
  const auto exit = CollisionListener::Bind<&PlayerCarSphere::OnSphereCollisionExit>(this);
  const auto triggerEnter = TriggerListener::Bind<&PlayerCarSphere::OnSphereTriggerEnter>(this);
  const auto triggerExit = TriggerListener::Bind<&PlayerCarSphere::OnSphereTriggerExit>(this);
  if (_on)
  {
    relay->OnSignalCollisionEnter.Register(enter);
    relay->OnSignalCollisionStay.Register(stay);
    relay->OnSignalCollisionExit.Register(exit);
    relay->OnSignalTriggerEnter.Register(triggerEnter);
    relay->OnSignalTriggerExit.Register(triggerExit);
  }
  else
  {
    relay->OnSignalCollisionEnter.Unregister(enter);
    relay->OnSignalCollisionStay.Unregister(stay);
    relay->OnSignalCollisionExit.Unregister(exit);
    relay->OnSignalTriggerEnter.Unregister(triggerEnter);
    relay->OnSignalTriggerExit.Unregister(triggerExit);
  }
}

void PlayerCarSphere::UpdateWheelModels()
{
  CarModel* model = m_carModel.Get();
  const Platform::RigidBody* body = m_carRigidBody.Get();
  if (model == nullptr || body == nullptr || !m_carModelParent)
  {
    return;
  }
  const Platform::Vector3 velocity = body->velocity();
  // A dot product of exactly zero, as when standing still, counts as forward.
  const float sign = glm::dot(velocity, m_carModelParent->forward()) >= 0.0F ? 1.0F : -1.0F;
  const float speed = glm::length(velocity);
  for (CarModel::WheelInfo& wheel : model->Wheels)
  {
    Platform::Transform* wheelModel = wheel.Model.Get();
    if (wheelModel == nullptr)
    {
      continue;
    }
    // fmod keeps the roll angle inside one turn and keeps its sign: 355 plus a forward speed of 12
    // gives 367, stored as 7.
    wheel.CurrentMovingRotation.x = std::fmod(wheel.CurrentMovingRotation.x + sign * speed, 360.0F);
    wheel.CurrentMovingRotation = {wheel.CurrentMovingRotation.x, 0.0F, 0.0F};
    if (wheel.IsSteeringWheel)
    {
      // With the default 30 degrees, a steer input of 0.5 gives 15 degrees times the negated
      // DRIFT_SIGN.
      wheel.CurrentSteeringRotation = -(inputSteer * m_wheelsSteerAngle * DRIFT_SIGN);
      wheelModel->SetLocalEulerAngles({wheel.CurrentMovingRotation.x, wheel.CurrentSteeringRotation, 0.0F});
    }
    else
    {
      wheelModel->SetLocalEulerAngles(wheel.CurrentMovingRotation);
    }
  }
}

void PlayerCarSphere::FixedUpdatePhysics()
{
  // Must come before the input is filled, since input.OnGround is read from the state set here.
  // Touching either road or obstacle is enough.
  SetOnGround(m_inContactWithRoad || m_inContactWithObstacle);
  const GameSettingsFields& settings = RaceSettings::Get();
  CarStepInput input;
  input.OnGround = m_isOnGround;
  input.InputSteer = inputSteer;
  input.CurrentSpeed = currentSpeed;
  input.CurrentRotate = currentRotate;
  input.MaxAngle = m_maxAngle;
  input.FlightDecelerationFactor = m_flightDecelerationFactor;
  input.LerpFactorUp = settings.CarLerpFactorUpOrientation;
  input.LerpFactorTurn = settings.CarLerpFactorTurnOrientation;
  input.ForceLateralOnSteering = settings.CarForceLateralOnSteering;
  m_rig.StepPhysics(input, SingletonTimeManager::FixedDeltaTime());
  // Read after the step, so the car's drift flags match the motion just computed.
  SetDrift(m_rig.Drift().IsDrifting(), m_rig.Drift().IsMaxDrift());
}

void PlayerCarSphere::FixedUpdatePhysicsOnHit()
{
  const float hitTime = RaceSettings::Get().HitTime;
  // Passes the hit timer as a share of HitTime: 0.5 left of 2.0 gives 0.25. A HitTime of zero
  // gives 0 instead of a division by zero.
  m_rig.StepKnockedOut(hitTime > 0.0F ? m_hitTimer / hitTime : 0.0F);
}

// Contacts from the old place must not count as ground at the new one, so the flags are cleared
// along with the rig's motion until fresh collisions set them again.
void PlayerCarSphere::ResetMotion()
{
  m_rig.ResetMotion();
  m_inContactWithRoad = false;
  m_inContactWithObstacle = false;
  m_roadPointKnown = false;
  SetDrift(false, false);
}

bool PlayerCarSphere::TouchGround(const Platform::Collision& _collision)
{
  const GameSettingsFields& settings = RaceSettings::Get();
  const Platform::GameObject* other = _collision.gameObject;
  if (other == nullptr)
  {
    return false;
  }
  const bool road = other->CompareTag(settings.TagRoad);
  // Road wins over obstacle, so a single collision sets just one of the two flags.
  const bool obstacle = !road && other->CompareTag(settings.TagObstacle);
  if (!road && !obstacle)
  {
    return false;
  }
  (road ? m_inContactWithRoad : m_inContactWithObstacle) = true;
  if (!_collision.contacts.empty())
  {
    // The first contact stands for the whole collision. With no contacts the flag is still set,
    // but the earlier normal stays.
    m_rig.SetGroundNormal(_collision.contacts.front().normal);
    // The road tag alone sets the contact flag; the remembered point also needs the ROAD layer.
    if (road && other->GetLayer() == RaceLayers::ROAD)
    {
      m_roadPoint = _collision.contacts.front().point;
      m_roadNormal = _collision.contacts.front().normal;
      m_roadPointKnown = true;
    }
  }
  return true;
}

bool PlayerCarSphere::RoadContact(Platform::Vector3& _point, Platform::Vector3& _normal) const
{
  // Both flags are needed, because a road-tagged collider outside the ROAD layer sets the first
  // without giving a point. On false the outputs are left untouched.
  if (!m_inContactWithRoad || !m_roadPointKnown)
  {
    return false;
  }
  _point = m_roadPoint;
  _normal = m_roadNormal;
  return true;
}

void PlayerCarSphere::OnSphereCollisionEnter(const Platform::Collision* const& _collision)
{
  // Ground is handled first and ends the call, so the tags below are tested only for objects that
  // are neither road nor obstacle.
  if (_collision == nullptr || _collision->gameObject == nullptr || TouchGround(*_collision))
  {
    return;
  }
  const GameSettingsFields& settings = RaceSettings::Get();
  const Platform::GameObject& other = *_collision->gameObject;
  if (other.CompareTag(settings.TagCannonBall))
  {
    // IsInvincible is true for every status except Playing, so a ball neither knocks out nor dents
    // a car that is waiting, freshly started or already hit.
    if (!IsInvincible())
    {
      SetHit(true);
      if (ImpactDeformable* deformable = m_impactDeformable.Get())
      {
        deformable->ProcessCollision(*_collision);
      }
    }
  }
  else if (other.CompareTag(settings.TagDestroy))
  {
    SetHit(true);
    // Follows SetHit so that it halves the timer as that call leaves it: 2.0 becomes 1.0.
    m_hitTimer *= 0.5F;
  }
  else if (other.CompareTag(settings.TagPlayer) && !_collision->contacts.empty())
  {
    OnCarsCollision(_collision->contacts.front().point);
  }
}

void PlayerCarSphere::OnSphereCollisionStay(const Platform::Collision* const& _collision)
{
  if (_collision != nullptr)
  {
    // Repeating this during contact keeps the normal and road point current as the sphere rolls,
    // and sets the flag again if leaving one road piece cleared it while another is still touched.
    TouchGround(*_collision);
  }
}

void PlayerCarSphere::OnSphereCollisionExit(const Platform::Collision* const& _collision)
{
  if (_collision == nullptr || _collision->gameObject == nullptr)
  {
    return;
  }
  const GameSettingsFields& settings = RaceSettings::Get();
  if (_collision->gameObject->CompareTag(settings.TagRoad))
  {
    m_inContactWithRoad = false;
    m_roadPointKnown = false;
  }
  else if (_collision->gameObject->CompareTag(settings.TagObstacle))
  {
    m_inContactWithObstacle = false;
  }
}

void PlayerCarSphere::OnSphereTriggerEnter(Platform::Collider* const& _other)
{
  // Only Invincible and Playing cars pass, so a knocked-out car sliding over the goal does not
  // finish.
  if (_other == nullptr || !CanMove())
  {
    return;
  }
  const GameSettingsFields& settings = RaceSettings::Get();
  if (_other->CompareTag(settings.TagGoal))
  {
    if (SingletonGameManager* manager = SingletonGameManager::TryGet())
    {
      manager->PlayerReachedGoal(m_player);
    }
  }
  else if (_other->CompareTag(settings.TagSpeeder))
  {
    SetOnSpeeder(true);
  }
  else if (_other->CompareTag(settings.TagDestroy))
  {
    // An Invincible car passes through unaffected; a Playing one goes through the ready and start
    // steps again.
    if (m_status == eStatus::Playing)
    {
      SetReady();
      SetStart();
    }
  }
}

void PlayerCarSphere::OnSphereTriggerExit(Platform::Collider* const& _other)
{
  // Unlike entering, leaving has no CanMove test: a car knocked out on a speeder must still lose
  // the flag when it rolls off.
  if (_other != nullptr && _other->CompareTag(RaceSettings::Get().TagSpeeder))
  {
    SetOnSpeeder(false);
  }
}
}  // namespace Morvel
