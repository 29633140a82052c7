#pragma once
// GameBoot: a play run's start. It installs the outside services' two SDK back ends
// (LocalMobileServices and LocalAppBackend, which keep their files in the player's data
// folder), registers the game's scenes and loads the boot scene, whose persistent
// managers (BootstrapScene) are joined by the services. One frame later the start step
// runs the services' start-up sequence, as the flow manager does when it starts.

#include "game/LaunchOptions.h"
#include "platform/runtime/Engine.h"
#include "services/ServicesSettings.h"

class IFileSystem;

namespace Morvel
{
class GameBoot
{
 public:
  static constexpr const char* OBJECT_NAME = "Bootstrap";
  static constexpr const char* APP_BACKEND_OBJECT = "App Backend Services";
  static constexpr const char* MOBILE_SERVICES_OBJECT = "Mobile Services";

  static void Boot(Platform::Engine& _engine, const LaunchOptions& _options);
  // The same on given settings; _saveFileSystem: where the save lives (none: the data folder).
  static void Boot(Platform::Engine& _engine, const ServicesSettings& _settings, IFileSystem* _saveFileSystem);
  static void InstallBackEnds(Platform::Engine& _engine, const ServicesSettings& _settings);
  // The services' objects on the boot scene, on a root of their own that survives scene changes.
  static void AddServices(Platform::Scene& _scene, const ServicesSettings& _settings);
  // The services' settings file with the command line's overrides and the data folder.
  static ServicesSettings LoadSettings(const LaunchOptions& _options);
  // The services with the managers they need, without the boot scene and its levels, on
  // given settings (tests).
  static void BootWith(Platform::Engine& _engine, const ServicesSettings& _settings);

 private:
  static void AddServiceObjects(Platform::GameObject& _boot, const ServicesSettings& _settings);
};
}  // namespace Morvel
