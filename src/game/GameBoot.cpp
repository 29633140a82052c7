/*
 * Prepares the services' settings, puts the two back ends into the engine, registers the scenes
 * and loads the one named Bootstrap. Both Boot overloads meet in the second; the first only
 * ignores SIGPIPE and resolves the settings before it. AddServices fills a scene it is given with
 * the service components and takes the region flag as a parameter, the same flag that Boot places
 * in the scene table's boot settings.
 */
#include "game/GameBoot.h"

#include <csignal>
#include <memory>

#include "data/DataFolder.h"
#include "game/scenes/SceneTable.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/LocalAppBackend.h"
#include "platform/sdk/LocalMobileServices.h"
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

// Hands the same pointer back so that it can wrap an AddComponent call and the caller can still
// reach the component's fields. The pointer must not be null.
template <class T>
T* Persistent(T* _manager)
{
  _manager->SetInstantiationType(Instantiation::Persistent);
  return _manager;
}
}  // namespace

// Later layers win: first the file, or the built-in defaults when the read yields nothing, then
// the command line's region, then the values set here whatever the file says.
ServicesSettings GameBoot::LoadSettings(const LaunchOptions& _options)
{
  std::vector<std::string> faults;
  std::optional<ServicesSettings> read = ServicesSettings::Read(ServicesSettings::RESOURCE_PATH, faults);
  // Faults are printed whether or not the settings were accepted; only an empty result means that
  // the file was refused.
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
    // A name that RegionFromName does not know leaves the region from the file or the defaults in
    // place.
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
  Boot(_engine, LoadSettings(_options), nullptr);
}

void GameBoot::Boot(Platform::Engine& _engine, const ServicesSettings& _settings, IFileSystem* _saveFileSystem)
{
  // The order matters: the back ends are in the engine before the scene whose objects use them is
  // loaded, and the scenes are registered before one is asked for by name.
  AddBackends(_engine, _settings);
  SceneTable::BootSettings boot;
  boot.SaveFileSystem = _saveFileSystem;
  boot.Services = true;
  boot.ReCheckRegionIfNotInEEA = _settings.reCheckRegionIfNotInEEA;
  SceneTable::RegisterAll(_engine.Scenes(), boot);
  _engine.Scenes().LoadScene("Bootstrap");
}

void GameBoot::AddBackends(Platform::Engine& _engine, const ServicesSettings& _settings)
{
  _engine.AddSystem(std::make_unique<Platform::LocalMobileServices>(_settings.mobile));
  _engine.AddSystem(std::make_unique<Platform::LocalAppBackend>(_settings.backend));
}

void GameBoot::AddServices(Platform::Scene& _scene, bool _reCheckRegionIfNotInEEA)
{
  Platform::GameObject& backend = _scene.CreateGameObject(APP_BACKEND_OBJECT);
  Persistent(backend.AddComponent<SingletonFirebaseInitialiser>());
  Persistent(backend.AddComponent<SingletonServiceRemoteSettings_Game>());
  Persistent(backend.AddComponent<SingletonServiceAnalytics_Game>());
  Persistent(backend.AddComponent<SingletonServiceCrashlytics>());
  Persistent(backend.AddComponent<SingletonServiceEngineAnalytics>());

  Platform::GameObject& mobile = _scene.CreateGameObject(MOBILE_SERVICES_OBJECT);
  Persistent(mobile.AddComponent<SingletonEasyMobileInitialiser>());
  Persistent(mobile.AddComponent<SingletonServiceAds>());
  Persistent(mobile.AddComponent<SingletonServiceNotifications_Game>());

  Platform::GameObject& start = _scene.CreateGameObject(INITIALISER_OBJECT);
  auto* initialiser = Persistent(start.AddComponent<SingletonServicesInitialiser>());
  // Written once AddComponent has returned, so code running inside that call would still see the
  // field's earlier value. The start-up sequence runs later, in the scene's start steps.
  initialiser->m_reCheckEEAIfNotInEEARegion = _reCheckRegionIfNotInEEA;
}
}  // namespace Morvel
