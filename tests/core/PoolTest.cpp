// The global pool: growth and maximum, FIFO reuse, naming, categories, delayed release,
// refused double releases, unknown pools, and self-destroying particle effects.

#include <map>

#include <gtest/gtest.h>

#include "core/GlobalPool.h"
#include "core/GlobalPoolReleaser.h"
#include "core/ParticlesHelpers.h"
#include "core/SelfDestroyingParticles.h"
#include "core/SimplePoolableComponent.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace
{
using Morvel::eComponentStatus;
using Morvel::ePoolCategory;
using Morvel::GlobalPool;
using Morvel::PoolableComponent;

// Exercises the global pool with small prefabs whose root carries a poolable component and whose
// child counts hook calls. The fixture builds a pool from a list of configurations and steps the
// engine once to start it; tests then take instances, release them and look at the queue, the
// number handed out and the log. A release starts at the instance, looks up the pool by the
// instance's PoolName and ends in that pool's queue, with hooks and status signals on the way.
// Refused requests give null or a log line. The last tests cover particle effects that remove
// themselves.
class Coin : public Morvel::SimplePoolableComponent
{
};

// Counts its hooks; sits on a child of the pooled object.
class Hook : public Platform::Component, public Morvel::IPoolableComponent
{
 public:
  void OnStartedFromPoolImpl() override { ++started; }
  void OnRelesasedToPoolImpl() override { ++released; }
  int started = 0;
  int released = 0;
};

// Describes an object with a Coin on the root and a Hook on a child, so the tests can tell that
// hooks reach the children too.
Platform::Prefab MakeCoinPrefab(const std::string& _path, const std::string& _poolName)
{
  // The pool name is captured by value because the builder runs later, whenever an instance is
  // made, when the parameter may be gone.
  return Platform::Prefab(_path,
                          [_poolName](Platform::GameObject& _root)
                          {
                            _root.AddComponent<Coin>()->PoolName = _poolName;
                            Platform::GameObject* child = Platform::GameObject::Create("Sparkle", &_root.transform());
                            child->AddComponent<Hook>();
                          });
}

class PoolTest : public ::testing::Test
{
 protected:
  PoolTest()
      : coin(MakeCoinPrefab("coins/Coin", "Coins")),
        gold(MakeCoinPrefab("coins/Gold", "Gold")),
        silver(MakeCoinPrefab("coins/Silver", "Silver")),
        loose(MakeCoinPrefab("coins/Loose", "Loose"))
  {
  }

  // The returned pool belongs to its game object, not to the caller. Passing false for _start
  // leaves out the engine step, so the pool exists but has not started.
  GlobalPool& MakePool(std::vector<Morvel::Pool> _pools, bool _start = true)
  {
    Platform::GameObject* object = Platform::GameObject::Create("Pool");
    GlobalPool* pool = object->AddComponent<GlobalPool>(std::move(_pools));
    if (_start)
    {
      engine.StepFrame(0.1F);
    }
    return *pool;
  }

  // Asks for an instance at the origin without a parent; the result is null when the pool can't
  // serve the request.
  Coin* Take(GlobalPool& _pool, const std::string& _name)
  {
    return _pool.TryGetInstance<Coin>(_name, Platform::Vector3(0.0F), Platform::IdentityRotation(), nullptr);
  }

  // Members are destroyed in reverse order, so the engine goes before the log recorder and the
  // recorder before the guard of the pool's static state.
  TestSupport::ScopedStaticState<GlobalPool> state;
  TestSupport::ScopedLogRecorder log;
  Platform::Engine engine;
  Platform::Prefab coin;
  Platform::Prefab gold;
  Platform::Prefab silver;
  Platform::Prefab loose;
};

TEST_F(PoolTest, ConfiguredPoolMakesItsInstancesIdleAndNumbered)
{
  // The two numbers are the instances made in advance and the maximum, where 0 means no limit.
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 3, 0}});
  const Morvel::PoolInstances* instances = pool.FindPool("Coins");
  ASSERT_NE(instances, nullptr);
  EXPECT_EQ(instances->NumInstancesCreated, 3);
  ASSERT_EQ(instances->InstancesQueue.Size(), 3U);
  // Numbers start at 001 and follow the prefab's object name, while the pool and its container
  // take the name from PoolName.
  EXPECT_EQ(instances->InstancesQueue[0]->GetName(), "Coin_001");
  EXPECT_EQ(instances->InstancesQueue[2]->GetName(), "Coin_003");
  // An idle instance keeps its own active flag and is switched off by an inactive parent. Code
  // that wants to know whether it is in use must look at the hierarchy, not at activeSelf.
  EXPECT_FALSE(instances->InstancesQueue[0]->gameObject().activeInHierarchy());
  EXPECT_TRUE(instances->InstancesQueue[0]->gameObject().activeSelf());
  EXPECT_EQ(instances->PoolGameObjectContainer->GetName(), "Coins");
  EXPECT_FALSE(log->Contains("[ERR]"));
}

