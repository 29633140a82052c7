// The scene loader on a small table of engine scenes: the boot scene that holds the
// loader, two levels and the garage; one engine scene ("Stray") that the table does not
// know. Scenes are built by the engine over frames of a manual clock, as the game builds
// them.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/SingletonSceneLoader.h"
#include "platform/runtime/Runtime.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace
{
using Morvel::eScenes;
using Morvel::SingletonSceneLoader;
using Status = SingletonSceneLoader::eSceneStatus;
using Platform::LoadSceneMode;

// Fixed step of the manual clock. It turns frame counts into seconds, so 30 frames are half a
// second and the start-up delay of 0.2 s is about 12 frames.
constexpr float FRAME = 1.0F / 60.0F;

// Switches for the variants of the boot scene. With everything false the loader starts with four
// scenes in its table and loads nothing by itself.
struct Table
{
  // Marks Level01 to be loaded by the loader during start-up, without a call to AddScene().
  bool level01AtStart = false;
  // Sets m_bootstrapPendingUnload, which makes the boot scene go away when start-up loading is
  // over.
  bool unloadBootstrap = false;
  // Adds Level02 a second time, but with the engine scene "Level01", so that a test can tell from
  // the name which entry was kept.
  bool duplicateLevel02 = false;
};

// Gives each test its own engine, log recorder and static state. A test calls Boot() first, with
// the table it wants, and then moves time on with Frames().
class SceneLoaderTest : public ::testing::Test
{
 protected:
  // Registers the engine scenes, loads the boot scene and runs its first frame (the
  // loader's start step).
  SingletonSceneLoader& Boot(Table _table = {})
  {
    Platform::SceneManager& scenes = engine.Scenes();
    // An asynchronous load spreads over three frames. This leaves frames in which a scene is still
    // being built, and the waits of 10 frames or more in the tests are long enough for it to
    // finish.
    scenes.SetAsyncLoadFrames(3);
    // The engine keeps this builder and runs it when the scene is loaded, so it captures the table
    // by value.
    scenes.RegisterScene("Bootstrap",
                         [_table](Platform::Scene& _scene)
                         {
                           auto* loader = _scene.CreateGameObject("SceneLoader").AddComponent<SingletonSceneLoader>();
                           // Persistent moves the loader out of the boot scene, so it outlives the
                           // unloading of "Bootstrap".
                           loader->SetInstantiationType(Morvel::Instantiation::Persistent);
                           loader->m_bootstrapPendingUnload = _table.unloadBootstrap;
                           loader->AddSceneData(eScenes::Bootstrap, "Bootstrap");
                           loader->AddSceneData(eScenes::Level01, "Level01", _table.level01AtStart);
                           loader->AddSceneData(eScenes::Level02, "Level02");
                           if (_table.duplicateLevel02)
                           {
                             loader->AddSceneData(eScenes::Level02, "Level01");
                           }
                           loader->AddSceneData(eScenes::Inventory, "Inventory");
                         });
    // "Stray" is registered with the engine here but has no AddSceneData() call above. That is
    // what makes it unknown to the loader.
    for (const char* name : {"Level01", "Level02", "Inventory", "Stray"})
    {
      scenes.RegisterScene(name,
                           [name](Platform::Scene& _scene) { _scene.CreateGameObject(std::string(name) + "Root"); });
    }
    // Comes after the registrations, because the loader may ask for a start-up scene by name once
    // it runs.
    scenes.LoadScene("Bootstrap");
    engine.StepFrame(FRAME);
    // Dereferenced without a check: the loader has to exist once the first frame has run.
    return *SingletonSceneLoader::Get(false);
  }

  void Frames(int _count) { engine.StepFrames(_count, FRAME); }

  // Walks the engine's own scene list, so it also finds two copies under one name, which a lookup
  // by name would not show.
  int EngineScenesNamed(const std::string& _name)
  {
    int count = 0;
    for (int index = 0; index < engine.Scenes().sceneCount(); ++index)
    {
      count += engine.Scenes().GetSceneAt(index)->name() == _name ? 1 : 0;
    }
    return count;
  }

  // Members are destroyed in reverse order. The engine goes first, while the log recorder and the
  // static state are still there for whatever its objects do on the way out.
  TestSupport::ScopedStaticState<> state;
  TestSupport::ScopedLogRecorder log;
  Platform::Engine engine;
};

// Remembers what a signal of scene identifiers said, in order.
struct SceneSignalLog
{
  std::vector<eScenes> heard;
  void Hear(const eScenes& _scene) { heard.push_back(_scene); }
};

// The boot scene was loaded by the engine and not through AddScene(), so the loader has to find it
// when it starts. This must happen without a warning or an error.
TEST_F(SceneLoaderTest, TheBootSceneIsRecordedAsLoadedWhenTheLoaderStarts)
{
  SingletonSceneLoader& loader = Boot();
  EXPECT_TRUE(log->Contains("[INFO] [SingletonSceneLoader]: FillPreExistingScenes"));
  EXPECT_TRUE(log->Contains("Bootstrap - Loaded"));
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Bootstrap), Status::Loaded);
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Level01), Status::NotLoaded);
  EXPECT_TRUE(loader.LoadingScenes().empty());
  EXPECT_EQ(log->Count("[WARN]"), 0);
  EXPECT_EQ(log->Count("[ERR]"), 0);
  // The loader survives scene changes.
  EXPECT_EQ(&loader.gameObject().scene(), &engine.Scenes().PersistentScene());
}

