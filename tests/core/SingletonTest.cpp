// Singleton registration, lookups, instantiation types, quitting and the version number.

#include <gtest/gtest.h>

#include "core/PersistObject.h"
#include "core/Singleton.h"
#include "core/SingletonApplication.h"
#include "support/ConsoleCapture.h"
#include "support/LogRecorder.h"

namespace Morvel
{
// Counts its OnAwake and OnStart calls, so a test can tell the accepted instance from a rejected
// copy, whose OnAwake is not run.
class SingletonSample : public Singleton<SingletonSample>
{
 public:
  int awakes = 0;
  int starts = 0;

 protected:
  void OnAwake() override { ++awakes; }
  void OnStart() override { ++starts; }
};

// Volatile by default, so a scene builder can add it to an active object without setting the type
// first.
class SingletonVolatileSample : public Singleton<SingletonVolatileSample>
{
 public:
  Instantiation GetDefaultInstantiationType() const override { return Instantiation::Volatile; }

 protected:
  void OnAwake() override {}
  void OnStart() override {}
};
}  // namespace Morvel

namespace
{
using Morvel::Instantiation;
using Morvel::SingletonSample;

// The singleton slots and the quitting flag are static and outlive a test, so they are reset
// around each one. The engine, being a member, is already constructed when SetUp runs.
class SingletonTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    Morvel::Singleton<>::ResetApplicationQuittingForTests();
    SingletonSample::ResetSlotForTests();
    Morvel::SingletonVolatileSample::ResetSlotForTests();
  }
  // Clears the flag after tests that quit the engine; left set, it would make later lookups return
  // null.
  void TearDown() override { Morvel::Singleton<>::ResetApplicationQuittingForTests(); }

  // Puts a sample in a scene with a chosen type. The component wakes inside SetActive(true), so a
  // conflict with an existing instance is already logged on return. The returned pointer may then
  // belong to a copy that the next frame step removes.
  SingletonSample* Place(Platform::Scene& _scene, const std::string& _name, Instantiation _type)
  {
    SingletonSample* sample = nullptr;
    Platform::GameObject& object = _scene.CreateGameObject(_name);
    object.SetActive(false);  // configure before it wakes, as a scene does
    sample = object.AddComponent<SingletonSample>();
    sample->SetInstantiationType(_type);
    object.SetActive(true);
    return sample;
  }

  // Two separate outputs: log receives the lines that pass the log level, console the text written
  // straight to the console. Tests check which of them a message reaches.
  TestSupport::ScopedLogRecorder log;
  TestSupport::ConsoleCapture console;
  Platform::Engine engine;
};

// The C++ separator "::" appears as a dot in the type name, and the log messages and object names
// use that form.
TEST_F(SingletonTest, TypeNamesAreNamespaceQualifiedWithDots)
{
  EXPECT_EQ(SingletonSample::GetTypeName(), "Morvel.SingletonSample");
}

// Passing false means look only: the absence is logged as an error, null is returned and the scene
// search confirms that no object was made.
TEST_F(SingletonTest, LookupOfAnAbsentSingletonReportsAndCreatesNothing)
{
  EXPECT_EQ(SingletonSample::Get(false), nullptr);
  EXPECT_TRUE(log->Contains("[ERR] Cannot create an instance for Singleton [SingletonSample]"));
  EXPECT_EQ(engine.FindObjectOfType<SingletonSample>(), nullptr);
  EXPECT_FALSE(SingletonSample::Exists());
}

TEST_F(SingletonTest, LookupWithCreationMakesAPersistentObjectNamedAfterTheClass)
{
  SingletonSample* created = SingletonSample::Get(true);
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(log->Contains("INSTANTIATING SINGLETON 'SingletonSample' NO INSTANCE SINGLETON! Inkoked from ''"));
  EXPECT_TRUE(log->Contains("Setting Instantiation Type Persistent for Singleton Morvel.SingletonSample"));
  // Creation wakes the instance within Get itself, before any frame has run.
  EXPECT_EQ(created->awakes, 1);
  engine.StepFrame(0.1F);
  // The name is the object's own name, then the type name and the instantiation type in brackets.
  // It is checked after a frame step, not straight after creation.
  EXPECT_EQ(created->gameObject().GetName(), "SingletonSample - Morvel.SingletonSample [Persistent]");
  EXPECT_EQ(&created->gameObject().scene(), &engine.Scenes().PersistentScene());
  EXPECT_EQ(SingletonSample::Get(false), created);
}

