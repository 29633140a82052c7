#pragma once
// DSGameProgress: the player's progress: level, coins, keys, the three upgrade levels,
// unlocked and selected car models, two settings toggles, the levels already rated and
// the two timestamps behind offline earnings and the next-day reward. It is the only
// place where these values change; screens and the race read its properties and call
// its operations, and every operation that changes a stored value saves (coins too, so
// that coins credited at the end of a race survive the game closing).

#include <cstdint>
#include <string>
#include <vector>

#include "data/DSENTRY_DateTime.h"
#include "data/Datastore.h"
#include "data/GAMECONSTANTS.h"
#include "data/eCarModels.h"

namespace Morvel
{
class DSGameProgress : public Datastore
{
 public:
  static constexpr int MAX_KEYS = 3;
  static constexpr int INITIAL_KEYS = 2;
  static constexpr eCarModels INITIAL_CAR_MODEL = eCarModels::car_01;

  static constexpr const char* JK_Vibration = "vib";
  static constexpr const char* JK_ImpactEffects = "ie";
  static constexpr const char* JK_Level = "cl";
  static constexpr const char* JK_Name = "n";
  static constexpr const char* JK_SelectedCarModel = "scm";
  static constexpr const char* JK_Coins = "co";
  static constexpr const char* JK_LevelCannonBallSize = "lcbsize";
  static constexpr const char* JK_LevelCarSpeed = "lcspeed";
  static constexpr const char* JK_LevelBoostSpeed = "lboost";
  static constexpr const char* JK_Keys = "k";
  static constexpr const char* JK_UnlockedCarModels = "ucms";
  static constexpr const char* JK_RatedLevels = "rate";
  static constexpr const char* JK_LastPlayed = "lp";
  static constexpr const char* JK_NextDailyReward = "ldr";

  DSGameProgress() { DeclareData(); }

  bool Vibration() const { return m_vibration; }
  bool ImpactEffects() const { return m_impactEffects; }
  int Level() const { return m_level; }
  const std::string& Name() const { return m_name; }
  eCarModels SelectedCarModel() const { return m_selectedCarModel; }
  int Coins() const { return m_coins; }
  int LevelCannonBallSize() const { return m_levelCannonBallSize; }
  int LevelCarSpeed() const { return m_levelCarSpeed; }
  int LevelBoostSpeed() const { return m_levelBoostSpeed; }
  int Keys() const { return m_keys; }
  int PrevLevel() const { return m_prevLevel; }
  int PrevKeys() const { return m_prevKeys; }
  const std::vector<eCarModels>& UnlockedCarModels() const { return m_unlockedCarModels; }
  const std::vector<int32_t>& RatedLevels() const { return m_ratedLevels; }
  const DSENTRY_DateTime& LastPlayed() const { return m_lastPlayed; }
  const DSENTRY_DateTime& NextDailyReward() const { return m_nextDailyReward; }

  void SetVibration(bool _on);
  void SetImpactEffects(bool _on);
  void SetPlayerName(const std::string& _name);

  void IncreaseLevel();
  // Moves the level up to _level at once, as a save loaded at that level holds it (the
  // previous level too); one save. A lower or equal _level changes nothing.
  void RaiseLevelTo(int _level);
  void SetLevelAnimated();

  void IncreaseLevelCannonBallSize();
  void IncreaseLevelCarSpeed();
  void IncreaseLevelBoostSpeed();

  bool CollectCoins(int _num, const std::string& _logSource);
  bool SpendCoins(int _num);

  void AddKey();
  void SetKeysAnimated();
  bool BuyKey(int _coinCost);

  bool HasUnlockedCarModel(eCarModels _model) const;
  bool SetCarModel(eCarModels _model);
  eCarModels SelectRandomLockedCarModel() const;
  bool CanUnlockNewModels() const;
  bool UnlockCarModel_Chest(eCarModels _model);
  bool UnlockCarModel_Buy(eCarModels _model, int _coinCost);
  int UnlockAllVIPCarModels();

  bool HasRatedLevel(int _levelPlayed) const;
  void SetHasRatedLevel(int _levelPlayed);

  void UpdateLastPlayedTime();
  void UpdateNextDailyReward();
  int GetOfflineEarnings() const;
  int GetNextDayEarnings();
  int CollectOfflineEarnings();
  int CollectDailyEarnings();
  // Ticks between the last-played time and the last load; never negative.
  int64_t LastPlayedElapsedTicks() const { return m_lastPlayedElapsedTime; }

  std::string GetId() const override { return "PROGRESS"; }
  int GetVersion() const override { return 1; }
  void UpdateData() override {}
  void Reset() override;
  std::string_view GetTypeName() const override { return "DSGameProgress"; }

 protected:
  void DeclareData() override;
  Json* SaveData(Json& _data) override;
  bool LoadData(const Json& _data) override;

 private:
  bool IsUnlockableFromChest(eCarModels _model) const;
  bool AddUnlockedCarModel(eCarModels _model);
  bool UnlockCarModel(eCarModels _model);
  void InitUnlockedCarModels();
  void UpdateDailyRewardAvailable();

  bool m_vibration = true;
  bool m_impactEffects = true;
  int32_t m_level = 1;
  std::string m_name = "Player";
  eCarModels m_selectedCarModel = INITIAL_CAR_MODEL;
  int32_t m_coins = GAMECONSTANTS::INITIAL_COINS;
  int32_t m_levelCannonBallSize = 1;
  int32_t m_levelCarSpeed = 1;
  int32_t m_levelBoostSpeed = 1;
  int32_t m_keys = INITIAL_KEYS;
  std::vector<eCarModels> m_unlockedCarModels{INITIAL_CAR_MODEL};  // a set in order of addition
  std::vector<int32_t> m_ratedLevels;                              // a set in order of addition
  DSENTRY_DateTime m_lastPlayed;
  DSENTRY_DateTime m_nextDailyReward;

  int64_t m_lastPlayedElapsedTime = 0;
  bool m_dailyRewardAvailable = true;
  int m_prevLevel = 1;
  int m_prevKeys = INITIAL_KEYS;
};
}  // namespace Morvel
