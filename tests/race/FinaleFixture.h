/*
 * Lets a test play finale scenes frame by frame and count what its pools hand out. MakePools comes
 * first, because pool and splats are null until then and IdleIn reads through pool. A test then
 * places obstacles with StaticBox, moves time on with Steps and checks IdleIn. The pool gets the
 * addresses of the three prefabs, which are members of the fixture and so stay in place for the
 * whole test.
 */
#pragma once
// A headless engine with physics, a log recorder and the finale's pools (cannon balls,
// path dots, splats) built from the game's own templates, plus a splat manager.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GlobalPool.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"
#include "race/finale/FinaleTemplates.h"
#include "race/obstacles/SingletonSplatManager.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace FinaleTest
{
constexpr float STEP = 0.02F;
constexpr int ROAD_LAYER = 8;
constexpr int CAR_LAYER = 11;

struct PoolSizes
{
  int balls = 4;
  int dots = 20;
  int splats = 4;
  int splatMax = 0;  // 0: the pool may grow
};

class FinaleFixture : public testing::Test
{
 protected:
  FinaleFixture()
      : world(Platform::PhysicsWorld::Of(engine)),
        ballPrefab("cannon/balls/Ball", [](Platform::GameObject& _root)
                   { Morvel::FinaleTemplates::BuildCannonBall(_root, Morvel::CannonBallKind{}); }),
        dotPrefab("cannon/TrajectoryDot", [](Platform::GameObject& _root)
                  { Morvel::FinaleTemplates::BuildTrajectoryDot(_root, "TrajectoryDot", 2); }),
        splatPrefab("splats/Splat",
                    [](Platform::GameObject& _root) { Morvel::FinaleTemplates::BuildSplat(_root, "Splat"); })
  {
    // A fixed seed gives each test the same random sequence, so its results can be repeated.
    Platform::Random::InitState(7);
  }

  // The pool and the splat manager, started.
  Morvel::GlobalPool& MakePools(const PoolSizes& _sizes = {})
  {
    Platform::GameObject* object = Platform::GameObject::Create("Pool");
    pool = object->AddComponent<Morvel::GlobalPool>(std::vector<Morvel::Pool>{
        {Morvel::ePoolCategory::CannonBall, &ballPrefab, _sizes.balls, 0},
        {Morvel::ePoolCategory::CannonBallTrajectory, &dotPrefab, _sizes.dots, _sizes.dots},
        {Morvel::ePoolCategory::Splat, &splatPrefab, _sizes.splats, _sizes.splatMax},
    });
    splats = Platform::GameObject::Create("Splats")->AddComponent<Morvel::SingletonSplatManager>();
    // One frame has to pass so that the new components are started before the test uses them.
    engine.StepFrame(STEP);
    return *pool;
  }

  Platform::GameObject* StaticBox(const std::string& _name, const Platform::Vector3& _position,
                                  const Platform::Vector3& _size, int _layer, const std::string& _tag = "Untagged")
  {
    Platform::GameObject* object = Platform::GameObject::Create(_name);
    object->SetLayer(_layer);
    object->SetTag(_tag);
    object->transform().SetPosition(_position);
    object->AddComponent<Platform::BoxCollider>()->SetSize(_size);
    return object;
  }

  // Returns -1 for a pool that does not exist, which keeps a wrong name apart from a pool whose
  // instances are all in use, where the answer is 0.
  int IdleIn(const std::string& _poolName) const
  {
    const Morvel::PoolInstances* instances = pool->FindPool(_poolName);
    return instances == nullptr ? -1 : static_cast<int>(instances->InstancesQueue.Size());
  }

  void Steps(int _count) { engine.StepFrames(_count, STEP); }

  // The pool and the splat manager are made outside a scene here: their slots are cleared too.
  TestSupport::ScopedStaticState<Morvel::GlobalPool, Morvel::SingletonSplatManager> state;
  TestSupport::ScopedLogRecorder log{DebugUtils::eLogLevel::Warning};
  // Must stay above world: members are built in the order of declaration, and world is a reference
  // obtained from this engine.
  Platform::Engine engine;
  Platform::PhysicsWorld& world;
  Platform::Prefab ballPrefab;
  Platform::Prefab dotPrefab;
  Platform::Prefab splatPrefab;
  Morvel::GlobalPool* pool = nullptr;
  Morvel::SingletonSplatManager* splats = nullptr;
};
}  // namespace FinaleTest
