// Rigid-body motion: drag, push modes, kinematic switching and code-driven poses.

#include <cmath>

#include "PhysicsFixture.h"
#include "support/ConsoleCapture.h"

using namespace PhysicsTest;

TEST_F(PhysicsFixture, DragMultipliesVelocityEachStep)
{
  const float drags[] = {0.0F, 0.5F, 2.0F, 60.0F};  // 60 * 0.02 > 1: stops in one step
  for (float drag : drags)
  {
    SCOPED_TRACE(testing::Message() << "drag " << drag);
    RigidBody* ball = Ball("Ball", {0, 10, 0});
    ball->SetUseGravity(false);
    ball->SetDrag(drag);
    ball->SetAngularDrag(drag);
    ball->SetVelocity({10, 0, 0});
    ball->SetAngularVelocity({0, 4, 0});
    Steps(50);
    // Each step multiplies the speed by 1 - drag * STEP. Drag 2 gives 0.96 per step, so 0.96^50
    // leaves about 0.13 of the speed after 1 s. Drag 60 would give -0.2 and reverse the motion, so
    // the factor is held at 0.
    const float factor = std::pow(std::max(0.0F, 1.0F - drag * STEP), 50.0F);
    EXPECT_NEAR(ball->velocity().x, 10.0F * factor, 1e-3F * 10.0F);
    EXPECT_NEAR(ball->angularVelocity().y, 4.0F * factor, 1e-3F * 4.0F);
    // Switched off so that it cannot touch the next case's ball, which starts at the same place.
    ball->gameObject().SetActive(false);
  }
}

TEST_F(PhysicsFixture, PushModesAndMass)
{
  // One row per mode: whether mass divides the effect, and whether the push is a change of
  // velocity or acts over a step's time.
  struct Case
  {
    ForceMode mode;
    bool dependsOnMass;
    bool atOnce;  // changes the velocity before the step
  };
  const Case cases[] = {{ForceMode::Force, true, false},
                        {ForceMode::Acceleration, false, false},
                        {ForceMode::Impulse, true, true},
                        {ForceMode::VelocityChange, false, true}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
    RigidBody* light = Ball("Light", {0, 10, 0});
    RigidBody* heavy = Ball("Heavy", {5, 10, 0});
    heavy->SetMass(4.0F);
    for (RigidBody* body : {light, heavy})
    {
      body->SetUseGravity(false);
      Steps(1);  // in the world
      body->AddForce({0, 0, 2}, c.mode);
    }
    if (c.atOnce)
    {
      EXPECT_NEAR(light->velocity().z, 2.0F, 1e-5F);
    }
    Steps(1);
    // A push of 2 gives 2 m/s as an impulse, but 2 * 0.02 = 0.04 m/s as a force held for one step.
    // The 4 kg body gets a quarter of that, 0.5 or 0.01, in the modes that depend on mass.
    const float perStep = c.atOnce ? 2.0F : 2.0F * STEP;  // 1 kg
    EXPECT_NEAR(light->velocity().z, perStep, 1e-5F);
    EXPECT_NEAR(heavy->velocity().z, c.dependsOnMass ? perStep / 4.0F : perStep, 1e-5F);
    Steps(1);  // a force lasts one step only
    // With gravity off the speed should hold; a force still acting would have added another 0.04
    // m/s.
    EXPECT_NEAR(light->velocity().z, perStep, 1e-5F);
    light->gameObject().SetActive(false);
    heavy->gameObject().SetActive(false);
  }
}

TEST_F(PhysicsFixture, SwitchingKinematicKeepsThePoseAndRestartsTheMotion)
{
  RigidBody* ball = Ball("Ball", {0, 10, 0});
  ball->SetVelocity({3, 0, 0});
  Steps(10);
  const Vector3 before = ball->position();
  ball->SetKinematic(true);
  // Read without a step in between: the switch itself must clear the velocity.
  EXPECT_EQ(ball->velocity(), Vector3(0.0F));
  Steps(10);  // hangs where it was
  EXPECT_NEAR(glm::distance(ball->position(), before), 0.0F, 1e-5F);
  EXPECT_NEAR(glm::distance(ball->transform().position(), before), 0.0F, 1e-5F);
  ball->SetVelocity({5, 0, 0});  // ignored while kinematic
  ball->SetKinematic(false);
  EXPECT_EQ(ball->velocity(), Vector3(0.0F));
  Steps(1);
  // Neither the 3 m/s from before the switch nor the 5 m/s set while kinematic may come back.
  EXPECT_NEAR(ball->velocity().x, 0.0F, 1e-5F);
  // Exactly one step of gravity, about -0.196 m/s. Any more would mean that the earlier fall had
  // been kept.
  EXPECT_NEAR(ball->velocity().y, -9.81F * STEP, 1e-4F);  // falls again from rest
  EXPECT_NEAR(ball->position().x, before.x, 1e-5F);
}

