#include "game/GameBoot.h"

#include <csignal>
#include <memory>

#include "core/SingletonConsoleLogger.h"
#include "core/SingletonCoroutineExecutor.h"
#include "core/SingletonTimeManager.h"
#include "data/DataFolder.h"
#include "data/SingletonGamePlayerSave.h"
#include "flow/SingletonFlowManager.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/LocalAppBackend.h"
#include "platform/sdk/LocalMobileServices.h"
#include "race/SingletonGameSettings.h"
#include "services/ServicesSettings.h"
#include "services/SingletonEasyMobileInitialiser.h"
#include "services/SingletonFirebaseInitialiser.h"
#include "services/SingletonServiceAds.h"
#include "services/SingletonServiceAnalytics_Game.h"
#include "services/SingletonServiceCrashlytics.h"
#include "services/SingletonServiceEngineAnalytics.h"
#include "services/SingletonServiceNotifications_Game.h"
#include "services/SingletonServiceRemoteSettings_Game.h"
#include "services/SingletonServicesInitialiser.h"

namespace Morvel
{
namespace
{
#if defined(__SANITIZE_ADDRESS__)
constexpr bool UNDER_SANITIZER = true;  // the sanitizer reports crashes itself
#else
constexpr bool UNDER_SANITIZER = false;
#endif

// The flow manager's start-up part for the services: start them and pass the allowed
// advert kinds (the player is VIP: no banner, no interstitial).
class ServicesStart final : public Platform::Component
{
 public:
  void Start() override
  {
    if (auto* initialiser = GetComponent<SingletonServicesInitialiser>())
    {
      initialiser->Init();
    }
    if (SingletonServiceAds::Exists())
    {
      SingletonServiceAds::Get(false)->SetAllowedAds(false, false, true);
    }
  }
};

}  // namespace

ServicesSettings GameBoot::LoadSettings(const LaunchOptions& _options)
{
  std::vector<std::string> faults;
  std::optional<ServicesSettings> read = ServicesSettings::Read(ServicesSettings::RESOURCE_PATH, faults);
  for (const std::string& fault : faults)
  {
    Platform::Console::Error(fault);
  }
  if (!read)
  {
    Platform::Console::Error("The services' settings were refused; the services run on their built-in settings");
  }
  ServicesSettings settings = read.value_or(ServicesSettings{});
  if (_options.region)
  {
    settings.mobile.region = ServicesSettings::RegionFromName(*_options.region).value_or(settings.mobile.region);
  }
  settings.SetDataFolder(DataFolder::Path());
  settings.backend.appVersion = Platform::Application::version();
  settings.backend.installCrashHandler = !UNDER_SANITIZER;
  return settings;
}

void GameBoot::Boot(Platform::Engine& _engine, const LaunchOptions& _options)
{
  // A collector that closes early must not end the game with SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  Platform::GameObject* logger = Platform::GameObject::Create("Console Logger");
  _engine.MarkPersistent(*logger);
  logger->AddComponent<SingletonConsoleLogger>();
  BootWith(_engine, LoadSettings(_options));
}

void GameBoot::BootWith(Platform::Engine& _engine, const ServicesSettings& _settings)
{
  const ServicesSettings& settings = _settings;
  _engine.AddSystem(std::make_unique<Platform::LocalMobileServices>(settings.mobile));
  _engine.AddSystem(std::make_unique<Platform::LocalAppBackend>(settings.backend));

  Platform::GameObject* boot = Platform::GameObject::Create(OBJECT_NAME);
  _engine.MarkPersistent(*boot);
  boot->AddComponent<SingletonCoroutineExecutor>();
  boot->AddComponent<SingletonTimeManager>();
  boot->AddComponent<SingletonGameSettings>();
  boot->AddComponent<SingletonGamePlayerSave>();
  boot->AddComponent<SingletonFlowManager>();

  Platform::GameObject* backend = Platform::GameObject::Create(APP_BACKEND_OBJECT, &boot->transform());
  backend->AddComponent<SingletonFirebaseInitialiser>();
  backend->AddComponent<SingletonServiceRemoteSettings_Game>();
  backend->AddComponent<SingletonServiceAnalytics_Game>();
  backend->AddComponent<SingletonServiceCrashlytics>();
  backend->AddComponent<SingletonServiceEngineAnalytics>();

  Platform::GameObject* mobile = Platform::GameObject::Create(MOBILE_SERVICES_OBJECT, &boot->transform());
  mobile->AddComponent<SingletonEasyMobileInitialiser>();
  mobile->AddComponent<SingletonServiceAds>();
  mobile->AddComponent<SingletonServiceNotifications_Game>();

  auto* initialiser = boot->AddComponent<SingletonServicesInitialiser>();
  initialiser->m_reCheckEEAIfNotInEEARegion = settings.reCheckRegionIfNotInEEA;
  boot->AddComponent<ServicesStart>();
}
}  // namespace Morvel
