/*
 * Keeps the player's progress in memory and moves it to and from a JSON datastore under the keys
 * that DeclareData registers. Most changes go through methods that update a field, call Save and
 * then, where it matters, raise a global event or report to analytics. Rules about car models and
 * earnings come from the catalogue, and analytics is optional and looked up at each use. The
 * previous level and keys, the time away and the daily reward flag are not stored; LoadData
 * derives them again.
 */
#include "data/DSGameProgress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include <fmt/format.h>

#include "core/DataStructuresHelpers.h"
#include "core/DebugUtils.h"
#include "core/GlobalEvents.h"
#include "core/MathHelpers.h"
#include "data/IAnalyticsEvents.h"
#include "data/IProgressCatalogue.h"

namespace Morvel
{
namespace
{
// Without game settings (a save loaded on its own) the catalogue is empty: every model
// lookup reports that the models are not known, none can be unlocked and nothing is earned.
class EmptyCatalogue final : public IProgressCatalogue
{
 public:
  bool IsCarModelAllowed(eCarModels /*_model*/) const override { return ReportUnknown(); }
  eCarModelUnlockType GetCarModelUnlockType(eCarModels /*_model*/) const override
  {
    ReportUnknown();
    return eCarModelUnlockType::None;
  }
  int GetRewardCoins(int _coins) const override { return _coins; }
  Economy GetEconomy() const override { return {}; }