TEST_F(PoolTest, MaximumReachedYieldsNoneUntilOneIsReleased)
{
  // Size and maximum are both 3, so the pool can't grow once its three instances are out.
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 3, 3}});
  std::vector<Coin*> taken;
  for (int i = 0; i < 3; ++i)
  {
    taken.push_back(Take(pool, "Coins"));
    ASSERT_NE(taken.back(), nullptr);
  }
  // Removes earlier lines, so the warnings checked below must come from the fourth request.
  log->Clear();
  EXPECT_EQ(Take(pool, "Coins"), nullptr);
  EXPECT_TRUE(log->Contains("[WARN] Pool Coins doesn't have any available instance!"));
  EXPECT_TRUE(log->Contains("[WARN] Too many instances of [Coins] (max: 3)"));
  taken[1]->ReleaseToGlobalPool(0.0F, false);
  // The released instance is the only idle one, so the next request must return it.
  EXPECT_EQ(Take(pool, "Coins"), taken[1]);
}

TEST_F(PoolTest, UnlimitedPoolGrowsAndReusesTheLongestIdleFirst)
{
  // One instance is made in advance, and the second and third requests each create another, with
  // the numbering carried on.
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 1, 0}});
  Coin* first = Take(pool, "Coins");
  Coin* second = Take(pool, "Coins");
  Coin* third = Take(pool, "Coins");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(second->GetName(), "Coin_002");
  EXPECT_EQ(third->GetName(), "Coin_003");
  // Released in the opposite order to being taken, so the queue's order, third then first, differs
  // from the order of creation.
  third->ReleaseToGlobalPool(0.0F, false);
  first->ReleaseToGlobalPool(0.0F, false);
  EXPECT_EQ(Take(pool, "Coins"), third);
  EXPECT_EQ(Take(pool, "Coins"), first);
}

TEST_F(PoolTest, HandingOutAndTakingBackMoveTheObjectRunHooksAndSignal)
{
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 1, 0}});
  Platform::GameObject* holder = Platform::GameObject::Create("Holder");
  // The requested position is relative to the parent: (1, 2, 3) under a holder at x = 10 ends up
  // at (11, 2, 3) in the world.
  holder->transform().SetPosition({10.0F, 0.0F, 0.0F});
  Coin* instance = pool.TryGetInstance<Coin>("Coins", Platform::Vector3(1.0F, 2.0F, 3.0F), Platform::IdentityRotation(),
                                             &holder->transform());
  ASSERT_NE(instance, nullptr);
  std::vector<eComponentStatus> statuses;
  int owner = 0;
  // Registered after the instance was handed out, so the list starts with the changes made by the
  // release.
  instance->Signal.Register(Morvel::SignalDelegate<PoolableComponent*>::FromFunction(
      &owner, "status", [&](PoolableComponent* const& _c) { statuses.push_back(_c->ComponentStatus()); }));
  EXPECT_EQ(instance->transform().parent(), &holder->transform());
  EXPECT_EQ(instance->transform().position(), Platform::Vector3(11.0F, 2.0F, 3.0F));
  EXPECT_TRUE(instance->gameObject().activeInHierarchy());
  EXPECT_TRUE(instance->IsStatusEnabled());
  Hook* hook = instance->gameObject().GetComponentInChildren<Hook>();
  EXPECT_EQ(hook->started, 1);
  EXPECT_EQ(pool.NumActiveInstances(), 1);

  instance->ReleaseToGlobalPool(0.0F, false);
  // Listeners hear of a release twice: as it begins, and once the instance is idle.
  EXPECT_EQ(statuses, (std::vector<eComponentStatus>{eComponentStatus::Releasing, eComponentStatus::Inactive}));
  EXPECT_EQ(hook->released, 1);
  EXPECT_FALSE(instance->gameObject().activeInHierarchy());
  // HasInstance is true for an instance waiting in the queue; one that is handed out doesn't
  // count.
  EXPECT_TRUE(pool.HasInstance(instance));
  EXPECT_EQ(pool.NumActiveInstances(), 0);
  engine.StepFrame(0.1F);  // the start step of a pooled instance does not hand it out again
  EXPECT_EQ(hook->started, 1);
}

