#pragma once
// SingletonGameSettings: every tunable number of the race and the economy, the level
// table and the car catalogue, on the boot scene. The values the boot scene edits come
// from assets/settings/game_settings.json and the catalogue from assets/cars/catalogue.json,
// both read when the component wakes; only the remote settings change values later.
//
// The catalogue (CAR_MODELINFO) is static so that any code can look a model up; it has an
// entry for every eCarModels value once the settings have woken (the markers NONE, START
// and END as not allowed and without assets).
//
// The settings are also the progress record's catalogue (IProgressCatalogue): they
// register as it when they wake and withdraw when destroyed.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/IProgressCatalogue.h"
#include "race/GameSettingsFields.h"

namespace Morvel
{
class SingletonGameSettings : public Singleton<SingletonGameSettings>,
                              public GameSettingsFields,
                              public IProgressCatalogue
{
 public:
  ~SingletonGameSettings() override;

  static inline std::map<eCarModels, CarModelInfo> CAR_MODELINFO;

  static std::shared_ptr<const SO_CarSettings> GetCarModelSettings(eCarModels _model);
  static std::shared_ptr<const SO_CarModelInfoUnlock> GetCarModelInfo(eCarModels _model);
  static bool IsCarAllowed(eCarModels _model);
  // A random allowed real model (the argument is not used); NONE, reported, when the
  // catalogue allows none.
  static eCarModels GetCarModelCompatible(eCarModels _model = eCarModels::NONE);
  // x3 once the save file is loaded: the player holds VIP status.
  static int GetCoinsReward(int _coins);

  int NumLevelsForEachType() const { return m_numLevelsForEachType; }
  int GetTotNumLevels() const { return static_cast<int>(m_levelTypes.size()); }
  // Levels cycle through the table forever; none for a level below 1 or an empty table.
  const LevelTypeDefinition* GetLevelTypeDefinition(int _levelProgress) const;
  int GetAbsoluteLevelNumber(int _levelProgress) const;
  int GetLevelTypeNum(int _levelProgress) const;
  int GetSubLevelNum(int _levelProgress) const;

  // Rebuilds CAR_MODELINFO from m_carModelInfo, with its checks.
  void BuildCarModelInfo();
  // Reads the two setting files into the fields (errors are reported, defaults stay).
  void LoadSettingFiles();
  // The faults of the setting files as the last LoadSettingFiles read them, each naming
  // its file and member; empty when both files were taken.
  const std::vector<std::string>& DataFaults() const { return m_dataFaults; }

 protected:
  void OnAwake() override;
  void OnStart() override {}

 private:
  bool IsCarModelAllowed(eCarModels _model) const override { return IsCarAllowed(_model); }
  eCarModelUnlockType GetCarModelUnlockType(eCarModels _model) const override;
  int GetRewardCoins(int _coins) const override { return GetCoinsReward(_coins); }
  Economy GetEconomy() const override;

  // Table index of a level: (level - 1) mod the table size; none when it cannot be made.
  std::optional<int> TableIndex(int _levelProgress) const;

  std::vector<std::string> m_dataFaults;
};
}  // namespace Morvel