 private:
  static bool ReportUnknown() { return DebugUtils::Assert(false, "Models Info not yet initialised!"); }
};

// The game settings of the boot scene, or the empty catalogue when none is awake.
const IProgressCatalogue& Catalogue()
{
  static const EmptyCatalogue empty;
  // Looked up on every call rather than kept, so a catalogue registered later takes over from the
  // empty one at the next use.
  const IProgressCatalogue* registered = IProgressCatalogue::Find();
  return registered != nullptr ? *registered : empty;
}

void ReportEarn(int _amount, const std::string& _source)
{
  if (IAnalyticsEvents* analytics = IAnalyticsEvents::Find())
  {
    analytics->LogEventVirtualCurrencyEarn(GAMECONSTANTS::VIRTUAL_CURRENCY_NAME, _amount, _source);
  }
}

void ReportSpend(int _amount, const std::string& _item)
{
  if (IAnalyticsEvents* analytics = IAnalyticsEvents::Find())
  {
    analytics->LogEventVirtualCurrencySpent(GAMECONSTANTS::VIRTUAL_CURRENCY_NAME, _amount, _item);
  }
}

void ReportUnlock(eCarModels _model, const char* _mode)
{
  if (IAnalyticsEvents* analytics = IAnalyticsEvents::Find())
  {
    analytics->LogEventUnlockContent(GAMECONSTANTS::CONTENT_TYPE_CAR, CarModelName(_model), _mode);
  }
}

template <class T>
bool Contains(const std::vector<T>& _set, const T& _value)
{
  return std::find(_set.begin(), _set.end(), _value) != _set.end();
}

// Counts stop at the ends of their 32-bit range instead of wrapping round.
int32_t AddSaturated(int32_t _value, int64_t _delta)
{
  // The sum is formed in 64 bits, where it cannot wrap: 2147483647 + 1 gives 2147483648, which is
  // then clamped back to 2147483647.
  const int64_t sum = int64_t{_value} + _delta;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The stored list with repeats dropped, first occurrence first, in one pass.
template <class T>
std::vector<T> WithoutRepeats(const std::vector<int32_t>& _stored)
{
  std::vector<T> kept;
  std::unordered_set<int32_t> seen;
  kept.reserve(_stored.size());
  for (int32_t value : _stored)
  {
    // insert reports false in its second part for a number already seen, so {3, 1, 3} becomes {3,
    // 1}.
    if (seen.insert(value).second)
    {
      kept.push_back(static_cast<T>(value));
    }
  }
  return kept;
}
}  // namespace

// Each registered type has to match what SaveData writes for the key: the selected model goes in
// as an Int, the two lists as Objects and the dates as Longs.
void DSGameProgress::DeclareData()
{
  RegisterData(JK_Vibration, eDataStoreKeyType::Bool);
  RegisterData(JK_ImpactEffects, eDataStoreKeyType::Bool);
  RegisterData(JK_Level, eDataStoreKeyType::Int);
  RegisterData(JK_Name, eDataStoreKeyType::String);
  RegisterData(JK_SelectedCarModel, eDataStoreKeyType::Int);
  RegisterData(JK_Coins, eDataStoreKeyType::Int);
  RegisterData(JK_LevelCannonBallSize, eDataStoreKeyType::Int);
  RegisterData(JK_LevelCarSpeed, eDataStoreKeyType::Int);
  RegisterData(JK_LevelBoostSpeed, eDataStoreKeyType::Int);
  RegisterData(JK_Keys, eDataStoreKeyType::Int);
  RegisterData(JK_UnlockedCarModels, eDataStoreKeyType::Object);
  RegisterData(JK_RatedLevels, eDataStoreKeyType::Object);
  RegisterData(JK_LastPlayed, DSENTRY_DateTime::DataStoreKeyType);
  RegisterData(JK_NextDailyReward, DSENTRY_DateTime::DataStoreKeyType);
}

void DSGameProgress::Reset()
{
  m_vibration = true;
  m_impactEffects = true;
  m_level = 1;
  m_prevLevel = 1;
  m_name = "Player";
  m_coins = GAMECONSTANTS::INITIAL_COINS;
  m_levelCannonBallSize = 1;
  m_levelCarSpeed = 1;
  m_levelBoostSpeed = 1;
  m_keys = INITIAL_KEYS;
  m_prevKeys = INITIAL_KEYS;
  // This also selects the initial car, so the selection is again a model from the unlocked list.
  InitUnlockedCarModels();
  m_dailyRewardAvailable = true;
  m_lastPlayed = DSENTRY_DateTime(DateTime::UtcNow());
  m_nextDailyReward = DSENTRY_DateTime(DateTime::UtcNow());
  m_lastPlayedElapsedTime = 0;
}

// The chain stops at the first entry that cannot be written and the result is then null, although
// _data may already hold the entries before it.
Datastore::Json* DSGameProgress::SaveData(Json& _data)
{
  // The two sets go in as lists of numbers, written into the texts already saved.
  const bool written =
      Write(_data, JK_Vibration, m_vibration) != nullptr && Write(_data, JK_ImpactEffects, m_impactEffects) &&
      Write(_data, JK_Level, m_level) && Write(_data, JK_Name, m_name) &&
      Write(_data, JK_SelectedCarModel, static_cast<int32_t>(m_selectedCarModel)) && Write(_data, JK_Coins, m_coins) &&
      Write(_data, JK_LevelCannonBallSize, m_levelCannonBallSize) && Write(_data, JK_LevelCarSpeed, m_levelCarSpeed) &&
      Write(_data, JK_LevelBoostSpeed, m_levelBoostSpeed) && Write(_data, JK_Keys, m_keys) &&
      WriteNumberList(_data, JK_UnlockedCarModels, m_unlockedCarModels) &&
      WriteNumberList(_data, JK_RatedLevels, m_ratedLevels) && Write(_data, JK_LastPlayed, m_lastPlayed.Serialize()) &&
      Write(_data, JK_NextDailyReward, m_nextDailyReward.Serialize());
  return written ? &_data : nullptr;
}

bool DSGameProgress::LoadData(const Json& _data)
{
  DebugUtils::Log(fmt::format("Data: [{} bytes]\n", JsonText(_data).size()), this);
  // Results are gathered with &= rather than &&, so a failed entry does not stop the later ones
  // from being read. False therefore means that at least one entry failed, not that loading was
  // cut short.
  bool ok = Read(_data, JK_Vibration, m_vibration);
  ok &= Read(_data, JK_ImpactEffects, m_impactEffects);
  ok &= Read(_data, JK_Level, m_level);
  // Levels count from 1, so a stored 0 or negative number is raised to 1. The three upgrade levels
  // below get the same treatment.
  m_level = std::max(m_level, 1);
  ok &= Read(_data, JK_Name, m_name);
  ok &= Read(_data, JK_Coins, m_coins);
  ok &= Read(_data, JK_LevelCannonBallSize, m_levelCannonBallSize);
  m_levelCannonBallSize = std::max(m_levelCannonBallSize, 1);
  ok &= Read(_data, JK_LevelCarSpeed, m_levelCarSpeed);
  m_levelCarSpeed = std::max(m_levelCarSpeed, 1);
  ok &= Read(_data, JK_LevelBoostSpeed, m_levelBoostSpeed);
  m_levelBoostSpeed = std::max(m_levelBoostSpeed, 1);
  ok &= Read(_data, JK_Keys, m_keys);

  std::vector<int32_t> unlocked;
  ok &= ReadObject(_data, JK_UnlockedCarModels, unlocked);
  m_unlockedCarModels = WithoutRepeats<eCarModels>(unlocked);
  // The list must not stay empty, because the check of the selected car below falls back to its
  // first element.
  if (m_unlockedCarModels.empty())
  {
    DebugUtils::LogError("No unlocked cars in save game!", this);
    InitUnlockedCarModels();
  }

  std::vector<int32_t> rated;
  ok &= ReadObject(_data, JK_RatedLevels, rated);
  m_ratedLevels = WithoutRepeats<int32_t>(rated);

  int32_t selected = static_cast<int32_t>(INITIAL_CAR_MODEL);
  ok &= Read(_data, JK_SelectedCarModel, selected);
  m_selectedCarModel = static_cast<eCarModels>(selected);
  // This test needs the unlocked list, so the list has to be loaded before the selected model is
  // checked.
  if (!HasUnlockedCarModel(m_selectedCarModel))
  {
    DebugUtils::LogError("Selected car [" + CarModelName(m_selectedCarModel) + "] not unlocked!", this);
    m_selectedCarModel = m_unlockedCarModels.front();
  }

  int64_t lastPlayed = 0;
  ok &= Read(_data, JK_LastPlayed, lastPlayed);
  m_lastPlayed.Deserialize(lastPlayed);
  int64_t nextDailyReward = 0;
  ok &= Read(_data, JK_NextDailyReward, nextDailyReward);
  m_nextDailyReward.Deserialize(nextDailyReward);
  // 0 is the stored form of a date that was never set. Compared with today it would not match, so
  // a player who has not collected yet is offered the reward directly.
  if (nextDailyReward != 0)
  {
    UpdateDailyRewardAvailable();
  }
  else
  {
    m_dailyRewardAvailable = true;
  }

  // A last-played time in the future (the clock was changed) counts as no time away.
  m_lastPlayedElapsedTime = std::max<int64_t>(DateTime::UtcNow() - m_lastPlayed.Timestamp, 0);
  // Previous values are set to the loaded ones, so a level or key gained in an earlier session
  // does not show up as a new change.
  m_prevLevel = m_level;
  m_prevKeys = m_keys;
  return ok;
}

void DSGameProgress::SetVibration(bool _on)
{
  m_vibration = _on;
  Save();
}

void DSGameProgress::SetImpactEffects(bool _on)
{
  m_impactEffects = _on;
  Save();
}

void DSGameProgress::SetPlayerName(const std::string& _name)
{
  m_name = _name;
  Save();
}

void DSGameProgress::IncreaseLevel()
{
  // The old level is kept so that the step from it to the new one can be seen until
  // SetLevelAnimated makes the two equal.
  m_prevLevel = m_level;
  m_level = AddSaturated(m_level, 1);
  Save();
}

void DSGameProgress::RaiseLevelTo(int _level)
{
  if (_level <= m_level)
  {
    return;
  }
  m_level = _level;
  // Both values move together here, so unlike IncreaseLevel this leaves no difference between
  // them. A level at or below the current one changes nothing and saves nothing.
  m_prevLevel = _level;
  Save();
}

// Needs no Save, as the previous level is not part of the saved data.
void DSGameProgress::SetLevelAnimated() { m_prevLevel = m_level; }

void DSGameProgress::IncreaseLevelCannonBallSize()
{
  m_levelCannonBallSize = AddSaturated(m_levelCannonBallSize, 1);
  Save();
}

void DSGameProgress::IncreaseLevelCarSpeed()
{
  m_levelCarSpeed = AddSaturated(m_levelCarSpeed, 1);
  Save();
}

void DSGameProgress::IncreaseLevelBoostSpeed()
{
  m_levelBoostSpeed = AddSaturated(m_levelBoostSpeed, 1);
  Save();
}

bool DSGameProgress::CollectCoins(int _num, const std::string& _logSource)
{
  m_coins = AddSaturated(m_coins, _num);
  GlobalEvents::OnSignalCoinChanged.Invoke(m_coins);
  // An empty source credits the coins without an analytics report.
  if (!_logSource.empty())
  {
    ReportEarn(_num, _logSource);
  }
  // Coins credited at the end of a race must survive the game closing before the next
  // setter saves; while a race runs this is the one pending save.
  Save();
  return true;
}

bool DSGameProgress::SpendCoins(int _num)
{
  // The exact balance may be spent: 50 coins cover a cost of 50 and leave 0.
  if (m_coins < _num)
  {
    return false;
  }
  // The amount is widened before it is negated, since the lowest 32-bit number has no positive
  // counterpart in 32 bits.
  m_coins = AddSaturated(m_coins, -int64_t{_num});
  GlobalEvents::OnSignalCoinChanged.Invoke(m_coins);
  Save();
  return true;
}

void DSGameProgress::AddKey()
{
  m_prevKeys = m_keys;
  // With MAX_KEYS already held the count stays the same and equals the previous one, yet the event
  // below is still raised.
  m_keys = std::min(AddSaturated(m_keys, 1), MAX_KEYS);
  Save();
  GlobalEvents::OnSignalKeyAdded.Invoke(m_keys);
}

void DSGameProgress::SetKeysAnimated() { m_prevKeys = m_keys; }

bool DSGameProgress::BuyKey(int _coinCost)
{
  // Checked before anything changes, so a refusal leaves both coins and keys as they were.
  if (m_coins < _coinCost)
  {
    return false;
  }
  SpendCoins(_coinCost);
  AddKey();
  Save();
  ReportSpend(_coinCost, GAMECONSTANTS::ITEM_NAME_KEY);
  return true;
}

bool DSGameProgress::HasUnlockedCarModel(eCarModels _model) const { return Contains(m_unlockedCarModels, _model); }

bool DSGameProgress::SetCarModel(eCarModels _model)
{
  // Choosing the current model again counts as success but causes no save, event or analytics
  // entry.
  if (m_selectedCarModel == _model)
  {
    return true;
  }
  if (!HasUnlockedCarModel(_model))
  {
    DebugUtils::LogError("DEBUG UNLOCK: " + CarModelName(_model), this);
  }
  m_selectedCarModel = _model;
  Save();
  GlobalEvents::OnSignalSelectedCarModelChanged.Invoke(_model);
  if (IAnalyticsEvents* analytics = IAnalyticsEvents::Find())
  {
    analytics->LogEventSelectContent(GAMECONSTANTS::CONTENT_TYPE_CAR, CarModelName(_model));
  }
  return true;
}

bool DSGameProgress::IsUnlockableFromChest(eCarModels _model) const
{
  // With the empty catalogue the unlock type is None, so no model passes.
  return Catalogue().IsCarModelAllowed(_model) && !HasUnlockedCarModel(_model) &&
         Catalogue().GetCarModelUnlockType(_model) == eCarModelUnlockType::Chest;
}

bool DSGameProgress::CanUnlockNewModels() const
{
  for (const eCarModels model : DataStructuresHelpers::GetValues<eCarModels>())
  {
    if (IsUnlockableFromChest(model))
    {
      return true;
    }
  }
  return false;
}

eCarModels DSGameProgress::SelectRandomLockedCarModel() const
{
  std::vector<eCarModels> candidates;
  // Limits the draw to the first eligible models in enum order. If the limit is 3 and the models
  // numbered 2, 5, 6 and 9 qualify, only 2, 5 and 6 take part; 9 has to wait until one of them is
  // unlocked.
  const int wanted = Catalogue().GetEconomy().NumCarsForUnlockChance;
  for (int value = static_cast<int>(FIRST_REAL_CAR_MODEL);
       value <= static_cast<int>(LAST_REAL_CAR_MODEL) && static_cast<int>(candidates.size()) < wanted; ++value)
  {
    const auto model = static_cast<eCarModels>(value);
    if (IsUnlockableFromChest(model))
    {
      DebugUtils::Log("Adding potential unlock: [" + CarModelName(model) + "]", this);
      candidates.push_back(model);
    }
  }
  // The draw below needs at least one candidate. NONE covers both no eligible model and a limit of
  // 0.
  if (candidates.empty())
  {
    return eCarModels::NONE;
  }
  return candidates[static_cast<size_t>(MathHelpers::GetRandomInt(static_cast<int>(candidates.size())))];
}

// Keeps the list free of repeats and leaves saving to the caller, which lets UnlockAllVIPCarModels
// add several models with a single save.
bool DSGameProgress::AddUnlockedCarModel(eCarModels _model)
{
  if (HasUnlockedCarModel(_model))
  {
    return false;
  }
  m_unlockedCarModels.push_back(_model);
  return true;
}

bool DSGameProgress::UnlockCarModel(eCarModels _model)
{
  DebugUtils::Log("Unlocking car [" + CarModelName(_model) + "]", this);
  // The model is added while the argument of Assert is evaluated, so removing the check would
  // remove the unlock as well. Nothing is saved here.
  return DebugUtils::Assert(AddUnlockedCarModel(_model),
                            "Can't unlock Car Model [" + CarModelName(_model) + "] already unlocked", this);
}

void DSGameProgress::InitUnlockedCarModels()
{
  m_unlockedCarModels.clear();
  m_unlockedCarModels.push_back(INITIAL_CAR_MODEL);
  m_selectedCarModel = INITIAL_CAR_MODEL;
}

bool DSGameProgress::UnlockCarModel_Chest(eCarModels _model)
{
  // Tested before UnlockCarModel, so a refused model neither enters the list nor costs any keys.
  if (!Catalogue().IsCarModelAllowed(_model))
  {
    DebugUtils::LogError("Trying to unlock car not allowed [" + CarModelName(_model) + "]", this);
    return false;
  }
  if (!UnlockCarModel(_model))
  {
    return false;
  }
  // Opening the chest uses up every key.
  m_keys = 0;
  // Clearing the previous count too leaves no drop in keys to be animated.
  m_prevKeys = 0;
  Save();
  ReportUnlock(_model, GAMECONSTANTS::CONTENT_UNLOCK_CHEST);
  return true;
}

bool DSGameProgress::UnlockCarModel_Buy(eCarModels _model, int _coinCost)
{
  if (!DebugUtils::Assert(!HasUnlockedCarModel(_model),
                          "Can't buy Car Model [" + CarModelName(_model) + "] already unlocked", this))
  {
    return true;
  }
  // The balance comes first so that the short circuit skips the unlock: with 100 coins and a cost
  // of 150 the model is not added.
  if (m_coins < _coinCost || !UnlockCarModel(_model))
  {
    return false;
  }
  SpendCoins(_coinCost);
  Save();
  ReportSpend(_coinCost, CarModelName(_model));
  ReportUnlock(_model, GAMECONSTANTS::CONTENT_UNLOCK_COINS);
  return true;
}

// Saves once for the whole batch, and only if something was added; the reports follow the save.
// The result counts newly added models, so owned ones do not contribute.
int DSGameProgress::UnlockAllVIPCarModels()
{
  std::vector<eCarModels> added;
  for (int value = static_cast<int>(FIRST_REAL_CAR_MODEL); value <= static_cast<int>(LAST_REAL_CAR_MODEL); ++value)
  {
    const auto model = static_cast<eCarModels>(value);
    if (!HasUnlockedCarModel(model) && Catalogue().GetCarModelUnlockType(model) == eCarModelUnlockType::VIP)
    {
      AddUnlockedCarModel(model);
      added.push_back(model);
    }
  }
  if (!added.empty())
  {
    Save();
  }
  for (eCarModels model : added)
  {
    ReportUnlock(model, GAMECONSTANTS::CONTENT_UNLOCK_VIP);
  }
  return static_cast<int>(added.size());
}

bool DSGameProgress::HasRatedLevel(int _levelPlayed) const { return Contains(m_ratedLevels, _levelPlayed); }

void DSGameProgress::SetHasRatedLevel(int _levelPlayed)
{
  // The model of a set is kept here as well: a level enters the list only if it is not there yet,
  // matching what LoadData restores.
  if (DebugUtils::Assert(!HasRatedLevel(_levelPlayed), fmt::format("Level already Rated [{0}]", _levelPlayed), this))
  {
    m_ratedLevels.push_back(_levelPlayed);
  }
  Save();
}

// The time of day is dropped on both sides, so a reward stored for 15:00 is already available from
// midnight UTC of that day.
void DSGameProgress::UpdateDailyRewardAvailable()
{
  // The very UTC day only: a day that passed without a collection is not offered again.
  m_dailyRewardAvailable = m_nextDailyReward.Timestamp.Date().Ticks() == DateTime::UtcNow().Date().Ticks();
}

// Changes only the stored moment. The time away used for offline earnings was fixed by LoadData
// and is not recalculated here.
void DSGameProgress::UpdateLastPlayedTime()
{
  m_lastPlayed = DSENTRY_DateTime(DateTime::UtcNow());
  Save();
}

void DSGameProgress::UpdateNextDailyReward()
{
  // Only the day of this value counts later, so after a collection at 23:00 UTC the next reward
  // opens one hour later, at midnight.
  m_nextDailyReward = DSENTRY_DateTime(DateTime::UtcNow().AddDays(1));
  Save();
}

int DSGameProgress::GetOfflineEarnings() const
{
  const IProgressCatalogue& catalogue = Catalogue();
  const IProgressCatalogue::Economy economy = catalogue.GetEconomy();
  int coins = 0;
  // From this many hours on, the maximum is paid outright and the rate below plays no part.
  if (m_lastPlayedElapsedTime >= int64_t{economy.OfflineEarningsMaxTotHours} * DateTime::TICKS_PER_HOUR)
  {
    coins = economy.OfflineEarningsMax;
  }
  else
  {
    // 180 coins per 120 minutes away, whatever the two settings say.
    const double minutes =
        static_cast<double>(m_lastPlayedElapsedTime) / static_cast<double>(DateTime::TICKS_PER_MINUTE);
    // 90 minutes give 135 coins, and 1.5 minutes give 2.25, cut to 2. Clamping before the
    // conversion also keeps the number within the range of int.
    const double earned = std::trunc(minutes * 180.0 / 120.0);
    coins = static_cast<int>(std::clamp(earned, 0.0, static_cast<double>(economy.OfflineEarningsMax)));
  }
  // The maximum applies before this call, so the catalogue has the last word on the amount.
  return catalogue.GetRewardCoins(coins);
}

int DSGameProgress::GetNextDayEarnings()
{
  // Only a false flag is refreshed, which lets a reward open when midnight passes during play. A
  // true flag is left alone, because the date check would withdraw the offer made to a player
  // whose date was never set.
  if (!m_dailyRewardAvailable)
  {
    UpdateDailyRewardAvailable();
  }
  if (!m_dailyRewardAvailable)
  {
    return 0;
  }
  const IProgressCatalogue& catalogue = Catalogue();
  return catalogue.GetRewardCoins(catalogue.GetEconomy().DailyEarnings);
}

int DSGameProgress::CollectOfflineEarnings()
{
  const int coins = GetOfflineEarnings();
  if (coins <= 0)
  {
    return 0;
  }
  // Cleared before the coins are credited, so anything reacting to the coin event already finds no
  // time away left to pay for.
  m_lastPlayedElapsedTime = 0;
  CollectCoins(coins, GAMECONSTANTS::COINSSOURCE_NAME_OFFLINEEARNINGS);
  UpdateLastPlayedTime();
  return coins;
}

int DSGameProgress::CollectDailyEarnings()
{
  const int coins = GetNextDayEarnings();
  if (coins <= 0)
  {
    return 0;
  }
  // Collecting the day's reward also ends the offline earnings.
  m_lastPlayedElapsedTime = 0;
  m_dailyRewardAvailable = false;
  CollectCoins(coins, GAMECONSTANTS::COINSSOURCE_NAME_OFFLINEEARNINGS);
  // This keeps the reward closed for the rest of the day: GetNextDayEarnings refreshes a false
  // flag, and a date still reading today would open it again.
  UpdateNextDailyReward();
  UpdateLastPlayedTime();
  return coins;
}
}  // namespace Morvel