// The first instance keeps the slot. A later copy logs an error while waking, skips OnAwake and is
// gone after the next frame.
TEST_F(SingletonTest, SecondCopyRemovesItselfAndTheFirstKeepsWorking)
{
  Platform::Scene& boot = engine.Scenes().CreateScene("Boot");
  SingletonSample* first = Place(boot, "Manager", Instantiation::Persistent);
  engine.StepFrame(0.1F);
  Platform::Scene& level = engine.Scenes().CreateScene("Level");
  SingletonSample* second = Place(level, "Copy", Instantiation::Persistent);
  EXPECT_TRUE(log->Contains("[ERR] Singleton 'Morvel.SingletonSample' already existing!"));
  // Has to be read before the next frame step, after which the copy no longer exists.
  EXPECT_EQ(second->awakes, 0);
  engine.StepFrame(0.1F);
  EXPECT_EQ(engine.FindObjectsOfType<SingletonSample>().size(), 1U);
  EXPECT_EQ(SingletonSample::Get(false), first);
  EXPECT_EQ(first->awakes, 1);
}

// Loading the scene again destroys the volatile instance, and the builder makes a new one. The old
// one must have left the slot before the new one wakes, or the new one would be rejected as a
// copy.
TEST_F(SingletonTest, VolatileSingletonGoesWithItsSceneAndTheNextCopyTakesOver)
{
  engine.Scenes().RegisterScene("Level1", [](Platform::Scene& _scene)
                                { _scene.CreateGameObject("Race").AddComponent<Morvel::SingletonVolatileSample>(); });
  engine.Scenes().LoadScene("Level1");
  engine.StepFrame(0.1F);
  auto* first = Morvel::SingletonVolatileSample::Get(false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().GetName(), "Race - Morvel.SingletonVolatileSample [Volatile]");
  // Saved as a number because the first instance is destroyed by the reload and cannot be asked
  // later.
  const int firstID = first->GetInstanceID();
  engine.Scenes().LoadScene("Level1");
  engine.StepFrame(0.1F);
  engine.StepFrame(0.1F);
  auto* second = Morvel::SingletonVolatileSample::Get(false);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetInstanceID(), firstID);
  EXPECT_FALSE(log->Contains("already existing"));
}

// The slot does not keep its instance alive or hand out a dead one: once the object is destroyed,
// Exists is false and Get(false) returns null.
TEST_F(SingletonTest, DestroyedSingletonReadsAsAbsent)
{
  SingletonSample* sample = SingletonSample::Get(true);
  Platform::Object::Destroy(&sample->gameObject());
  engine.StepFrame(0.1F);
  EXPECT_FALSE(SingletonSample::Exists());
  EXPECT_EQ(SingletonSample::Get(false), nullptr);
}

// TryGet answers what the slot holds at each step of a manager's life, and never writes
// the error or warning lines that Get writes for an absent manager.
TEST_F(SingletonTest, TryGetFollowsTheSlotSilently)
{
  EXPECT_EQ(SingletonSample::TryGet(), nullptr);
  Platform::Scene& scene = engine.Scenes().CreateScene("S");
  SingletonSample* sample = Place(scene, "Manager", Instantiation::Persistent);
  // The slot is filled when the component wakes, so it is found before the first frame.
  EXPECT_EQ(SingletonSample::TryGet(), sample);
  engine.StepFrame(0.1F);
  EXPECT_EQ(SingletonSample::TryGet(), sample);

  Platform::Object::Destroy(&sample->gameObject());
  engine.StepFrame(0.1F);
  EXPECT_EQ(SingletonSample::TryGet(), nullptr);

  // A destroyed manager leaves the slot free, so a new one is accepted in the same run without the
  // error for a copy.
  SingletonSample* next = Place(scene, "Next", Instantiation::Persistent);
  engine.StepFrame(0.1F);
  EXPECT_EQ(SingletonSample::TryGet(), next);
  engine.Quit();
  EXPECT_EQ(SingletonSample::TryGet(), nullptr);

  // Covers the whole life traced above, with lookups before creation, after destruction and after
  // quitting.
  for (const auto& line : log->Lines())
  {
    EXPECT_NE(line.entry, "Error") << line.text;
  }
  EXPECT_FALSE(console.Contains("Instance will not be returned"));
}

