/*
 * Turns a cannon by its occupant's stick or by random values, previews the shot and fires pooled
 * balls at a steady pace. Each frame of play has a fixed order: inputs are read, the aim turns the
 * transform, the path is drawn from the turned muzzle, and the timer decides whether to shoot.
 * Preview and shot use the same muzzle position and launch velocity. The ball type has to be
 * selected before Start, which asserts it, and the playing flag follows the game state signal only
 * while the component is enabled.
 */
#include "race/finale/CannonLauncher.h"

#include "core/DebugUtils.h"
#include "core/GlobalEvents.h"
#include "core/GlobalPool.h"
#include "core/MathHelpers.h"
#include "core/SingletonTimeManager.h"
#include "platform/physics/Physics.h"
#include "race/Player.h"
#include "race/RaceSettings.h"
#include "race/SingletonGameManager.h"
#include "race/cars/PlayerCar.h"
#include "race/drivers/CarInput3D.h"
#include "race/finale/CannonBall.h"

namespace Morvel
{
// Draws one sub-category index and keeps it with its name; a second selection trips the assert.
// With no pool or no sub-categories the index stays -1 and the name empty, and Shoot then fires
// nothing.
std::string CannonLauncher::SelectRandomCannonBallType()
{
  DebugUtils::Assert(m_randomCannonBallType < 0 && m_randomCannonBallTypeName.empty(),
                     "Selection of the cannon ball type already done", this);
  const GlobalPool* pool = GlobalPool::TryGet();
  const int count = pool != nullptr ? pool->GetNumberSubCategoriesOf(ePoolCategory::CannonBall) : 0;
  if (count <= 0)
  {
    DebugUtils::LogError("No cannon ball pools to choose from", this);
    return m_randomCannonBallTypeName;
  }
  m_randomCannonBallType = MathHelpers::GetRandomInt(count);
  m_randomCannonBallTypeName = pool->GetSubCategoryName(ePoolCategory::CannonBall, m_randomCannonBallType);
  return m_randomCannonBallTypeName;
}

void CannonLauncher::Awake() { m_pathPreview.m_layerMask = RaceSettings::Get().TrajectoryPredictionLayerMask; }

void CannonLauncher::Start()
{
  // The aim is applied on top of this rotation, so it is taken before the first Update turns the
  // cannon.
  m_initialRotation = transform().localRotation();
  DebugUtils::Assert(m_randomCannonBallType >= 0, "Invoke the selection of the cannon ball type", this);
  if (DebugUtils::VerifyNotNull(m_animator.Get(), this))
  {
    DebugUtils::VerifyAnimationParameterExists(m_animator.Get(), m_triggerShoot,
                                               Platform::AnimatorParameterType::Trigger, GetName());
  }
}

void CannonLauncher::OnEnable()
{
  GlobalEvents::OnSignalGameStateChange.Register(
      SignalDelegate<eGameState>::Bind<&CannonLauncher::OnGameStateChange>(this));
}

void CannonLauncher::OnDisable()
{
  GlobalEvents::OnSignalGameStateChange.Unregister(
      SignalDelegate<eGameState>::Bind<&CannonLauncher::OnGameStateChange>(this));
}

void CannonLauncher::OnGameStateChange(const eGameState& _state) { m_playing = _state == eGameState::Playing; }

void CannonLauncher::SetDriver(PlayerCar* _driver, float _driverBallSize)
{
  m_currentDriver = _driver;
  m_currentDriverBallSize = _driverBallSize;
  m_aim.ResetInputs();
}

void CannonLauncher::SwitchOff()
{
  SetDriver(nullptr, 0.0F);
  m_pathPreview.Clear();
}

void CannonLauncher::Update()
{
  if (!m_playing)
  {
    return;
  }
  const float dt = SingletonTimeManager::DeltaTime();
  ReadAimInputs();
  // The rotation is rebuilt from the starting one each frame, so the aim's turn does not pile up
  // from frame to frame.
  transform().SetLocalRotation(m_aim.Step(dt) * m_initialRotation);
  m_pathPreview.DrawPath(MuzzlePosition(), LaunchVelocity(), BallAcceleration());
  m_timer += dt;
  if (m_timer >= m_shootDelay)
  {
    // Subtracting the delay keeps the overshoot: with a delay of 1 and a timer at 1.03, 0.03
    // counts towards the next shot. A long frame still fires one ball, and the rest of its time
    // stays in the timer for the following frames.
    m_timer -= m_shootDelay;
    Shoot();
  }
}

void CannonLauncher::ReadAimInputs()
{
  float horizontal = 0.0F;
  float vertical = 0.0F;
  if (PlayerCar* driver = m_currentDriver.Get())
  {
    CarInput3D* input = driver->GetCarInput3D();
    const bool pressed = input != nullptr && input->IsPressed();
    if (pressed)
    {
      horizontal = input->GetMovementHorizontal();
      vertical = input->GetMovementVertical();
    }
    const Player* player = driver->GetPlayer();
    // Only a user-controlled driver feeds the inactivity tracker, on frames with and without a
    // press; computer drivers leave it alone.
    if (player != nullptr && player->IsUserControlled)
    {
      m_inactivityTrackerMoveCannon.Update(pressed);
    }
  }
  else if (m_randomPosition)
  {
    horizontal = m_randomSelectionHorizontal.GetValue(false);
    vertical = m_randomSelectionVertical.GetValue(false);
  }
  m_aim.SetInputs(horizontal, vertical);
}

void CannonLauncher::Shoot()
{
  GlobalPool* pool = GlobalPool::TryGet();
  if (pool == nullptr || m_randomCannonBallType < 0)
  {
    return;
  }
  CannonBall* ball = pool->TryGetInstance<CannonBall>(ePoolCategory::CannonBall, MuzzlePosition(),
                                                      Platform::IdentityRotation(), nullptr, m_randomCannonBallType);
  if (ball == nullptr)
  {
    return;
  }
  ball->SetSize(m_currentDriverBallSize);
  const std::vector<Platform::Vector4>& colors = RaceSettings::Get().CannonBallsColors;
  // An empty palette sets no colour, and GetRandomInt is not asked to pick out of nothing.
  if (!colors.empty())
  {
    ball->SetColor(colors[static_cast<size_t>(MathHelpers::GetRandomInt(static_cast<int>(colors.size())))]);
  }
  ball->SetLauncher(this);
  if (Platform::RigidBody* body = ball->RigidBody())
  {
    body->SetVelocity(LaunchVelocity());
  }
  if (Platform::Animator* animator = m_animator.Get())
  {
    animator->SetTrigger(m_triggerShoot);
  }
  ++m_numShots;
}

Platform::Vector3 CannonLauncher::MuzzlePosition() const
{
  const Platform::Transform* muzzle = m_launchPoint.Get();
  return muzzle != nullptr ? muzzle->position() : transform().position();
}

Platform::Vector3 CannonLauncher::LaunchVelocity() const
{
  const Platform::Transform* muzzle = m_launchPoint.Get();
  const Platform::Vector3 forward = muzzle != nullptr ? muzzle->forward() : transform().forward();
  return forward * m_projectileVelocity;
}

Platform::Vector3 CannonLauncher::BallAcceleration() const
{
  // The push is worked out from the driver's ball size, the same size Shoot gives the ball.
  return Platform::Physics::gravity() + CannonBall::GetAdditionalForwardForce(m_currentDriverBallSize);
}

Platform::Vector3 CannonLauncher::PredictedPosition(float _time) const
{
  return CannonPathPreview::PositionAt(MuzzlePosition(), LaunchVelocity(), BallAcceleration(), _time);
}
}  // namespace Morvel
