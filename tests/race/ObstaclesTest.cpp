// Moving obstacles: the pendulum's phase and period, the pole's travel and pauses, the
// spinner's turning and visibility, and kinematic obstacles pushing what they meet.

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"
#include "race/obstacles/ObstacleTemplates.h"
#include "race/obstacles/Pendulum.h"
#include "race/obstacles/Pole.h"
#include "race/obstacles/Spinner3D.h"

using namespace Platform;
using Morvel::Pendulum;
using Morvel::Pole;
using Morvel::Spinner3D;

namespace
{
// Moves obstacles in fixed steps of this length and compares their poses and phases with values
// worked out by hand. Cases build their own engine, so time and objects start afresh, and set the
// component's fields before the first frame. A frame of zero length then starts the component
// without using up time, after which the counted steps run. The later tests add physics and check
// that a moving obstacle carries or pushes a ball.
constexpr float STEP = 0.02F;

// The signed swing angle about the object's forward axis, in (-180, 180].
float SwingAngle(const Transform& _transform)
{
  float z = _transform.eulerAngles().z;
  // Brings a reading of 315 to -45, so swings to either side differ in sign; exactly 180 stays as
  // it is.
  return z > 180.0F ? z - 360.0F : z;
}

// Adding a half rounds to the nearest step. A quotient that lands just under 65 in float
// arithmetic still gives 65 steps, where plain truncation would lose one.
int StepsFor(float _seconds) { return static_cast<int>(_seconds / STEP + 0.5F); }
}  // namespace

TEST(PendulumTest, StartsHalfwayAndSwingsThereAndBackInTwoSeconds)
{
  struct Case
  {
    float seconds;
    float angle;
  };
  // Phase advances by 2 per second: w = (sin(t * pi / 2) + 1) / 2 of the way to m_end (-45).
  const Case cases[] = {{0.0F, 0.0F}, {0.5F, -45.0F}, {1.0F, 0.0F}, {1.5F, 45.0F}, {2.0F, 0.0F}, {2.5F, -45.0F}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.seconds);
    Engine engine;
    GameObject* arm = GameObject::Create("Arm");
    auto* pendulum = arm->AddComponent<Pendulum>();
    engine.StepFrame(0.0F);
    // At 0.5 s the phase is 1, the sine is 1 and w = 1, which is the end at -45. At 1.5 s the
    // phase is 3, the sine is -1 and w = 0, which is the start at +45.
    engine.StepFrames(StepsFor(c.seconds), STEP);
    EXPECT_NEAR(SwingAngle(arm->transform()), c.angle, 0.5F);
    // The phase isn't wrapped after a full swing: at 2.5 s it reads 5, not 1.
    EXPECT_NEAR(pendulum->CurrentTime(), 2.0F * c.seconds, 1e-3F);
  }
}

TEST(PendulumTest, FirstStepMovesTowardsTheEndRotation)
{
  Engine engine;
  GameObject* arm = GameObject::Create("Arm");
  arm->AddComponent<Pendulum>();
  engine.StepFrame(0.0F);
  engine.StepFrame(STEP);
  // The phase starts where w is 0.5 and rising, so the angle must leave 0 towards -45; a mirrored
  // swing would turn positive.
  EXPECT_LT(SwingAngle(arm->transform()), 0.0F);
}

TEST(PendulumTest, PhaseAndFlipShiftTheSwing)
{
  struct Case
  {
    const char* name;
    float initialTime;
    bool flipY;
    float angle;
  };
  const Case cases[] = {
      {"phase 1 starts at the end rotation", 1.0F, false, -45.0F},
      {"phase -1 starts at the start rotation", -1.0F, false, 45.0F},
      {"flipped swings about the upside-down rest", 0.0F, true, 180.0F},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Engine engine;
    GameObject* arm = GameObject::Create("Arm");
    auto* pendulum = arm->AddComponent<Pendulum>();
    pendulum->m_initialTime = c.initialTime;
    pendulum->m_flipY = c.flipY;
    engine.StepFrame(0.0F);
    // Upside down can read as 180 or as just above -180, so magnitudes are compared first; the
    // other cases then check the sign too.
    EXPECT_NEAR(std::abs(SwingAngle(arm->transform())), std::abs(c.angle), 0.5F);
    if (c.angle != 180.0F)
    {
      EXPECT_NEAR(SwingAngle(arm->transform()), c.angle, 0.5F);
    }
  }
}

