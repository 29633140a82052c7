#pragma once
// RaceSettings: where race code reads the game settings. The settings manager lives in
// the boot scene; a level scene played on its own (tests, tools) has none, and the race
// then runs on the settings' defaults and the catalogue file instead of failing.

#include <optional>

#include "race/CarModelInfo.h"
#include "race/GameSettingsFields.h"
#include "race/SO_CarInput3DAIConfiguration.h"

namespace Morvel
{
class RaceSettings
{
 public:
  static const GameSettingsFields& Get();
  // The coin reward rule of the settings (tripled for the VIP player once the save is loaded).
  static int GetCoinsReward(int _coins);
  // The catalogue entry of a model; none for markers and unknown models.
  static const CarModelInfo* GetCarModelInfo(eCarModels _model);
  // A random allowed real model (the argument is not used).
  static eCarModels GetCarModelCompatible(eCarModels _model);
  // The computer drivers' settings ("cars/ai/aiconfig01").
  static std::optional<CarInput3DAIConfiguration> GetAIConfiguration();
};
}  // namespace Morvel
