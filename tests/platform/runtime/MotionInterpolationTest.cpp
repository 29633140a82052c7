// Drawing between fixed steps: physics at 50 steps a second, frames at 60. A body moving
// at constant speed must be drawn advancing by the same distance every frame, the
// simulation must not notice the drawn poses, and a body moved by code is drawn where it
// was put, not streaked across the way.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/MotionInterpolation.h"
#include "platform/runtime/Runtime.h"

namespace
{
using namespace Platform;

constexpr float FRAME = 1.0F / 60.0F;

// Notes where a transform is drawn: its position while the frame is drawn.
class DrawnPositions final : public EngineSystem
{
 public:
  explicit DrawnPositions(Transform& _target) : m_target(&_target) {}
  void OnRender() override
  {
    if (m_target)
    {
      drawn.push_back(m_target->position());
    }
  }
  std::vector<Vector3> drawn;

 private:
  Ref<Transform> m_target;
};

// Notes where the game's own code sees a transform (after every frame's updates).
class SeenPositions final : public Component
{
 public:
  Ref<Transform> target;
  std::vector<Vector3> seen;
  void LateUpdate() override
  {
    if (target)
    {
      seen.push_back(target->position());
    }
  }
};

struct World
{
  explicit World(bool _interpolate)
  {
    PhysicsWorld::Of(engine);
    if (_interpolate)
    {
      MotionInterpolation::Of(engine);
    }
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5F, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    GameObject* object = GameObject::Create("Ball");
    object->transform().SetPosition({0, 3, 0});
    object->AddComponent<SphereCollider>()->SetRadius(0.5F);
    ball = object->AddComponent<RigidBody>();
    probe = &engine.AddSystem(std::make_unique<DrawnPositions>(ball->transform()));
    seen = GameObject::Create("Watcher")->AddComponent<SeenPositions>();
    seen->target = &ball->transform();
  }

  Engine engine;
  RigidBody* ball = nullptr;
  DrawnPositions* probe = nullptr;
  SeenPositions* seen = nullptr;
};
}  // namespace

TEST(MotionInterpolation, DrawsABodyAtConstantSpeedAdvancingEvenlyEveryFrame)
{
  for (const bool interpolate : {false, true})
  {
    SCOPED_TRACE(interpolate ? "interpolated" : "not interpolated");
    World world(interpolate);
    world.ball->SetUseGravity(false);
    world.ball->SetDrag(0.0F);
    world.ball->transform().SetPosition({0, 20, 0});  // clear of the ground
    world.ball->SetVelocity({6, 0, 0});
    world.engine.StepFrames(90, FRAME);
    const std::vector<Vector3>& drawn = world.probe->drawn;
    ASSERT_EQ(drawn.size(), 90U);
    float smallest = 1e9F;
    float largest = 0.0F;
    for (size_t i = 10; i < drawn.size(); ++i)
    {
      const float advance = drawn[i].x - drawn[i - 1].x;
      smallest = std::min(smallest, advance);
      largest = std::max(largest, advance);
    }
    if (interpolate)
    {
      EXPECT_NEAR(smallest, 6.0F * FRAME, 1e-3F);
      EXPECT_NEAR(largest, 6.0F * FRAME, 1e-3F);
    }
    else
    {
      // What the fix is for: every sixth frame repeats the picture before it.
      EXPECT_NEAR(smallest, 0.0F, 1e-4F);
      EXPECT_NEAR(largest, 6.0F * 0.02F, 1e-3F);
    }
  }
}

TEST(MotionInterpolation, LeavesTheSimulationExactlyAsItWas)
{
  World plain(false);
  plain.ball->SetVelocity({3, 0, 1});
  plain.engine.StepFrames(120, FRAME);  // falls, bounces and rolls
  const std::vector<Vector3> plainSeen = plain.seen->seen;
  World drawn(true);
  drawn.ball->SetVelocity({3, 0, 1});
  drawn.engine.StepFrames(120, FRAME);
  ASSERT_EQ(drawn.seen->seen.size(), plainSeen.size());
  for (size_t i = 0; i < plainSeen.size(); ++i)
  {
    SCOPED_TRACE("frame " + std::to_string(i));
    // Bit for bit: the drawn poses never reach the physics or the game's code.
    EXPECT_EQ(drawn.seen->seen[i], plainSeen[i]);
  }
  EXPECT_EQ(drawn.ball->velocity(), plain.ball->velocity());
}

TEST(MotionInterpolation, DrawsABodyMovedByCodeWhereItWasPut)
{
  World world(true);
  world.ball->SetUseGravity(false);
  world.ball->transform().SetPosition({0, 20, 0});
  world.ball->SetVelocity({6, 0, 0});
  world.engine.StepFrames(20, FRAME);
  world.ball->transform().SetPosition({0, 20, 50});  // a car put back on its start line
  world.engine.StepFrame(FRAME);
  const Vector3 drawnAfterMove = world.probe->drawn.back();
  EXPECT_NEAR(drawnAfterMove.z, 50.0F, 1e-3F);
  world.engine.StepFrame(FRAME);
  EXPECT_NEAR(world.probe->drawn.back().z, 50.0F, 1e-3F);
  // Carried on from there, evenly again.
  world.engine.StepFrames(5, FRAME);
  const std::vector<Vector3>& drawn = world.probe->drawn;
  EXPECT_NEAR(drawn.back().x - drawn[drawn.size() - 2].x, 6.0F * FRAME, 1e-3F);
}

TEST(MotionInterpolation, ForgetsTransformsThatAreGone)
{
  World world(true);
  MotionInterpolation& interpolation = MotionInterpolation::Of(world.engine);
  EXPECT_EQ(interpolation.FollowedCount(), 1U);
  Object::Destroy(&world.ball->gameObject());
  world.engine.StepFrames(3, FRAME);
  EXPECT_EQ(interpolation.FollowedCount(), 0U);
}