// The time scale is 0 throughout the wait, so a delay counted in game time would never end. The
// load must begin after 0.2 real seconds all the same.
TEST_F(SceneLoaderTest, StartUpScenesWaitForRealSecondsAlsoWhenGameTimeStands)
{
  Platform::Time::SetTimeScale(0.0F);
  // Read before Boot(), so the measured time includes the boot frame.
  const double start = engine.RealtimeSinceStartup();
  SingletonSceneLoader& loader = Boot({.level01AtStart = true});
  // A negative value means not asked yet. The loop stops at the first frame whose log shows the
  // request, or after 60 frames.
  double askedAt = -1.0;
  for (int frame = 0; frame < 60 && askedAt < 0.0; ++frame)
  {
    Frames(1);
    if (log->Contains("Adding Scene: Level01"))
    {
      askedAt = engine.RealtimeSinceStartup() - start;
    }
  }
  Platform::Time::SetTimeScale(1.0F);
  ASSERT_GE(askedAt, 0.0) << "the start-up load never began";
  // The delay is a sum of frame steps, so a millionth of a second is allowed for rounding. With
  // the two frames of slack below, the accepted range is 0.2 s to about 0.233 s.
  EXPECT_GE(askedAt, 0.2 - 1e-6);
  EXPECT_LE(askedAt, 0.2 + 2 * FRAME);
  EXPECT_TRUE(loader.InitialLoadingDelayComplete());
  // The request has just been made, so the three frames of building still have to pass.
  Frames(10);
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Level01), Status::Loaded);
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Bootstrap), Status::Loaded);  // loaded beside it
}

