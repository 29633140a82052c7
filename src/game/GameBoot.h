#pragma once
// GameBoot: the boot scene's persistent managers for a play run: logging, routines, time,
// game settings, the save owner (it loads the save when it wakes), the flow manager and
// the outside services on their two SDK back ends (LocalMobileServices and
// LocalAppBackend, which keep their files in the player's data folder). One frame later
// the start step runs the services' start-up sequence, as the flow manager does when it
// starts.

#include "game/LaunchOptions.h"
#include "platform/runtime/Engine.h"
#include "services/ServicesSettings.h"

namespace Morvel
{
class GameBoot
{
 public:
  static constexpr const char* OBJECT_NAME = "Bootstrap";
  static constexpr const char* APP_BACKEND_OBJECT = "App Backend Services";
  static constexpr const char* MOBILE_SERVICES_OBJECT = "Mobile Services";

  static void Boot(Platform::Engine& _engine, const LaunchOptions& _options);
  // The services' settings file with the command line's overrides and the data folder.
  static ServicesSettings LoadSettings(const LaunchOptions& _options);
  // The same boot with given settings and without the console logger (tests).
  static void BootWith(Platform::Engine& _engine, const ServicesSettings& _settings);
};
}  // namespace Morvel
