/*
 * Reads the physics tunables from a JSON resource on top of the built-in defaults, and returns
 * plain defaults when the file is absent, fails to load or holds a value of the wrong type.
 */
#include "platform/physics/PhysicsSettings.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/runtime/Console.h"
#include "platform/runtime/Resources.h"

namespace Platform
{
namespace
{
bool HasSettingsFile(std::string_view _path)
{
  // With an error code passed, a failed lookup gives false instead of throwing.
  std::error_code error;
  const std::filesystem::path base = Resources::Root() / std::string(_path);
  return std::filesystem::is_regular_file(base, error) ||
         std::filesystem::is_regular_file(base.string() + ".json", error);
}
}  // namespace

PhysicsSettings PhysicsSettings::Load(std::string_view _resourcePath)
{
  PhysicsSettings settings;
  // Physics works without a settings file; only a file that exists and is wrong is a fault.
  if (!HasSettingsFile(_resourcePath))
  {
    return settings;
  }
  const auto json = Resources::LoadJson(_resourcePath);
  if (!json)
  {
    return settings;
  }
  try
  {
    // Filled as a copy, so a throw halfway, say after gravity was read, leaves the defaults intact
    // for the catch.
    PhysicsSettings loaded = settings;
    if (json->contains("gravity"))
    {
      const auto& g = json->at("gravity");
      // Fewer than three elements or a non-number throws; extra elements are ignored.
      loaded.gravity = Vector3(g.at(0).get<float>(), g.at(1).get<float>(), g.at(2).get<float>());
    }
    // The fallback covers a missing key only; a wrong type throws.
    loaded.queriesHitTriggers = json->value("queriesHitTriggers", loaded.queriesHitTriggers);
    loaded.sleepLinearSpeed = json->value("sleepLinearSpeed", loaded.sleepLinearSpeed);
    loaded.sleepAngularSpeed = json->value("sleepAngularSpeed", loaded.sleepAngularSpeed);
    loaded.solverIterations = json->value("solverIterations", loaded.solverIterations);
    // Only this field falls back: 0 becomes 10, the other loaded values stay.
    if (loaded.solverIterations < 1)
    {
      Console::Error("Physics settings: solverIterations must be at least 1; using " +
                     std::to_string(settings.solverIterations));
      loaded.solverIterations = settings.solverIterations;
    }
    return loaded;
  }
  catch (const std::exception& error)
  {
    Console::Error("Physics settings '" + std::string(_resourcePath) + "' are malformed (" + error.what() +
                   "); using the defaults");
    return settings;
  }
}
}  // namespace Platform