// Checks the moment of the callback and not just the end result. When it runs, the new scene must
// be loaded and active, and the two others must already be recorded as unloaded.
TEST_F(SceneLoaderTest, AnAsyncSingleLoadCallsBackOnceTheSceneIsLoadedAndActiveAndTheOthersAreGone)
{
  SingletonSceneLoader& loader = Boot({.level01AtStart = true});
  // Half a second covers the start-up delay of 0.2 s and the three frames that Level01 takes to
  // build.
  Frames(30);
  ASSERT_EQ(loader.GetSceneStatus(eScenes::Level01), Status::Loaded);
  SceneSignalLog unloaded;
  // Registered after start-up, so the list holds just the unloads that the single load causes.
  loader.SignalSceneUnloaded.Register(
      Morvel::SignalDelegate<eScenes>::FromFunction("unloaded", [&](const eScenes& _s) { unloaded.Hear(_s); }));

  // Filled inside the callback. Reading the same facts after the loop would also pass if the
  // callback came too early.
  struct Seen
  {
    int calls = 0;
    bool listedLoaded = false;
    bool active = false;
    bool othersRecordedUnloaded = false;
    std::vector<eScenes> unloadedSoFar;
  } seen;
  std::vector<Status> statusWhileLoading;
  // The first true asks for an asynchronous load and the last one makes the scene active once it
  // is loaded.
  const Status asked = loader.AddScene(
      eScenes::Level02, LoadSceneMode::Single, true,
      [&](eScenes _scene, Platform::AsyncOperation& _operation)
      {
        ++seen.calls;
        const Platform::Scene* active = engine.Scenes().GetActiveScene();
        seen.listedLoaded =
            _scene == eScenes::Level02 && _operation.isDone() && engine.Scenes().GetSceneByName("Level02")->isLoaded();
        seen.active = active != nullptr && active->name() == "Level02";
        seen.othersRecordedUnloaded = loader.GetSceneStatus(eScenes::Bootstrap) == Status::NotLoaded &&
                                      loader.GetSceneStatus(eScenes::Level01) == Status::NotLoaded;
        seen.unloadedSoFar = unloaded.heard;
      },
      true);
  EXPECT_EQ(asked, Status::Loading);
  // Ends with the frame that brings the callback. If it never comes, the loop gives up after 30
  // frames and the assertion below fails.
  for (int frame = 0; frame < 30 && seen.calls == 0; ++frame)
  {
    const Platform::Scene* listed = engine.Scenes().GetSceneByName("Level02");
    // Takes a sample only while the engine itself has not finished the scene, so the samples hold
    // no status from after the load.
    if (listed == nullptr || !listed->isLoaded())
    {
      statusWhileLoading.push_back(loader.GetSceneStatus(eScenes::Level02));
    }
    Frames(1);
  }
  ASSERT_EQ(seen.calls, 1);
  EXPECT_TRUE(seen.listedLoaded);
  EXPECT_TRUE(seen.active);
  EXPECT_TRUE(seen.othersRecordedUnloaded);
  // Sorted because the order in which the two old scenes go is not part of what is tested.
  std::sort(seen.unloadedSoFar.begin(), seen.unloadedSoFar.end());
  EXPECT_EQ(seen.unloadedSoFar, (std::vector<eScenes>{eScenes::Bootstrap, eScenes::Level01}));
  // While the engine was still building it the scene read as not loaded, never as loaded.
  ASSERT_GE(statusWhileLoading.size(), 2U);
  // all_of is true for an empty list. The size check before it makes sure that there were samples
  // to judge.
  EXPECT_TRUE(std::all_of(statusWhileLoading.begin(), statusWhileLoading.end(),
                          [](Status _s) { return _s == Status::NotLoaded; }));
  EXPECT_TRUE(log->Contains("AsyncLoad Scene Level02 [Level02] Progress: "));
  EXPECT_TRUE(log->Contains("AsyncLoad Scene Level02 [Level02] Complete: 1"));
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Level02), Status::Loaded);
  EXPECT_EQ(log->Count("[ERR]"), 0);
  // A few more frames show that the callback is not repeated.
  Frames(5);
  EXPECT_EQ(seen.calls, 1);
}

