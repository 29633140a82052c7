/*
 * Turns the setting files into the tables that the race and the economy query. On wake the files
 * fill the fields, the loaded car list is built into the static CAR_MODELINFO, and only then does
 * the object register as the progress catalogue, so callers coming through that interface find the
 * map already built. Queries about a single car model go through Lookup, while those about the
 * level table share TableIndex.
 */
#include "race/SingletonGameSettings.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/DataStructuresHelpers.h"
#include "core/MathHelpers.h"
#include "data/PlayerSave.h"
#include "race/CarCatalogueJson.h"

namespace Morvel
{
namespace
{
constexpr const char* NOT_INITIALISED = "Models Info not yet initialised!";
constexpr int VIP_COINS_MULTIPLIER = 3;

// Null means either that the map is still empty, which is reported, or that the model has no
// entry, which is not. The pointer leads into the map and is valid only until BuildCarModelInfo
// clears it.
const CarModelInfo* Lookup(eCarModels _model)
{
  if (!DebugUtils::Assert(!SingletonGameSettings::CAR_MODELINFO.empty(), NOT_INITIALISED))
  {
    return nullptr;
  }
  const auto found = SingletonGameSettings::CAR_MODELINFO.find(_model);
  return found != SingletonGameSettings::CAR_MODELINFO.end() ? &found->second : nullptr;
}
}  // namespace

SingletonGameSettings::~SingletonGameSettings()
{
  // Withdraws only its own registration, so destroying another instance leaves the registered
  // catalogue in place.
  if (IProgressCatalogue::Find() == this)
  {
    IProgressCatalogue::SetCatalogue(nullptr);
  }
}

void SingletonGameSettings::OnAwake()
{
  // The tweening set-up of this step belongs with the animation layer.
  LoadSettingFiles();
  BuildCarModelInfo();
  IProgressCatalogue::SetCatalogue(this);
}

void SingletonGameSettings::LoadSettingFiles()
{
  std::vector<std::string> errors;
  m_dataFaults.clear();
  if (!LoadFile(errors))
  {
    for (const std::string& e : errors)
    {
      DebugUtils::LogError("Game settings not loaded, defaults kept: " + e, this);
    }
  }
  // Stored before errors is cleared for reuse; the catalogue's messages are appended at the end,
  // so m_dataFaults holds both files' faults in reading order.
  m_dataFaults = errors;
  errors.clear();
  // Replaces only the list. CAR_MODELINFO keeps its former content until BuildCarModelInfo runs.
  m_carModelInfo = CarCatalogueJson::LoadCatalogue(errors);
  for (const std::string& e : errors)
  {
    DebugUtils::LogError("Car catalogue not loaded: " + e, this);
  }
  m_dataFaults.insert(m_dataFaults.end(), errors.begin(), errors.end());
}

void SingletonGameSettings::BuildCarModelInfo()
{
  CAR_MODELINFO.clear();
  // The markers go in first, so a catalogue entry that uses one of them is caught as a duplicate.
  for (eCarModels marker : {eCarModels::NONE, eCarModels::START, eCarModels::END})
  {
    CarModelInfo placeholder;
    placeholder.Model = marker;
    placeholder.Allowed = false;
    CAR_MODELINFO.emplace(marker, std::move(placeholder));
  }
  // With entries A, B, A, C the map keeps A and B, the loop stops at the second A, and C is then
  // reported as not registered.
  for (const CarModelInfo& info : m_carModelInfo)
  {
    // A duplicate cannot be entered: the catalogue stops there and the check below names
    // every model left out.
    if (!DebugUtils::Assert(!CAR_MODELINFO.contains(info.Model),
                            "Model [" + CarModelName(info.Model) + "] already registered!", this))
    {
      break;
    }
    CAR_MODELINFO.emplace(info.Model, info);
  }
  for (const eCarModels model : DataStructuresHelpers::GetValues<eCarModels>())
  {
    DebugUtils::Assert(CAR_MODELINFO.contains(model), "Model [" + CarModelName(model) + "] NOT registered!", this);
  }
}

// The shared pointer keeps the settings alive for the caller even if the map is rebuilt.
std::shared_ptr<const SO_CarSettings> SingletonGameSettings::GetCarModelSettings(eCarModels _model)
{
  const CarModelInfo* info = Lookup(_model);
  return info != nullptr ? info->CarModelInfoSettings : nullptr;
}

std::shared_ptr<const SO_CarModelInfoUnlock> SingletonGameSettings::GetCarModelInfo(eCarModels _model)
{
  const CarModelInfo* info = Lookup(_model);
  return info != nullptr ? info->CarModelInfoUnlock : nullptr;
}

bool SingletonGameSettings::IsCarAllowed(eCarModels _model)
{
  const CarModelInfo* info = Lookup(_model);
  return info != nullptr && info->Allowed;
}

eCarModels SingletonGameSettings::GetCarModelCompatible(eCarModels /*_model*/)
{
  if (!DebugUtils::Assert(!CAR_MODELINFO.empty(), NOT_INITIALISED))
  {
    return eCarModels::NONE;
  }
  // Marker values are excluded because the draw below covers only the real models; an allowed
  // marker could not end the loop.
  const bool anyAllowed =
      std::any_of(CAR_MODELINFO.begin(), CAR_MODELINFO.end(),
                  [](const auto& _entry) { return IsRealCarModel(_entry.first) && _entry.second.Allowed; });
  // Drawing until an allowed model comes up would never end.
  if (!DebugUtils::Assert(anyAllowed, "No car model is allowed: no compatible model to draw"))
  {
    return eCarModels::NONE;
  }
  const int first = static_cast<int>(FIRST_REAL_CAR_MODEL);
  const int last = static_cast<int>(LAST_REAL_CAR_MODEL);
  while (true)
  {
    // The bound is last + 1 so that the last real model can be drawn too. A value that is not
    // allowed, or has no entry, is simply drawn again.
    const auto drawn = static_cast<eCarModels>(MathHelpers::GetRandomRangeInt(first, last + 1));
    if (IsCarAllowed(drawn))
    {
      return drawn;
    }
  }
}

// A reward of 50 becomes 150 with a loaded save and stays 50 when the save is absent or not loaded
// yet.
int SingletonGameSettings::GetCoinsReward(int _coins)
{
  const PlayerSave* save = Singleton<PlayerSave>::TryGet();
  return save != nullptr && save->IsLoaded() ? _coins * VIP_COINS_MULTIPLIER : _coins;
}

eCarModelUnlockType SingletonGameSettings::GetCarModelUnlockType(eCarModels _model) const
{
  const auto info = GetCarModelInfo(_model);
  return info != nullptr ? info->CarModelUnlockType : eCarModelUnlockType::None;
}

IProgressCatalogue::Economy SingletonGameSettings::GetEconomy() const
{
  // Filled by position, so the order must match the members of Economy.
  return {OfflineEarningsMax, OfflineEarningsMaxTotHours, DailyEarnings, NumCarsForUnlockChance};
}

// With a table of 10, level 10 gives index 9 and level 11 gives 0. Callers must pass a level of at
// least 1, since % keeps the sign and level 0 would give -1.
std::optional<int> SingletonGameSettings::TableIndex(int _levelProgress) const
{
  if (!DebugUtils::Assert(GetTotNumLevels() > 0, "The level table is empty", this))
  {
    return std::nullopt;
  }
  return (_levelProgress - 1) % GetTotNumLevels();
}

// The result points into m_levelTypes and is valid only while that vector is unchanged.
const LevelTypeDefinition* SingletonGameSettings::GetLevelTypeDefinition(int _levelProgress) const
{
  if (!DebugUtils::Assert(_levelProgress > 0, fmt::format("Level [{0}] must be > 0", _levelProgress), this))
  {
    return nullptr;
  }
  const std::optional<int> index = TableIndex(_levelProgress);
  return index ? &m_levelTypes[static_cast<size_t>(*index)] : nullptr;
}

// The level's place in the table counted from 1: with 10 entries, level 12 gives 2. An empty table
// gives 1.
int SingletonGameSettings::GetAbsoluteLevelNumber(int _levelProgress) const
{
  return TableIndex(_levelProgress).value_or(0) + 1;
}

// With 12 entries and 3 per type, level 5 has index 4 and type 1, and level 13 wraps back to type
// 0.
int SingletonGameSettings::GetLevelTypeNum(int _levelProgress) const
{
  if (!DebugUtils::Assert(m_numLevelsForEachType > 0, "Levels for each type must be > 0", this))
  {
    return 0;
  }
  return TableIndex(_levelProgress).value_or(0) / m_numLevelsForEachType;
}

// Counts from the level itself, not from the table index. The two stay in step as long as the
// table size is a multiple of m_numLevelsForEachType.
int SingletonGameSettings::GetSubLevelNum(int _levelProgress) const
{
  if (!DebugUtils::Assert(m_numLevelsForEachType > 0, "Levels for each type must be > 0", this))
  {
    return 0;
  }
  return (_levelProgress - 1) % m_numLevelsForEachType;
}
}  // namespace Morvel