TEST_F(PoolTest, DelayedReleaseKeepsTheInstanceOutForItsGameTime)
{
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 1, 0}});
  Coin* instance = Take(pool, "Coins");
  instance->ReleaseToGlobalPool(2.0F, false);
  EXPECT_TRUE(instance->IsRequestedRelease());
  // One of the two seconds has passed, so the instance must still be in use.
  engine.StepFrames(10, 0.1F);
  EXPECT_TRUE(instance->IsStatusEnabled());
  // The second request is refused and does not restart the delay. The release comes after 10 + 11
  // steps, or 2.1 s; a restarted delay would run until 3 s and fail the check below.
  instance->ReleaseToGlobalPool(2.0F, false);
  EXPECT_TRUE(log->Contains("[ERR] [Coin_001] Requested to release to pool multiple times"));
  engine.StepFrames(11, 0.1F);
  EXPECT_EQ(instance->ComponentStatus(), eComponentStatus::Inactive);
  EXPECT_TRUE(pool.HasInstance(instance));
}

TEST_F(PoolTest, DelayedReleaseIsCancelledWithItsObject)
{
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 1, 0}});
  Coin* instance = Take(pool, "Coins");
  instance->ReleaseToGlobalPool(0.5F, false);
  // Deactivating the object cancels the pending release. After a full second, twice the delay, the
  // instance is still marked as enabled and is not in the queue, so whoever deactivates it has to
  // release it again.
  instance->gameObject().SetActive(false);
  engine.StepFrames(10, 0.1F);
  EXPECT_TRUE(instance->IsStatusEnabled());
  EXPECT_FALSE(pool.HasInstance(instance));
}

TEST_F(PoolTest, ReleasingAnIdleInstanceIsRefusedSoItCannotBeQueuedTwice)
{
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 1, 0}});
  Coin* instance = Take(pool, "Coins");
  instance->ReleaseToGlobalPool(0.0F, false);
  log->Clear();
  // The instance checks its own status first and reports the refusal itself, before the pool's own
  // check is needed.
  instance->ReleaseToGlobalPool(0.0F, false);
  EXPECT_TRUE(log->Contains("[ERR] Requested release for [Coin_001] but status is 'Inactive'"));
  EXPECT_TRUE(log->Contains("[WARN] [Coin_001] Instance Coin_001 already released?!?!"));
  // Skips the instance's check to show that the pool has its own.
  pool.ReleaseInstance(instance, false);  // straight to the pool: refused after its error
  EXPECT_TRUE(log->Contains("[ERR] The instance Coin_001 is already released in Coins!"));
  EXPECT_EQ(pool.FindPool("Coins")->InstancesQueue.Size(), 1U);
  // The first request takes the single queued entry and the second must create a new instance. If
  // it had been queued twice, two holders would share one object.
  EXPECT_NE(Take(pool, "Coins"), nullptr);
  EXPECT_NE(Take(pool, "Coins"), instance);
}

struct ConfigCase
{
  const char* name;
  int32_t size;
  int32_t max;
  int created;
  // How often the configuration message is expected in the log.
  int configErrors;
};

// The fixture already derives from Test, so the parameter comes in through the interface class;
// TestWithParam would bring in a second Test base.
class PoolConfigTest : public PoolTest, public ::testing::WithParamInterface<ConfigCase>
{
};

TEST_P(PoolConfigTest, ReportsConfigurationFaultsOnceAtStart)
{
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, GetParam().size, GetParam().max}});
  // With size 5 and maximum 2, creation stops at two.
  EXPECT_EQ(pool.FindPool("Coins")->NumInstancesCreated, GetParam().created);
  EXPECT_EQ(log->Count(fmt::format("pool configuration incorrect for [Coins]. Num Instances: {0}. Max: {1}",
                                   GetParam().size, GetParam().max)),
            GetParam().configErrors);
}