// Tries the loader's entry points with Store, an identifier the table lacks. They must log the
// same error and leave the engine's scenes alone.
TEST_F(SceneLoaderTest, ScenesOutsideTheTableAreReportedAndRefused)
{
  SingletonSceneLoader& loader = Boot();
  const std::string error = "[ERR] [SingletonSceneLoader]: Scene 'Store' not registered!";
  struct Case
  {
    const char* what;
    // Hides the different ways of refusing: AddScene and ReloadScene return NotLoaded, UnloadScene
    // false, GetSceneStatus ERROR and GetScene a null pointer.
    std::function<bool()> refused;
  };
  const Case cases[] = {
      {"AddScene", [&] { return loader.AddScene(eScenes::Store, LoadSceneMode::Additive, true) == Status::NotLoaded; }},
      {"AddScene at once",
       [&] { return loader.AddScene(eScenes::Store, LoadSceneMode::Single, false) == Status::NotLoaded; }},
      {"UnloadScene", [&] { return !loader.UnloadScene(eScenes::Store); }},
      {"GetSceneStatus", [&] { return loader.GetSceneStatus(eScenes::Store) == Status::ERROR; }},
      {"GetScene", [&] { return loader.GetScene(eScenes::Store) == nullptr; }},
      {"ReloadScene",
       [&] { return loader.ReloadScene(eScenes::Store, LoadSceneMode::Single, true) == Status::NotLoaded; }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // Without this, the error of an earlier row would satisfy the check of a later one.
    log->Clear();
    EXPECT_TRUE(c.refused());
    EXPECT_TRUE(log->Contains(error));
    // Longer than the three frames of a load, so a load started by mistake would show up. The one
    // scene counted is "Bootstrap".
    Frames(5);
    EXPECT_EQ(engine.Scenes().sceneCount(), 1);
  }
  log->Clear();
  // Stands outside the table because its message ends in "unknown" and it returns nothing that is
  // checked here.
  loader.RegisterForSceneUnloadingSignal(eScenes::Store, Morvel::SignalDelegate<eScenes>::FromFunction("x", {}));
  EXPECT_TRUE(log->Contains("[ERR] [SingletonSceneLoader]: Scene 'Store' unknown"));
}

// Loads and unloads "Stray" directly in the engine. The loader hears of both and complains, but
// its records and its own loaded signal must stay untouched.
TEST_F(SceneLoaderTest, AnEngineSceneOutsideTheTableChangesNoRecord)
{
  SingletonSceneLoader& loader = Boot();
  SceneSignalLog loaded;
  loader.SignalSceneLoaded.Register(
      Morvel::SignalDelegate<eScenes>::FromFunction("loaded", [&](const eScenes& _s) { loaded.Hear(_s); }));
  // A copy of the set, so that it can be compared with the loader's set after the load and unload.
  const std::set<eScenes> before = loader.ScenesLoaded();
  engine.Scenes().LoadScene("Stray", LoadSceneMode::Additive);
  Frames(1);
  EXPECT_TRUE(log->Contains("[WARN] [SingletonSceneLoader]: Scene 'Stray' not recognised"));
  EXPECT_TRUE(
      log->Contains("[ERR] [SingletonSceneLoader]: The scene 'Stray' has been loaded with mode [Additive], but it is "
                    "not recognised!"));
  engine.Scenes().UnloadSceneAsync("Stray");
  Frames(1);
  EXPECT_TRUE(
      log->Contains("[ERR] [SingletonSceneLoader]: The scene 'Stray' has been unloaded, but it is not recognised!"));
  EXPECT_EQ(loader.ScenesLoaded(), before);
  EXPECT_TRUE(loader.LoadingScenes().empty());
  EXPECT_TRUE(loaded.heard.empty());
}

// Asks twice for the same scene while the first load is running. The second request returns
// Loading like the first, but logs errors and has no other effect.
TEST_F(SceneLoaderTest, ASecondRequestForASceneThatIsLoadingIsReportedAndStartsNoSecondLoad)
{
  SingletonSceneLoader& loader = Boot();
  int callbacks = 0;
  // Both requests pass this callback. The final count of 1 shows that the callback of the refused
  // request is dropped and not run along with the first.
  const auto count = [&](eScenes, Platform::AsyncOperation&) { ++callbacks; };
  EXPECT_EQ(loader.AddScene(eScenes::Level01, LoadSceneMode::Additive, true, count), Status::Loading);
  // One frame of the three, so the scene is still being built when the second request arrives.
  Frames(1);
  log->Clear();
  EXPECT_EQ(loader.AddScene(eScenes::Level01, LoadSceneMode::Additive, true, count), Status::Loading);
  EXPECT_TRUE(log->Contains("[ERR] [SingletonSceneLoader]: The scene 'Level01' is already loading"));
  EXPECT_TRUE(log->Contains("[ERR] [SingletonSceneLoader]: Already Loading [Level01]"));
  Frames(20);
  EXPECT_EQ(EngineScenesNamed("Level01"), 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(log->Count("OnSceneManagerSceneLoaded 'Level01'"), 1);
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Level01), Status::Loaded);
}

// Registers once and then loads and unloads Level01 twice. The listener must be used up by the
// first unload.
TEST_F(SceneLoaderTest, AnUnloadingListenerHearsTheNextUnloadOnly)
{
  SingletonSceneLoader& loader = Boot();
  SceneSignalLog unloading;
  const auto listener =
      Morvel::SignalDelegate<eScenes>::FromFunction("unloading", [&](const eScenes& _s) { unloading.Hear(_s); });
  loader.RegisterForSceneUnloadingSignal(eScenes::Level01, listener);
  for (int round = 0; round < 2; ++round)
  {
    SCOPED_TRACE(round);
    loader.AddScene(eScenes::Level01, LoadSceneMode::Additive, true);
    // Enough for the three frames of loading. The next round can start only from a scene that is
    // really loaded, hence the assertion.
    Frames(10);
    ASSERT_EQ(loader.GetSceneStatus(eScenes::Level01), Status::Loaded);
    // This callback belongs to a single UnloadScene() call and must come in both rounds, unlike
    // the listener registered once before the loop.
    bool unloadedCallback = false;
    EXPECT_TRUE(
        loader.UnloadScene(eScenes::Level01, [&](eScenes, Platform::AsyncOperation&) { unloadedCallback = true; }));
    Frames(10);
    EXPECT_TRUE(unloadedCallback);
    EXPECT_EQ(loader.GetSceneStatus(eScenes::Level01), Status::NotLoaded);
  }
  // One entry after two unloads: the second round added nothing.
  EXPECT_EQ(unloading.heard, (std::vector<eScenes>{eScenes::Level01}));
  EXPECT_TRUE(log->Contains("AsyncUnload Scene Level01 [Level01] Complete: 1"));
}

