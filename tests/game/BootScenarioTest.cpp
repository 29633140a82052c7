// The game's start as a player gets it: the boot scene from the scene table, its
// persistent managers, the first level the flow loads, and every scene of the table
// loaded in turn the way the flow moves between them (single mode, asynchronously,
// made active). Headless, with the save kept in memory.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/GlobalPool.h"
#include "core/SingletonConsoleLogger.h"
#include "core/SingletonTimeManager.h"
#include "data/MemoryFileSystem.h"
#include "data/PlayerSave.h"
#include "flow/SingletonFlowManager.h"
#include "flow/SingletonPopupManager.h"
#include "flow/SingletonSceneLoader.h"
#include "flow/UI_PopupBackground.h"
#include "game/GameBoot.h"
#include "game/scenes/MenuScenes.h"
#include "game/scenes/SceneTable.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "race/SingletonGameManager.h"
#include "race/SingletonGameSettings.h"
#include "services/SingletonServiceAds.h"
#include "services/SingletonServicesInitialiser.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace
{
using namespace Morvel;
using Status = SingletonSceneLoader::eSceneStatus;

constexpr float FRAME = 1.0F / 60.0F;

class BootScenario : public ::testing::Test
{
 protected:
  BootScenario() { SceneTable::RegisterAll(engine.Scenes(), {.SaveFileSystem = &files}); }
  ~BootScenario() override
  {
    if (owned)
    {
      owned->Quit();
      owned.reset();  // before the signals are reset: the scenes' listeners leave first
    }
  }

  SingletonSceneLoader& Boot()
  {
    engine.Scenes().LoadScene("Bootstrap");
    engine.StepFrame(FRAME);
    SingletonSceneLoader* loader = SingletonSceneLoader::Get(false);
    EXPECT_NE(loader, nullptr);
    if (SingletonConsoleLogger* console = SingletonConsoleLogger::Get(false))
    {
      console->SetEnabled(false);  // the lines are read from the recorder
    }
    return *loader;
  }
  void Seconds(float _seconds) { engine.StepFrames(static_cast<int>(_seconds / FRAME + 0.5F), FRAME); }

  std::vector<std::string> Faults()
  {
    std::vector<std::string> faults;
    for (const auto& line : log->Lines())
    {
      if (line.entry == "Error" || line.entry == "Warning" || line.entry == "Exception")
      {
        faults.push_back(line.text);
      }
    }
    return faults;
  }

  TestSupport::ScopedStaticState<> state;
  TestSupport::ScopedLogRecorder log;
  MemoryFileSystem files;
  std::unique_ptr<Platform::Engine> owned = std::make_unique<Platform::Engine>();
  Platform::Engine& engine = *owned;
};

TEST_F(BootScenario, TheTableConfiguresEveryScene)
{
  std::vector<eScenes> configured;
  for (const SceneTable::Entry& entry : SceneTable::Entries())
  {
    configured.push_back(entry.Scene);
    EXPECT_TRUE(engine.Scenes().IsRegistered(entry.Name)) << entry.Name;
    EXPECT_EQ(SceneName(entry.Scene), entry.Name);
  }
  std::vector<eScenes> expected;
  for (int value = 1; value <= 11; ++value)
  {
    if (value != 4)
    {
      expected.push_back(static_cast<eScenes>(value));
    }
  }
  EXPECT_EQ(configured, expected);
}

TEST_F(BootScenario, TheBootSceneBringsThePersistentManagersAndThenTheFirstLevel)
{
  SingletonSceneLoader& loader = Boot();
  Platform::Scene& persistent = engine.Scenes().PersistentScene();
  for (const Platform::Component* manager : std::vector<const Platform::Component*>{
           &loader, SingletonFlowManager::Get(false), Singleton<PlayerSave>::Get(false),
           SingletonGameSettings::Get(false), GlobalPool::Get(false), SingletonTimeManager::Get(false),
           SingletonPopupManager::Get(false)})
  {
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&manager->gameObject().scene(), &persistent) << manager->GetName();
  }
  EXPECT_TRUE(Singleton<PlayerSave>::Get(false)->IsLoaded());
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Bootstrap), Status::Loaded);
  // The background is on screen in the first frame, before any other scene has loaded.
  ASSERT_TRUE(SingletonPopupManager::Exists());
  const Popup* background = SingletonPopupManager::Get(false)->GetCurrentPopup();
  ASSERT_NE(dynamic_cast<const UI_PopupBackground*>(background), nullptr);
  EXPECT_EQ(background->GetStatus(), Popup::eStatus::Shown);
  EXPECT_EQ(&background->gameObject().scene(), &persistent);
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Level01), Status::NotLoaded);

  Seconds(0.5F);
  EXPECT_EQ(loader.GetSceneStatus(eScenes::Level01), Status::Loaded);
  ASSERT_TRUE(SingletonGameManager::Exists());
  // The level uses the boot scene's pool and brings no second one.
  EXPECT_EQ(engine.FindObjectsOfType<GlobalPool>().size(), 1U);
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(BootScenario, EveryTableSceneLoadsInSingleModeAsTheFlowWouldAskForIt)
{
  SingletonSceneLoader& loader = Boot();
  Seconds(0.5F);
  for (const SceneTable::Entry& entry : SceneTable::Entries())
  {
    if (entry.Scene == eScenes::Bootstrap)
    {
      continue;
    }
    SCOPED_TRACE(entry.Name);
    log->Clear();
    bool done = false;
    loader.AddScene(
        entry.Scene, Platform::LoadSceneMode::Single, true, [&](eScenes, Platform::AsyncOperation&) { done = true; },
        true);
    for (int frame = 0; frame < 120 && !done; ++frame)
    {
      engine.StepFrame(FRAME);
    }
    ASSERT_TRUE(done);
    Seconds(0.25F);
    EXPECT_EQ(engine.Scenes().GetActiveScene()->name(), entry.Name);
    EXPECT_EQ(engine.Scenes().sceneCount(), 1);
    EXPECT_EQ(loader.ScenesLoaded(), std::set<eScenes>{entry.Scene});
    EXPECT_NE(Platform::Camera::main(), nullptr);
    EXPECT_EQ(Faults(), std::vector<std::string>{});
    // The managers of the boot scene are still there after every change.
    EXPECT_TRUE(Singleton<PlayerSave>::Exists());
    EXPECT_TRUE(SingletonFlowManager::Exists());
    const Popup* background = SingletonPopupManager::Get(false)->GetCurrentPopup();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetStatus(), Popup::eStatus::Shown);
  }
}