TEST(PoleTest, LowersSlowlyRisesFastAndRestsOnlyWhenAsked)
{
  struct Case
  {
    const char* name;
    float pauseAtTop;
    float pauseAtBottom;
    float seconds;
    float phase;
    bool resting;
  };
  // Lowering takes 1 s, rising 0.25 s (default speeds).
  const Case cases[] = {
      {"halfway down", 0.0F, 0.0F, 0.5F, 0.5F, false},
      {"no pause: rising at once", 0.0F, 0.0F, 1.1F, 0.6F, false},
      {"no pause: lowering again after the top", 0.0F, 0.0F, 1.75F, 0.5F, false},
      {"bottom pause: still resting", 0.0F, 0.5F, 1.3F, 1.0F, true},
      {"bottom pause: back at the top after the pause and the rise", 0.0F, 0.5F, 1.76F, 0.0F, true},
      {"top pause: resting at the top", 0.5F, 0.0F, 1.5F, 0.0F, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Engine engine;
    GameObject* object = GameObject::Create("Pole");
    object->transform().SetPosition({0.0F, 3.0F, 0.0F});
    auto* pole = object->AddComponent<Pole>();
    pole->m_lowerPos = 2.0F;
    pole->m_pauseAtTop = c.pauseAtTop;
    pole->m_pauseAtBottom = c.pauseAtBottom;
    engine.StepFrame(0.0F);
    // Tracing the phase at the default speeds: at 1.1 s the pole has lowered for 1 s and risen for
    // 0.1 s at 4 per second, so 1 - 0.4 = 0.6. With a bottom pause of 0.5 s it rests from 1 s to
    // 1.5 s and is back up at 1.75 s. With a top pause it arrives at 1.25 s and rests until 1.75
    // s.
    engine.StepFrames(StepsFor(c.seconds), STEP);
    // One step while rising changes the phase by 4 * 0.02 = 0.08, so the tolerance forgives a turn
    // that falls one step early or late.
    EXPECT_NEAR(pole->CurrentTime(), c.phase, 0.09F);
    EXPECT_EQ(pole->IsResting(), c.resting);
    // Uses the phase actually reached, not the expected one, so the height can be held to a much
    // tighter tolerance: phase 0.5 puts the pole at 3 - 2 * 0.5 = 2.
    EXPECT_NEAR(object->transform().position().y, 3.0F - 2.0F * pole->CurrentTime(), 1e-3F);
  }
}

TEST(PoleTest, TravelsAlongItsOwnUpAxis)
{
  Engine engine;
  GameObject* object = GameObject::Create("Pole");
  object->transform().SetPosition({1.0F, 2.0F, 3.0F});
  // The roll turns the pole's up to world -X, so lowering it by the default 1 m moves it to x = 2
  // and leaves its height alone.
  object->transform().SetEulerAngles({0.0F, 0.0F, 90.0F});
  auto* pole = object->AddComponent<Pole>();
  // Phase 1 is the bottom, so the first frame alone must place the pole there.
  pole->m_initialTime = 1.0F;
  engine.StepFrame(0.0F);
  const Vector3 expected = Vector3(1.0F, 2.0F, 3.0F) - object->transform().up();
  EXPECT_NEAR(glm::distance(pole->BottomPosition(), expected), 0.0F, 1e-4F);
  EXPECT_NEAR(glm::distance(object->transform().position(), expected), 0.0F, 1e-4F);
}

TEST(PoleTest, KinematicPoleLiftsABallRestingOnIt)
{
  Engine engine;
  PhysicsWorld::Of(engine);
  GameObject* object = GameObject::Create("Pole");
  object->transform().SetPosition({0.0F, 0.0F, 0.0F});
  object->AddComponent<BoxCollider>()->SetSize({4.0F, 1.0F, 4.0F});
  auto* body = object->AddComponent<RigidBody>();
  // Kinematic, so the script alone moves the pole and neither gravity nor the ball's weight can
  // push it down.
  body->SetKinematic(true);
  auto* pole = object->AddComponent<Pole>();
  pole->m_initialTime = 1.0F;  // starts at the bottom, 1 m down
  pole->m_raising = true;
  pole->m_speedRaise = 1.0F;
  pole->m_pauseAtTop = 10.0F;  // and stays up
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().SetPosition({0.0F, 0.1F, 0.0F});  // above the lowered top face (y = -0.5)
  ball->AddComponent<SphereCollider>()->SetRadius(0.5F);
  ball->AddComponent<RigidBody>();
  engine.StepFrames(25, STEP);  // settle on the pole's top face
  engine.StepFrames(StepsFor(1.0F), STEP);
  // The raised box is centred on y = 0 and 1 m tall, so its top face is at 0.5, and a ball of
  // radius 0.5 rests with its centre at 1.
  EXPECT_NEAR(ball->transform().position().y, 1.0F, 0.05F);  // on the raised top face
}

TEST(Spinner3DTest, TurnsWhileSpinningAndSwitchesVisibility)
{
  Engine engine;
  GameObject* object = GameObject::Create("Spinner");
  auto* spinner = object->AddComponent<Spinner3D>();
  spinner->m_spinSpeedX = 0.0F;
  spinner->m_spinSpeedY = 90.0F;
  spinner->m_spinSpeedZ = 0.0F;
  engine.StepFrame(0.0F);
  EXPECT_TRUE(spinner->IsActive());
  engine.StepFrames(50, STEP);
  EXPECT_NEAR(object->transform().eulerAngles().y, 90.0F, 0.5F);

  spinner->Spin(false);
  // Ten more steps would add 18 degrees if it still turned, far beyond the tolerance.
  engine.StepFrames(10, STEP);
  EXPECT_NEAR(object->transform().eulerAngles().y, 90.0F, 0.5F);

  spinner->SetStatus(false);
  EXPECT_FALSE(spinner->IsActive());
  EXPECT_FALSE(object->activeSelf());
  spinner->SetStatus(true);
  EXPECT_TRUE(object->activeSelf());
}

TEST(Spinner3DTest, WorldSpaceTurnsAboutWorldAxes)
{
  Engine engine;
  GameObject* object = GameObject::Create("Spinner");
  object->transform().SetEulerAngles({0.0F, 0.0F, 90.0F});
  auto* spinner = object->AddComponent<Spinner3D>();
  spinner->m_rotationSpace = Spinner3D::eSpace::World;
  spinner->m_spinSpeedX = 0.0F;
  spinner->m_spinSpeedY = 90.0F;
  spinner->m_spinSpeedZ = 0.0F;
  engine.StepFrame(0.0F);
  engine.StepFrames(50, STEP);
  // The object's own up (world -X after the roll) turns about world Y onto world +Z.
  const Vector3 up = object->transform().up();
  // Turning about its own up axis instead would leave that axis on world -X, with z at 0.
  EXPECT_NEAR(up.z, 1.0F, 0.02F);
}

TEST(ObstacleTemplatesTest, BuiltObstaclesCarryTaggedMovingCollidersThatPushCars)
{
  struct Case
  {
    const char* name;
    Morvel::eObstacleKind kind;
    Vector3 ballAt;
  };
  const Case cases[] = {
      {"spinner's bar sweeps a ball aside", Morvel::eObstacleKind::Spinner, {0.0F, 1.0F, 3.5F}},
      {"pendulum's hammer knocks a ball away", Morvel::eObstacleKind::Pendulum, {2.0F, 1.0F, 0.0F}},
      {"pole lifts a ball off the road", Morvel::eObstacleKind::Pole, {0.0F, 1.5F, 0.0F}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Engine engine;
    PhysicsWorld::Of(engine);
    GameObject* ground = GameObject::Create("Road");
    ground->transform().SetPosition({0.0F, -0.5F, 0.0F});
    ground->AddComponent<BoxCollider>()->SetSize({60.0F, 1.0F, 60.0F});
    Morvel::ObstacleDefinition definition;
    definition.Kind = c.kind;
    // The pole starts lowered, so its first move is the rise under the ball; the others start at
    // phase 0.
    definition.InitialTime = c.kind == Morvel::eObstacleKind::Pole ? 1.0F : 0.0F;
    GameObject* root = Morvel::ObstacleTemplates::Build(definition, Vector3(0.0F), IdentityRotation(), nullptr);
    const std::vector<Collider*> colliders = root->GetComponentsInChildren<Collider>();
    int tagged = 0;
    for (const Collider* collider : colliders)
    {
      // Tag and layer must sit on the same object as the collider, since a hit reports that
      // object. One such collider is enough, as an obstacle may have other parts.
      tagged += collider->gameObject().CompareTag("Obstacle") && collider->gameObject().GetLayer() == 10 ? 1 : 0;
    }
    EXPECT_GE(tagged, 1);
    GameObject* ball = GameObject::Create("Car");
    ball->transform().SetPosition(c.ballAt);
    ball->AddComponent<SphereCollider>()->SetRadius(1.0F);  // a car's sphere
    ball->AddComponent<RigidBody>()->SetMass(300.0F);
    engine.StepFrame(0.0F);
    const Vector3 before = ball->transform().position();
    float moved = 0.0F;
    for (int i = 0; i < 100; ++i)
    {
      engine.StepFrame(STEP);
      // The greatest distance is kept, not the last, because the pole sinks again and the ball can
      // come back down with it.
      moved = std::max(moved, glm::distance(ball->transform().position(), before));
    }
    // The pole's ball starts 0.5 m above its resting height on the road, so falling alone can't
    // reach this limit.
    EXPECT_GT(moved, 1.0F);
  }
}
