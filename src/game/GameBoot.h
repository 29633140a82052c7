#pragma once
// GameBoot: the boot of a play run. It reads the services' settings (with the command
// line's region), adds their two SDK back ends to the engine as systems
// (LocalMobileServices and LocalAppBackend, which keep their files in the player's data
// folder) and loads the boot scene with the services: the scene places the service
// objects with AddServices beside its managers, and in its start steps their start-up
// sequence runs, as the flow manager does when it starts, with the advert kinds the VIP
// player is allowed.

#include "game/LaunchOptions.h"
#include "platform/runtime/Engine.h"
#include "services/ServicesSettings.h"

namespace Platform
{
class Scene;
}  // namespace Platform

class IFileSystem;

namespace Morvel
{
class GameBoot
{
 public:
  static constexpr const char* APP_BACKEND_OBJECT = "App Backend Services";
  static constexpr const char* MOBILE_SERVICES_OBJECT = "Mobile Services";
  static constexpr const char* INITIALISER_OBJECT = "Services Initialiser";

  static void Boot(Platform::Engine& _engine, const LaunchOptions& _options);
  // The same with given settings; _saveFileSystem holds the save (none: the data folder).
  static void Boot(Platform::Engine& _engine, const ServicesSettings& _settings, IFileSystem* _saveFileSystem);
  // The services' settings file with the command line's overrides and the data folder.
  static ServicesSettings LoadSettings(const LaunchOptions& _options);
  static void AddBackends(Platform::Engine& _engine, const ServicesSettings& _settings);
  // The service objects, in the boot scene beside the managers they read.
  static void AddServices(Platform::Scene& _scene, bool _reCheckRegionIfNotInEEA);
};
}  // namespace Morvel
