/*
 * The constructor prepares the folder, clears the static state and creates the engine. From there
 * Settings() builds a configuration, Place() puts the back ends and managers into the engine, and
 * Boot() also steps the frames that start them. The getters go through the singletons or the
 * engine, so they need Place() first and their references end with Restart(). Static state is
 * reset only while no engine exists. Events() takes its results from the database file, not from
 * the services.
 */
#pragma once
// A fresh run of the game's services: an empty data folder of its own, a headless engine
// (manual clock at 2026-01-01 00:00 UTC, a Thursday; local time = UTC), the boot managers
// and services on their real local back ends, every log line recorded. Restart() is the
// next run of the game on the same data folder.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "core/SingletonCoroutineExecutor.h"
#include "core/SingletonTimeManager.h"
#include "data/DataFolder.h"
#include "data/IAnalyticsEvents.h"
#include "data/SingletonGamePlayerSave.h"
#include "flow/SingletonFlowManager.h"
#include "flow/SingletonPopupManager.h"
#include "game/GameBoot.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/sdk/EventQueue.h"
#include "platform/sdk/LocalAppBackend.h"
#include "platform/sdk/LocalMobileServices.h"
#include "platform/sdk/ServicesDatabase.h"
#include "platform/ui/UISystem.h"
#include "race/SingletonGameSettings.h"
#include "services/SingletonEasyMobileInitialiser.h"
#include "services/SingletonFirebaseInitialiser.h"
#include "services/SingletonServiceAds.h"
#include "services/SingletonServiceAnalytics_Game.h"
#include "services/SingletonServiceCrashlytics.h"
#include "services/SingletonServiceEngineAnalytics.h"
#include "services/SingletonServiceNotifications_Game.h"
#include "services/SingletonServiceRemoteSettings_Game.h"
#include "services/SingletonServicesInitialiser.h"
#include "services/ToSHelpers.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace TestSupport
{
class ServicesFixture : public ::testing::Test
{
 protected:
  using Region = Platform::IMobileServicesSdk::eRegion;
  struct Event
  {
    std::string name;
    // ordered_json keeps the members in the order they were written, where plain json sorts them
    // by key.
    nlohmann::ordered_json params;
  };

  ServicesFixture()
  {
    // The process id separates test programs running at the same time, the counter separates the
    // fixtures inside one program. A folder left behind by an earlier process with the same id is
    // cleared below.
    static int counter = 0;
    m_dir = std::filesystem::temp_directory_path() /
            ("cannonhill-services-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    // Set before any engine exists, so that paths resolved through DataFolder land in the same
    // folder that Settings() hands to the services.
    DataFolder::SetOverride(m_dir.string());
    setenv("TZ", "UTC0", 1);
    // Makes the C library read TZ again, as it may already hold another zone.
    tzset();
    ResetStatics();
    NewEngine();
  }
  ~ServicesFixture() override
  {
    // The engine goes first, while the singletons and the folder override its objects may use are
    // still in place. The folder is deleted last.
    m_engine.reset();
    ResetStatics();
    DataFolder::SetOverride(std::nullopt);
    std::filesystem::remove_all(m_dir);
  }

  static void ResetStatics()
  {
    using namespace Morvel;
    // Statics outlive the engine within one process, so without this a Restart() would start from
    // the previous run's singletons. A singleton added to Place() belongs here too. The save is
    // listed by its base, the type Privacy() and Progress() ask for, though Place() adds
    // SingletonGamePlayerSave.
    ScopedStaticState<Singleton<PlayerSave>, SingletonGameSettings, SingletonCoroutineExecutor, SingletonTimeManager,
                      SingletonFlowManager, SingletonServicesInitialiser, SingletonFirebaseInitialiser,
                      SingletonEasyMobileInitialiser, SingletonServiceAds, SingletonServiceAnalytics_Game,
                      SingletonServiceCrashlytics, SingletonServiceEngineAnalytics, SingletonServiceRemoteSettings_Game,
                      SingletonServiceNotifications_Game>::Reset();
    SingletonGameSettings::CAR_MODELINFO.clear();
    IAnalyticsEvents::SetService(nullptr);
    ToSHelpers::ResetForTests();
    Platform::CrashReporter::ResetForTests();
    Platform::Screen::SetReservedBottom(0);
  }

  void NewEngine()
  {
    // The new engine is built before the assignment drops an old one. Callers have already emptied
    // m_engine, so two never exist together.
    m_engine = std::make_unique<Platform::Engine>();
    Platform::UISystem::Of(*m_engine);
  }

  Morvel::ServicesSettings Settings(Region _region = Region::NotInEEA) const
  {
    Morvel::ServicesSettings settings;
    settings.SetDataFolder(m_dir.string());
    settings.mobile.region = _region;
    // Three frames fit well inside Boot()'s default ten, yet leave time for a test to step fewer
    // and see the state before the answer. Ten frames are about 0.17 s, shorter than the 0.5 s
    // load latency below.
    settings.mobile.regionCheckFrames = 3;
    settings.mobile.ads.loadLatencySeconds = 0.5;
    settings.mobile.ads.fillRate = 1.0F;
    settings.mobile.ads.rewardedSeconds = 2.0F;
    settings.mobile.ads.interstitialSeconds = 1.0F;
    // A path with no program behind it keeps test runs from showing desktop notifications.
    settings.mobile.notifierProgram = "/nonexistent/notify-send";
    settings.backend.installCrashHandler = false;
    settings.backend.dataPageUrl = "https://cannonhill.example/privacy";
    return settings;
  }

  // The boot scene's managers that the services read, then the services on their back
  // ends, as the game's boot scene places them; no frame has run yet.
  void Place(const Morvel::ServicesSettings& _settings)
  {
    Morvel::GameBoot::AddBackends(*m_engine, _settings);
    Platform::Scene& boot = m_engine->Scenes().CreateScene("Bootstrap");
    boot.CreateGameObject("CoroutineExecutor").AddComponent<Morvel::SingletonCoroutineExecutor>();
    boot.CreateGameObject("TimeManager").AddComponent<Morvel::SingletonTimeManager>();
    boot.CreateGameObject("PlayerSave").AddComponent<Morvel::SingletonGamePlayerSave>();
    boot.CreateGameObject("GameSettings").AddComponent<Morvel::SingletonGameSettings>();
    boot.CreateGameObject("FlowManager").AddComponent<Morvel::SingletonFlowManager>();
    Morvel::GameBoot::AddServices(boot, _settings.reCheckRegionIfNotInEEA);
  }
  // Boots the services and runs the frames of their start-up (region answer included).
  void Boot(const Morvel::ServicesSettings& _settings, int _frames = 10)
  {
    Place(_settings);
    Frames(_frames);
  }
  void Boot(Region _region = Region::NotInEEA, int _frames = 10) { Boot(Settings(_region), _frames); }

  // The next run of the game on the same data folder.
  void Restart()
  {
    // The engine quits while its objects still exist, then goes. References taken from the getters
    // are dead afterwards. Files in m_dir stay, and m_log keeps the earlier run's lines, so a
    // later Contains() can match those as well.
    m_engine->Quit();
    m_engine.reset();
    ResetStatics();
    NewEngine();
  }

  void Frames(int _count, float _seconds = 1.0F / 60.0F) { m_engine->StepFrames(_count, _seconds); }
  // The cast cuts off a part frame, and the extra one makes sure the mark is passed: 0.5 s gives
  // 30 + 1 = 31 frames.
  void Seconds(float _seconds) { Frames(static_cast<int>(_seconds * 60.0F) + 1); }
  // The reference cast throws std::bad_cast if the engine runs on another clock.
  Platform::ManualClock& Clock() { return dynamic_cast<Platform::ManualClock&>(m_engine->Clock()); }

  template <class T>
  static T& Get()
  {
    // Needs Place() to have run: the expectation reports the missing type by name but does not end
    // the test.
    T* found = Morvel::Singleton<T>::TryGet();
    EXPECT_NE(found, nullptr) << TypeNames::SimpleNameOf<T>();
    return *found;
  }
  Morvel::SingletonServicesInitialiser& Initialiser() { return Get<Morvel::SingletonServicesInitialiser>(); }
  Morvel::SingletonServiceAds& Ads() { return Get<Morvel::SingletonServiceAds>(); }
  Morvel::SingletonServiceAnalytics_Game& Analytics() { return Get<Morvel::SingletonServiceAnalytics_Game>(); }
  Morvel::DSPrivacy& Privacy() { return *Get<Morvel::PlayerSave>().Get<Morvel::DSPrivacy>(); }
  Morvel::DSGameProgress& Progress() { return *Get<Morvel::PlayerSave>().Get<Morvel::DSGameProgress>(); }
  Platform::LocalMobileServices& Mobile() { return *m_engine->GetSystem<Platform::LocalMobileServices>(); }
  Platform::LocalAppBackend& Backend() { return *m_engine->GetSystem<Platform::LocalAppBackend>(); }

  // What the terms and privacy screens do when the player answers.
  void AgreeTerms(int _version = 1)
  {
    Morvel::DSPrivacy& privacy = Privacy();
    privacy.SetTermsAgreed(_version);
    using C = Morvel::DSPrivacy::eConsentStatus;
    // Only choices still at Default become Yes. After SetTargetedAds(false), for example, targeted
    // ads stay refused while analytics and crash reports are granted.
    bool changed = false;
    if (privacy.AnalyticsAgreed() == C::Default)
    {
      privacy.SetAnalyticsAgreed(true);
      changed = true;
    }
    if (privacy.TargetedAdsAgreed() == C::Default)
    {
      privacy.SetTargetedAdsAgreed(true);
      changed = true;
    }
    if (privacy.CrashReportAgreed() == C::Default)
    {
      privacy.SetCrashReportAgreed(true);
      changed = true;
    }
    if (changed)
    {
      privacy.Save();
    }
    // Last, so that the initialiser finds the terms and the consents already in the record.
    Initialiser().ConsentUpdated();
  }
  void SetTargetedAds(bool _on)
  {
    Privacy().SetTargetedAdsAgreed(_on);
    Privacy().Save();
    Initialiser().ConsentUpdated();
  }

  // The queued analytics events, oldest first.
  std::vector<Event> Events() const
  {
    // Opened anew on each call, so the result is a snapshot: events queued later need another
    // call.
    Platform::ServicesDatabase db;
    std::string error;
    EXPECT_TRUE(db.Open(Platform::ServicesDatabase::PathIn(m_dir.string()), error)) << error;
    std::vector<Event> events;
    for (const auto& event : Platform::EventQueue::ReadOldest(db, 100000))
    {
      events.push_back({event.name, nlohmann::ordered_json::parse(event.params)});
    }
    return events;
  }
  std::vector<Event> EventsNamed(const std::string& _name) const
  {
    std::vector<Event> named;
    // The temporary vector lives until the loop ends and belongs to this loop alone, so its events
    // can be moved out.
    for (Event& event : Events())
    {
      if (event.name == _name)
      {
        named.push_back(std::move(event));
      }
    }
    return named;
  }

  std::filesystem::path m_dir;
  std::unique_ptr<Platform::Engine> m_engine;
  // Constructed before the constructor's body runs and destroyed after the destructor's, so it
  // records the first engine's start and the last one's end.
  ScopedLogRecorder m_log;
};
}  // namespace TestSupport