// The message count of 3 in the first case equals the shortfall, 5 - 2. A maximum of 0 is no
// fault, and a size of 0 gives a registered pool with an empty queue.
INSTANTIATE_TEST_SUITE_P(Configs, PoolConfigTest,
                         ::testing::Values(ConfigCase{"SizeAboveMax", 5, 2, 2, 3}, ConfigCase{"Unlimited", 4, 0, 4, 0},
                                           ConfigCase{"SizeZero", 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<ConfigCase>& _i) { return std::string(_i.param.name); });

TEST_F(PoolTest, DuplicatePoolNamesRegisterOnlyTheFirst)
{
  // Carries the same PoolName as the first prefab. Pools are told apart by that name alone, so a
  // different category doesn't help and Splat stays without a sub-category.
  Platform::Prefab other = MakeCoinPrefab("coins/Other", "Coins");
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 1, 0}, {ePoolCategory::Splat, &other, 1, 0}});
  EXPECT_TRUE(log->Contains("[ERR] The pool Coins for Other is already registered with Coin!"));
  EXPECT_EQ(pool.GetNumberSubCategoriesOf(ePoolCategory::Splat), 0);
  EXPECT_EQ(pool.GetOriginalTemplate("Coins"), &coin);
}

TEST_F(PoolTest, CategoryRequestsDrawSubCategoriesEvenlyAndRejectBadIndices)
{
  GlobalPool& pool = MakePool(
      {{ePoolCategory::Coin, &coin, 1, 0}, {ePoolCategory::Coin, &gold, 1, 0}, {ePoolCategory::Coin, &silver, 1, 0}});
  ASSERT_EQ(pool.GetNumberSubCategoriesOf(ePoolCategory::Coin), 3);
  EXPECT_EQ(pool.GetSubCategoryName(ePoolCategory::Coin, 1), "Gold");
  Platform::Random::InitState(7);
  // Keeps information and warning lines from 3000 rounds out of the recorder.
  DebugUtils::GlobalMinLogLevel = DebugUtils::eLogLevel::Error;
  std::map<std::string, int> draws;
  for (int i = 0; i < 3000; ++i)
  {
    // Index -1 asks for a random sub-category; 0 and above pick one in the order of configuration,
    // so 1 is Gold.
    Coin* instance = pool.TryGetInstance<Coin>(ePoolCategory::Coin, Platform::Vector3(0.0F),
                                               Platform::IdentityRotation(), nullptr, -1);
    ASSERT_NE(instance, nullptr);
    ++draws[instance->PoolName];
    // Given back in each round, so the one instance of each pool is enough and no pool grows.
    instance->ReleaseToGlobalPool(0.0F, false);
  }
  for (const auto& [name, count] : draws)
  {
    // The standard deviation is sqrt(3000 x 1/3 x 2/3), about 26, so 120 leaves ample room while
    // still catching a skewed draw.
    EXPECT_NEAR(count, 1000, 120) << name;
  }
  // Three sub-categories have the indices 0 to 2, so 3 is the first one refused.
  EXPECT_EQ(
      pool.TryGetInstance<Coin>(ePoolCategory::Coin, Platform::Vector3(0.0F), Platform::IdentityRotation(), nullptr, 3),
      nullptr);
  EXPECT_TRUE(log->Contains("[ERR] Not enough sub-categories (requested 3/3)"));
  // A valid category without a configured pool is treated like an unknown name, and its number of
  // sub-categories is 0.
  EXPECT_EQ(pool.TryGetInstance<Coin>(ePoolCategory::CannonBall, Platform::Vector3(0.0F), Platform::IdentityRotation(),
                                      nullptr, -1),
            nullptr);
  EXPECT_TRUE(log->Contains("[ERR] Pool CannonBall is not recognised!"));
  EXPECT_EQ(pool.GetNumberSubCategoriesOf(ePoolCategory::CannonBall), 0);
}

TEST_F(PoolTest, RequestBeforeStartIsReportedAndServed)
{
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 1, 0}}, false);
  // The early request is reported as an error but still yields an instance, so callers can't take
  // null as the sign of a pool that has not started.
  EXPECT_NE(Take(pool, "Coins"), nullptr);
  EXPECT_TRUE(log->Contains("[ERR] New Pool Instance requested but the game is not active yet!"));
}

TEST_F(PoolTest, UnknownPoolNameYieldsNone)
{
  GlobalPool& pool = MakePool({});
  EXPECT_EQ(Take(pool, "Nope"), nullptr);
  EXPECT_TRUE(log->Contains("[ERR] Pool Nope is not recognised!"));
  // Looking up the prefab of an unknown pool gives null as well.
  EXPECT_EQ(pool.GetOriginalPrefab<Coin>("Nope"), nullptr);
}

