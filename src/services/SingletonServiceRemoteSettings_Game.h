#pragma once
// SingletonServiceRemoteSettings_Game: the game's remote settings: the version numbers
// and the three probabilities, whose defaults are the game settings' current values and
// whose remote values are copied back into the game settings when applied.

#include "services/SingletonServiceRemoteSettings.h"

namespace Morvel
{
class SingletonServiceRemoteSettings_Game : public SingletonServiceRemoteSettings<SingletonServiceRemoteSettings_Game>
{
 protected:
  Defaults SetDefaults() override;
  void TryApplyRemoteSettingsValues() override;
};
}  // namespace Morvel