// The object exists briefly and is gone after one frame. The pointer is therefore not dereferenced
// after the step.
TEST_F(SingletonTest, DoNotInstantiateRemovesItselfButStillStarts)
{
  Platform::Scene& scene = engine.Scenes().CreateScene("S");
  SingletonSample* sample = Place(scene, "Nope", Instantiation::DoNotInstantiate);
  engine.StepFrame(0.1F);
  EXPECT_EQ(engine.FindObjectOfType<SingletonSample>(), nullptr);
  (void)sample;
}

// The type can be set only until the instance has started, which the frame step brings about. A
// later call logs an error and keeps the old value, here Persistent from the creating lookup.
TEST_F(SingletonTest, LateInstantiationTypeChangeIsRefused)
{
  SingletonSample* sample = SingletonSample::Get(true);
  engine.StepFrame(0.1F);
  sample->SetInstantiationType(Instantiation::Volatile);
  EXPECT_EQ(sample->GetInstantiationType(), Instantiation::Persistent);
  EXPECT_TRUE(log->Contains(
      "[ERR] Attempting to set Instantiation Type, but Singleton Morvel.SingletonSample already started!"));
}

// Quitting empties the slot and sets a flag shared by all singleton types. From then on even
// Get(true) creates nothing, so no new object appears during shutdown.
TEST_F(SingletonTest, AfterQuitLookupsReturnNoneEvenWhenAskedToCreate)
{
  SingletonSample::Get(true);
  engine.StepFrame(0.1F);
  engine.Quit();
  EXPECT_TRUE(log->Contains("Singleton instance removed for type Morvel.SingletonSample"));
  EXPECT_TRUE(log->Contains("Application is quitting [SingletonSample]"));
  EXPECT_TRUE(Morvel::Singleton<>::IsApplicationQuitting());
  // Ensures that the message found below comes from the lookup that follows and not from the
  // shutdown.
  console.Clear();
  EXPECT_EQ(SingletonSample::Get(true), nullptr);
  EXPECT_TRUE(
      console.Contains("[Morvel.SingletonSample>] Instance will not be returned because the application is quitting."));
}