TEST_F(PoolTest, RequestByTemplateMakesAPoolOnTheSpot)
{
  GlobalPool& pool = MakePool({});
  // No pool is configured, so the request by prefab creates one, named after the prefab's PoolName
  // and filed under Default. The same request by name would have yielded null.
  Coin* instance = pool.TryGetInstance<Coin>(loose, Platform::Vector3(0.0F), Platform::IdentityRotation(), nullptr);
  ASSERT_NE(instance, nullptr);
  EXPECT_TRUE(log->Contains("[WARN] Pool Loose is not recognised (Object: Loose)!"));
  EXPECT_TRUE(log->Contains("[INFO] Creating new Pool from Loose with name Loose"));
  EXPECT_EQ(instance->GetName(), "Loose_001");
  EXPECT_NE(pool.GetOriginalPrefab<Coin>("Loose"), nullptr);
  EXPECT_EQ(pool.FindPool("Loose")->PoolCategory, ePoolCategory::Default);
  instance->ReleaseToGlobalPool(0.0F, false);
  // Returns the released instance, which shows that the second request finds the pool made by the
  // first and doesn't create another.
  EXPECT_EQ(pool.TryGetInstance<Coin>(loose, Platform::Vector3(0.0F), Platform::IdentityRotation(), nullptr), instance);
}

// Shares a base class with Coin but is not related otherwise, so casting a Coin to it fails.
class Splat : public Morvel::SimplePoolableComponent
{
};

TEST_F(PoolTest, WrongTypeGoesBackToItsPoolAndTheRequestYieldsNone)
{
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 1, 0}});
  EXPECT_EQ(pool.TryGetInstance<Splat>("Coins", Platform::Vector3(0.0F), Platform::IdentityRotation(), nullptr),
            nullptr);
  EXPECT_TRUE(log->Contains("[ERR] The ClaimedInstance (from [Coins] is null when casted to Splat"));
  // The instance had left the queue before its type was checked. It must go back, or each mistaken
  // request would cost the pool one instance.
  EXPECT_EQ(pool.FindPool("Coins")->InstancesQueue.Size(), 1U);
}

TEST_F(PoolTest, ReleaseToAnUnknownPoolRunsTheHooksAndMayDestroy)
{
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 1, 0}});
  Coin* instance = Take(pool, "Coins");
  Hook* hook = instance->gameObject().GetComponentInChildren<Hook>();
  // Cuts the link to the pool: the release looks up the current name and finds nothing.
  instance->PoolName = "Renamed";
  Platform::Ref<Coin> ref(instance);
  // The second argument allows the object to be destroyed when no pool can take it back.
  instance->ReleaseToGlobalPool(0.0F, true);
  EXPECT_TRUE(log->Contains("Pool Renamed that identifies for the instance Coin_001"));
  // Read before the next step, while the hook still exists; the object goes away during that step.
  EXPECT_EQ(hook->released, 1);
  engine.StepFrame(0.1F);
  EXPECT_FALSE(ref);
  // The instance no longer counts as handed out, although it did not return to a queue.
  EXPECT_EQ(pool.NumActiveInstances(), 0);
}

TEST_F(PoolTest, SceneObjectStartsEnabledAndNeedsRegisteringBeforeRelease)
{
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 1, 0}});
  // Placed directly, not taken from the pool, so the pool has no record of it even though PoolName
  // matches.
  Coin* placed = Platform::GameObject::Create("Placed")->AddComponent<Coin>();
  placed->PoolName = "Coins";
  engine.StepFrame(0.1F);
  EXPECT_TRUE(placed->IsStatusEnabled());
  placed->ReleaseToGlobalPool(0.0F, false);
  EXPECT_TRUE(log->Contains("[ERR] Instance [Placed] not registered as active!"));

  Coin* other = Platform::GameObject::Create("Other")->AddComponent<Coin>();
  other->PoolName = "Coins";
  engine.StepFrame(0.1F);
  log->Clear();
  // Enters the object among the handed-out instances. From then on its release is accepted and it
  // can be handed out like the pool's own.
  pool.RegisterExternalInstance(other);
  other->ReleaseToGlobalPool(0.0F, false);
  EXPECT_FALSE(log->Contains("[ERR]"));
  EXPECT_TRUE(pool.HasInstance(other));
}

TEST_F(PoolTest, DeactivationTakesBackEveryHandedOutInstance)
{
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 2, 0}});
  Coin* a = Take(pool, "Coins");
  Coin* b = Take(pool, "Coins");
  // Called directly, so the pool object still exists and its queue can be inspected.
  pool.OnDeactivated();
  EXPECT_FALSE(pool.IsPoolActive());
  EXPECT_TRUE(pool.HasInstance(a));
  EXPECT_TRUE(pool.HasInstance(b));
  EXPECT_EQ(pool.NumActiveInstances(), 0);
}

