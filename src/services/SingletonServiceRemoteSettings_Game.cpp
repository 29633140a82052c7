/*
 * Links the remote configuration to the game settings in both directions. SetDefaults offers the
 * current probabilities and the application version as defaults, and TryApplyRemoteSettingsValues
 * writes fetched probabilities back into the same settings object.
 */
#include "services/SingletonServiceRemoteSettings_Game.h"

#include "race/SingletonGameSettings.h"
#include "services/ServicesData.h"

namespace Morvel
{
namespace
{

const std::string& Name(RemoteSettings_KEYS::eKeys _key) { return RemoteSettings_KEYS::m_keys.at(_key); }
}  // namespace

SingletonServiceRemoteSettings_Game::Defaults SingletonServiceRemoteSettings_Game::SetDefaults()
{
  using K = RemoteSettings_KEYS::eKeys;
  const SingletonGameSettings* settings = ServicesData::Find<SingletonGameSettings>();
  // Only the GameSettingsFields part is copied. With no settings object, the struct's own initial
  // values become the defaults.
  const GameSettingsFields fields =
      settings != nullptr ? static_cast<const GameSettingsFields&>(*settings) : GameSettingsFields{};
  // Versions as 32-bit integers, probabilities as single-precision reals.
  return {{Name(K::VER_MIN), int64_t{0}},
          {Name(K::VER_LAST), int64_t{SingletonApplication::VersionAsNum()}},
          {Name(K::PROB_RATE_LEVEL), static_cast<double>(fields.ProbRateLevel)},
          {Name(K::PROB_START_FROM_LAUNCHER), static_cast<double>(fields.ProbStartFromLauncher)},
          {Name(K::PROB_START_FROM_SIDE), static_cast<double>(fields.ProbStartFromSidePos)}};
}

// Copies the three probabilities only; the two version numbers are not written to the game
// settings.
void SingletonServiceRemoteSettings_Game::TryApplyRemoteSettingsValues()
{
  using K = RemoteSettings_KEYS::eKeys;
  SingletonGameSettings* settings = ServicesData::Find<SingletonGameSettings>();
  if (settings == nullptr)
  {
    return;
  }
  // The variable is shared by the three reads, so it may be used only after a read that returned
  // true. A failed read leaves its setting as it was.
  double value = 0.0;
  if (TryGetValue(K::PROB_RATE_LEVEL, value))
  {
    settings->ProbRateLevel = static_cast<float>(value);
  }
  if (TryGetValue(K::PROB_START_FROM_LAUNCHER, value))
  {
    settings->ProbStartFromLauncher = static_cast<float>(value);
  }
  if (TryGetValue(K::PROB_START_FROM_SIDE, value))
  {
    settings->ProbStartFromSidePos = static_cast<float>(value);
  }
}

}  // namespace Morvel