// A body put somewhere by code and switched to the other kind in the same frame (a car
// taken off the cannon and sent back to its start line) starts where it was put.
TEST_F(PhysicsFixture, SwitchingKindAfterAMoveByCodeKeepsTheNewPose)
{
  // Both directions are tried, kinematic to dynamic and back.
  for (const bool startKinematic : {true, false})
  {
    SCOPED_TRACE(startKinematic);
    RigidBody* ball = Ball("Ball", {0, 10, 0});
    ball->SetKinematic(startKinematic);
    // Gives the world an old pose near y 10. A switch that restored the body from that pose would
    // undo the move below.
    Steps(2);
    ball->transform().SetPosition({20, 5, 0});
    // No step runs after the move, so the switch has to take up the new Transform pose by itself.
    ball->SetKinematic(!startKinematic);
    EXPECT_NEAR(glm::distance(ball->transform().position(), Vector3(20, 5, 0)), 0.0F, 1e-5F);
    Steps(1);
    EXPECT_NEAR(ball->position().x, 20.0F, 1e-4F);
    // The looser limit leaves room for one step of falling when the body ends up dynamic: 9.81 *
    // 0.02^2 is about 0.004 m.
    EXPECT_NEAR(ball->position().y, 5.0F, 0.01F);
    ball->gameObject().SetActive(false);
  }
}

TEST_F(PhysicsFixture, KinematicBodyFollowsItsTransformAndPushesBalls)
{
  StaticBox("Ground", {0, -0.5F, 0}, {40, 1, 40});
  GameObject* pusher = StaticBox("Pusher", {-3, 1, 0}, {1, 2, 4});
  auto* body = pusher->AddComponent<RigidBody>();
  body->SetKinematic(true);
  RigidBody* ball = Ball("Ball", {0, 0.5F, 0});
  Steps(10);
  // The pusher's front face starts at x -2.5 and the ball's near side is at -0.5, so they meet
  // after about 20 moves. The other 30 push the ball.
  for (int i = 0; i < 50; ++i)
  {
    // Moved by code through the Transform, like the game's swinging obstacles.
    pusher->transform().SetPosition(pusher->transform().position() + Vector3(0.1F, 0, 0));
    Steps(1);
  }
  EXPECT_NEAR(body->position().x, 2.0F, 1e-4F);
  // 0.1 m in each 0.02 s step is 5 m/s. A kinematic body moved through its Transform gets this
  // speed, and the ball is pushed by it; a dynamic body is teleported instead, as the next test
  // shows.
  EXPECT_NEAR(body->velocity().x, 5.0F, 1e-2F);  // the speed of its motion
  // The pusher ends with its front face at x 2.5, so a ball that was passed or run through would
  // lie behind this limit.
  EXPECT_GT(ball->position().x, 2.4F);           // pushed ahead of it
  EXPECT_GT(ball->velocity().x, 1.0F);
}

TEST_F(PhysicsFixture, PoseSetByCodeTeleportsADynamicBody)
{
  RigidBody* ball = Ball("Ball", {0, 10, 0});
  Steps(5);
  ball->transform().SetPosition({7, 20, 0});
  // A pose set on the Transform is checked after a step, while SetPosition on the body, further
  // down, must be readable at once.
  Steps(1);
  EXPECT_NEAR(ball->position().x, 7.0F, 1e-4F);
  // The ball may keep the speed of its first five steps, about 1 m/s, so y is only given a lower
  // limit.
  EXPECT_GT(ball->position().y, 19.5F);
  ball->SetPosition({1, 2, 3});
  EXPECT_NEAR(glm::distance(ball->position(), Vector3(1, 2, 3)), 0.0F, 1e-5F);
}

TEST_F(PhysicsFixture, BadValuesAreReportedAndIgnored)
{
  // Created before the bad calls so that it is there to catch their messages.
  TestSupport::ConsoleCapture console;
  RigidBody* ball = Ball("Ball", {0, 10, 0});
  ball->SetMass(-1.0F);
  ball->SetDrag(-2.0F);
  // A refused value leaves the old one in place: here the mass and drag the body started with, and
  // below the radius that Ball set.
  EXPECT_EQ(ball->mass(), 1.0F);
  EXPECT_EQ(ball->drag(), 0.0F);
  auto* sphere = ball->GetComponent<SphereCollider>();
  sphere->SetRadius(0.0F);
  EXPECT_EQ(sphere->radius(), 0.5F);
  GameObject* road = GameObject::Create("Road");
  auto* mesh = road->AddComponent<MeshCollider>();
  auto data = std::make_shared<PhysicsMesh>();
  data->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // Three vertices allow indices 0 to 2. One bad index refuses the whole mesh, so mesh() stays
  // null.
  data->indices = {0, 1, 5};
  mesh->SetMesh(data);
  EXPECT_EQ(mesh->mesh(), nullptr);
  world.IgnoreLayerCollision(40, 1);
  Steps(2);  // still steps
  EXPECT_LT(ball->position().y, 10.0F);
  // The wording is part of the test: a message changed in the engine has to be changed here too.
  for (const char* message :
       {"RigidBody mass must be above 0", "RigidBody drag must not be negative",
        "SphereCollider radius must be above 0", "index 5 is beyond the 3 vertices", "layers must be 0..31"})
  {
    EXPECT_TRUE(console.Contains(message)) << message;
  }
}