TEST_F(BootScenario, TheGarageShowsTheSelectedCarOnItsStand)
{
  SingletonSceneLoader& loader = Boot();
  Seconds(0.5F);  // the flow's first level first
  loader.AddScene(eScenes::Inventory, Platform::LoadSceneMode::Single, true, {}, true);
  Seconds(0.5F);
  const Platform::GameObject* stand = engine.FindGameObject(MenuScenes::CAR_STAND);
  ASSERT_NE(stand, nullptr);
  ASSERT_EQ(stand->transform().childCount(), 1);
  const float before = stand->transform().eulerAngles().y;
  Seconds(0.5F);
  EXPECT_NE(stand->transform().eulerAngles().y, before);  // it turns
}
// The play run's boot: the same boot scene joined by the outside services on their
// local back ends. Every manager is there once, and the services outlive a scene change.
TEST_F(BootScenario, ThePlayRunBootsTheServicesOnTheBootSceneWithEachManagerOnce)
{
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("cannonhill-boot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  ServicesSettings settings;
  settings.SetDataFolder(folder.string());
  settings.backend.installCrashHandler = false;
  settings.mobile.notifierProgram = "/nonexistent/notify-send";
  GameBoot::AddBackends(engine, settings);
  SceneTable::RegisterAll(engine.Scenes(), {.SaveFileSystem = &files, .Services = true});
  engine.Scenes().LoadScene("Bootstrap");
  engine.StepFrame(FRAME);
  if (SingletonConsoleLogger* console = SingletonConsoleLogger::Get(false))
  {
    console->SetEnabled(false);
  }
  Seconds(0.5F);
  EXPECT_EQ(log->Count("already existing!"), 0);
  EXPECT_EQ(engine.FindObjectsOfType<SingletonTimeManager>().size(), 1U);
  EXPECT_EQ(engine.FindObjectsOfType<PlayerSave>().size(), 1U);
  ASSERT_TRUE(SingletonServicesInitialiser::Exists());
  EXPECT_TRUE(SingletonServiceAds::Exists());
  // A first start with the region unknown asks for the terms.
  EXPECT_EQ(SingletonSceneLoader::Get(false)->GetSceneStatus(eScenes::TOS), Status::Loaded);

  SingletonSceneLoader::Get(false)->AddScene(eScenes::Store, Platform::LoadSceneMode::Single, true, {}, true);
  Seconds(0.5F);
  EXPECT_EQ(engine.Scenes().GetActiveScene()->name(), "Store");
  EXPECT_TRUE(SingletonServicesInitialiser::Exists());
  EXPECT_TRUE(SingletonServiceAds::Exists());
  engine.Quit();
  owned.reset();
  std::filesystem::remove_all(folder);
}
}  // namespace