TEST_F(PoolTest, ReleaserVolumeGivesBackPoolablesAndDestroysTheRest)
{
  GlobalPool& pool = MakePool({{ePoolCategory::Coin, &coin, 1, 0}});
  auto* releaser = Platform::GameObject::Create("Drain")->AddComponent<Morvel::GlobalPoolReleaser>();
  releaser->SetDestroyIfNotPoolable(true);
  Coin* instance = Take(pool, "Coins");
  // A poolable object returns to its pool even though destroying is switched on; that switch
  // concerns objects without a poolable component.
  releaser->HandleContact(&instance->gameObject(), &instance->gameObject());
  EXPECT_TRUE(pool.HasInstance(instance));
  Platform::GameObject* rock = Platform::GameObject::Create("Rock");
  Platform::Ref<Platform::GameObject> rockRef(rock);
  releaser->HandleContact(rock, rock);
  // A missing first object is tolerated, here with a rock that the call before has already
  // condemned.
  releaser->HandleContact(nullptr, rock);
  engine.StepFrame(0.1F);
  EXPECT_FALSE(rockRef);
}

TEST_F(PoolTest, SelfDestroyingEffectLivesAsLongAsItsLongestSystem)
{
  Platform::Prefab effect("fx/Sparks",
                          [](Platform::GameObject& _root)
                          {
                            // Each system lasts its duration plus its longest start lifetime: 0.5
                            // + 0.5 = 1, 1 + 3 = 4 and 1 + 1 = 2. The range counts with its upper
                            // end, so the whole effect lives for 4 seconds.
                            const std::vector<std::pair<float, Platform::MinMaxCurve>> systems = {
                                {0.5F, Platform::MinMaxCurve::Of(0.5F)},
                                {1.0F, Platform::MinMaxCurve::Between(1.0F, 3.0F)},
                                {1.0F, Platform::MinMaxCurve::Of(1.0F)}};
                            for (const auto& [duration, lifetime] : systems)
                            {
                              auto* child = Platform::GameObject::Create("ps", &_root.transform());
                              auto* system = child->AddComponent<Platform::ParticleSystem>();
                              system->main().duration = duration;
                              system->main().startLifetime = lifetime;
                            }
                          });
  Platform::GameObject* anchor = Platform::GameObject::Create("Anchor");
  anchor->transform().SetPosition({0.0F, 5.0F, 0.0F});
  // The copy takes its position from the parent passed in.
  Platform::GameObject* copy = Morvel::ParticlesHelpers::Instantiate(effect, true, &anchor->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position(), Platform::Vector3(0.0F, 5.0F, 0.0F));
  Platform::Ref<Platform::GameObject> ref(copy);
  engine.StepFrame(0.1F);
  EXPECT_FLOAT_EQ(copy->GetComponent<Morvel::SelfDestroyingParticles>()->GetTotalDuration(), 4.0F);
  EXPECT_TRUE(log->Contains("[INFO] Instantiating self destroying particles for " + copy->GetName() + ": 4"));
  // With the step above this makes 39 steps, or 3.9 s, just short of the 4 s. Three more reach 4.2
  // s, and the copy must be gone.
  engine.StepFrames(38, 0.1F);
  EXPECT_TRUE(ref);
  engine.StepFrames(3, 0.1F);
  EXPECT_FALSE(ref);

  // A null parent is reported even when no self-destruction is asked for.
  Morvel::ParticlesHelpers::Instantiate(effect, false, nullptr);
  EXPECT_TRUE(log->Contains("[ERR] [ParticlesHelpers]: parent cannot be null!"));
}

TEST_F(PoolTest, CurveStartLifetimeIsReportedAsUnsupported)
{
  Platform::GameObject* object = Platform::GameObject::Create("fx");
  auto* system = object->AddComponent<Platform::ParticleSystem>();
  system->main().duration = 1.0F;
  system->main().startLifetime.mode = Platform::MinMaxCurve::Mode::Curve;
  // A curve adds nothing to the total, so just the duration of 1 second remains, along with a log
  // line.
  EXPECT_FLOAT_EQ(Morvel::SelfDestroyingParticles::TotalDurationOf(*system), 1.0F);
  EXPECT_TRUE(log->Contains("Curve not properly supported"));
}
}  // namespace