// Changes scenes in the engine without asking the loader, so that its record and the engine
// disagree. The loader must report each mismatch and end up with the right status.
TEST_F(SceneLoaderTest, BookkeepingThatDisagreesWithTheEngineIsReportedAndCorrected)
{
  SingletonSceneLoader& loader = Boot();
  // Loaded behind the loader's back: recorded anyway, with a warning.
  engine.Scenes().LoadScene("Level02", LoadSceneMode::Additive);
  // Gives the engine a frame to load the scene, so that the loader can record it.
  Frames(1);
  EXPECT_TRUE(log->Contains("[WARN] [SingletonSceneLoader]: The scene 'Level02' was not loading"));
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Level02), Status::Loaded);
  // Asking to unload what is not loaded is refused.
  log->Clear();
  // Inventory is in the table, so this is a different refusal from that for an unknown scene: the
  // identifier is known, but there is nothing to unload.
  EXPECT_FALSE(loader.UnloadScene(eScenes::Inventory));
  EXPECT_TRUE(log->Contains("The scene 'Inventory' is not loaded, so it can't be unloaded!"));
  // A second copy loaded by the engine: the record says loaded twice, and stays loaded.
  log->Clear();
  engine.Scenes().LoadScene("Level02", LoadSceneMode::Additive);
  Frames(1);
  EXPECT_TRUE(log->Contains("[ERR] [SingletonSceneLoader]: The scene 'Level02' was already recorded as loaded"));
  // Two copies exist but there is one record. The first unload removes the record, and the second
  // finds none and logs the message checked below.
  for (int copy = 0; copy < 2; ++copy)
  {
    engine.Scenes().UnloadSceneAsync("Level02");
    Frames(1);
  }
  EXPECT_TRUE(log->Contains("The scene 'Level02' has been unloaded, but it was not registered as loaded"));
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Level02), Status::NotLoaded);
}

// With both switches on, the boot scene has to stay until Level01 is in and then go, leaving the
// loader behind.
TEST_F(SceneLoaderTest, TheBootSceneGoesOnceStartUpLoadingIsOver)
{
  SingletonSceneLoader& loader = Boot({.level01AtStart = true, .unloadBootstrap = true});
  // 30 frames leave room for the delay of about 12, the build of Level01 and the unload that
  // follows.
  Frames(30);
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Level01), Status::Loaded);
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Bootstrap), Status::NotLoaded);
  // The flag is cleared once the unload has been handled.
  EXPECT_FALSE(loader.m_bootstrapPendingUnload);
  EXPECT_EQ(EngineScenesNamed("Bootstrap"), 0);
  EXPECT_EQ(SingletonSceneLoader::Get(false), &loader);  // persistent: still here
}

// A reload takes the scene away and builds it again. Level01 was the active scene before, so the
// new copy must become active without the call asking for it.
TEST_F(SceneLoaderTest, AReloadBuildsTheSceneAgainAndKeepsItActive)
{
  SingletonSceneLoader& loader = Boot();
  // Passes an empty callback just to reach the last argument, which makes the scene active.
  loader.AddScene(eScenes::Level01, LoadSceneMode::Additive, true, {}, true);
  Frames(10);
  const Platform::Scene* first = engine.Scenes().GetSceneByName("Level01");
  ASSERT_EQ(engine.Scenes().GetActiveScene(), first);
  int reloaded = 0;
  EXPECT_EQ(loader.ReloadScene(eScenes::Level01, LoadSceneMode::Additive, true,
                               [&](eScenes, Platform::AsyncOperation&) { ++reloaded; }),
            Status::Loading);
  Frames(20);
  EXPECT_EQ(reloaded, 1);
  // Looked up again, because first points to the scene that the reload has unloaded. That pointer
  // is not used from here on.
  const Platform::Scene* second = engine.Scenes().GetSceneByName("Level01");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(engine.Scenes().GetActiveScene(), second);
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Level01), Status::Loaded);
  EXPECT_EQ(log->Count("[ERR]"), 0);
}

// A repeated identifier is an error in the table, but it must not disturb the entry already there.
TEST_F(SceneLoaderTest, ATableWithAnIdentifierTwiceKeepsTheFirstEntry)
{
  SingletonSceneLoader& loader = Boot({.duplicateLevel02 = true});
  EXPECT_TRUE(log->Contains("[ERR] [SingletonSceneLoader]: Scene 'Level02' already added"));
  ASSERT_NE(loader.GetScene(eScenes::Level02), nullptr);
  // The second entry names "Level01", so this name shows that the first one was kept.
  EXPECT_EQ(loader.GetScene(eScenes::Level02)->SceneName(), "Level02");
}
}  // namespace