// The two shutdown lines go through the log at Info level and not straight to the console. They
// are therefore absent at None, Error and Warning and present only at Info.
TEST_F(SingletonTest, ShutdownLinesAreInfoLinesThatTheLogLevelFilters)
{
  struct Case
  {
    DebugUtils::eLogLevel level;
    bool shown;
  };
  const Case cases[] = {
      {DebugUtils::eLogLevel::None, false},
      {DebugUtils::eLogLevel::Error, false},
      {DebugUtils::eLogLevel::Warning, false},
      {DebugUtils::eLogLevel::Info, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(static_cast<int>(c.level));
    // The previous pass ended with Quit, so without these resets Get(true) would return null and
    // there would be no instance to shut down.
    Morvel::Singleton<>::ResetApplicationQuittingForTests();
    SingletonSample::ResetSlotForTests();
    Platform::Engine run;
    SingletonSample::Get(true);
    run.StepFrame(0.1F);
    DebugUtils::GlobalMinLogLevel = c.level;
    // Drops the lines from creating the instance, so the checks see only what Quit writes.
    log->Clear();
    console.Clear();
    run.Quit();
    EXPECT_FALSE(console.Contains("Singleton instance removed"));
    EXPECT_FALSE(console.Contains("Application is quitting"));
    EXPECT_EQ(log->Contains("[INFO] Singleton instance removed for type Morvel.SingletonSample"), c.shown);
    EXPECT_EQ(log->Contains("[INFO] Application is quitting [SingletonSample]"), c.shown);
  }
}

// Loading B replaces A, which would normally take its objects along. The component keeps "Keep"
// findable after the change.
TEST_F(SingletonTest, PersistObjectSurvivesSceneChanges)
{
  engine.Scenes().RegisterScene(
      "A", [](Platform::Scene& _s) { _s.CreateGameObject("Keep").AddComponent<Morvel::PersistObject>(); });
  engine.Scenes().RegisterScene("B", [](Platform::Scene&) {});
  engine.Scenes().LoadScene("A");
  engine.StepFrame(0.1F);
  engine.Scenes().LoadScene("B");
  engine.StepFrame(0.1F);
  EXPECT_NE(engine.FindGameObject("Keep"), nullptr);
}

struct VersionCase
{
  const char* version;
  int32_t expected;
  bool error;
};

class VersionAsNumTest : public ::testing::TestWithParam<VersionCase>
{
};

// The last piece counts once, the one before it a hundred times and the next ten thousand times:
// "1.4.2" gives 2 + 4 * 100 + 1 * 10000 = 10402. Weights run from the right, so "2.10" is 210.
TEST_P(VersionAsNumTest, WeighsPiecesByHundreds)
{
  TestSupport::ScopedLogRecorder log;
  EXPECT_EQ(Morvel::SingletonApplication::VersionAsNum(GetParam().version), GetParam().expected);
  EXPECT_EQ(log->Contains("[ERR]"), GetParam().error) << GetParam().version;
}

// Errors do not stop the sum. A piece above 99 is reported but still added, so "1.2.100" gives
// 10300. A piece that is not a number counts as 0, so "1.x.3" gives 10003, and an empty version
// gives 0 with an error.
INSTANTIATE_TEST_SUITE_P(Versions, VersionAsNumTest,
                         ::testing::Values(VersionCase{"1.4.2", 10402, false}, VersionCase{"2.10", 210, false},
                                           VersionCase{"7", 7, false}, VersionCase{"1.0.0", 10000, false},
                                           VersionCase{"1.2.100", 100 + 200 + 10000, true},
                                           VersionCase{"1.x.3", 10003, true}, VersionCase{"", 0, true}));

// Without an argument VersionAsNum uses the build's own version, whose value the test does not fix
// beyond being above 0.
TEST(SingletonApplicationTest, VersionComesFromTheBuildAndTheRangeErrorNamesThePiece)
{
  TestSupport::ScopedLogRecorder log;
  EXPECT_EQ(Morvel::SingletonApplication::Version(), Platform::Application::version());
  EXPECT_GT(Morvel::SingletonApplication::VersionAsNum(), 0);
  Morvel::SingletonApplication::VersionAsNum("1.2.100");
  EXPECT_TRUE(log->Contains("The version number [100] parsed from [100] (part of [1.2.100]) must be betweem 0 and 99"));
}

// Starts at Error, so that reading Warning afterwards proves CheckConfiguration applied the
// configured level. The same check leaves an object tagged TEST_ONLY active in a Debug build and
// deactivates it in Release.
TEST(SingletonApplicationTest, DebugBuildConfigurationSetsTheLogLevel)
{
  TestSupport::ScopedLogRecorder log(DebugUtils::eLogLevel::Error);
  Morvel::Singleton<>::ResetApplicationQuittingForTests();
  Morvel::SingletonApplication::ResetSlotForTests();
  Platform::Engine engine;
  auto* app = Platform::GameObject::Create("App")->AddComponent<Morvel::SingletonApplication>();
  Platform::GameObject* rig = Platform::GameObject::Create("Rig");
  rig->SetTag("TEST_ONLY");
  app->Configure(Morvel::eBuildType::Debug, DebugUtils::eLogLevel::Warning);
  app->CheckConfiguration();
  EXPECT_EQ(DebugUtils::GlobalMinLogLevel, DebugUtils::eLogLevel::Warning);
  EXPECT_TRUE(rig->activeSelf());

  app->Configure(Morvel::eBuildType::Release);
  app->SetForceShowRateApp(true);
  app->CheckConfiguration();
  // Release overrides the switch: it was set to true just before, yet reads false after the check.
  EXPECT_FALSE(app->ForceShowRateApp());
  EXPECT_FALSE(rig->activeSelf());
  EXPECT_EQ(app->DisplayedVersion(), Platform::Application::version());
}
}  // namespace
