#include "race/GameSettingsFields.h"

#include <functional>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "data/GAMECONSTANTS.h"

namespace Morvel
{
namespace
{
using Json = nlohmann::ordered_json;
// Reads one member into the fields; returns the reason when the value does not fit.
using Reader = std::function<std::string(GameSettingsFields&, const Json&)>;

Reader Float(float GameSettingsFields::*_field)
{
  return [_field](GameSettingsFields& _f, const Json& _v) -> std::string
  {
    if (!_v.is_number())
    {
      return "a number";
    }
    _f.*_field = _v.get<float>();
    return {};
  };
}

Reader Int(int GameSettingsFields::*_field)
{
  return [_field](GameSettingsFields& _f, const Json& _v) -> std::string
  {
    if (!_v.is_number_integer() || _v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        (_v.is_number_unsigned() ? _v.get<uint64_t>() > INT32_MAX : _v.get<int64_t>() > INT32_MAX))
    {
      return "a 32-bit integer";
    }
    _f.*_field = _v.get<int>();
    return {};
  };
}

Reader Mask(uint32_t GameSettingsFields::*_field)
{
  return [_field](GameSettingsFields& _f, const Json& _v) -> std::string
  {
    if (!_v.is_number_unsigned() || _v.get<uint64_t>() > std::numeric_limits<uint32_t>::max())
    {
      return "a layer mask (a 32-bit unsigned integer)";
    }
    _f.*_field = _v.get<uint32_t>();
    return {};
  };
}

Reader Text(std::string GameSettingsFields::*_field)
{
  return [_field](GameSettingsFields& _f, const Json& _v) -> std::string
  {
    if (!_v.is_string())
    {
      return "a string";
    }
    _f.*_field = _v.get<std::string>();
    return {};
  };
}

Reader Vector3(Platform::Vector3 GameSettingsFields::*_field)
{
  return [_field](GameSettingsFields& _f, const Json& _v) -> std::string
  {
    if (!_v.is_array() || _v.size() != 3 || !_v[0].is_number() || !_v[1].is_number() || !_v[2].is_number())
    {
      return "an array of 3 numbers";
    }
    _f.*_field = {_v[0].get<float>(), _v[1].get<float>(), _v[2].get<float>()};
    return {};
  };
}

std::optional<Platform::Vector4> ParseColour(const Json& _v)
{
  if (!_v.is_string())
  {
    return std::nullopt;
  }
  const std::string& s = _v.get_ref<const std::string&>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
      s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
  {
    return std::nullopt;
  }
  auto channel = [&s](size_t _at) { return static_cast<float>(std::stoi(s.substr(_at, 2), nullptr, 16)) / 255.0F; };
  return Platform::Vector4(channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0F);
}

std::string ReadColours(GameSettingsFields& _f, const Json& _v)
{
  if (!_v.is_array())
  {
    return "an array of \"#rrggbb\" colours";
  }
  std::vector<Platform::Vector4> colours;
  for (const Json& item : _v)
  {
    const auto colour = ParseColour(item);
    if (!colour)
    {
      return "an array of \"#rrggbb\" colours";
    }
    colours.push_back(*colour);
  }
  _f.CannonBallsColors = std::move(colours);
  return {};
}

std::string ReadStyle(GameSettingsFields& _f, const Json& _v)
{
  const auto style = _v.is_string() ? Platform::EnumFromName<eCarModelsStyle>(_v.get<std::string>()) : std::nullopt;
  if (!style)
  {
    return "one of " + Platform::QuotedEnumNames<eCarModelsStyle>();
  }
  _f.CarShaderStyle = *style;
  return {};
}

std::string ReadLevelTypes(GameSettingsFields& _f, const Json& _v)
{
  static const char* SHAPE = "an array of {Scene, LevelNum, LevelTypeNum, SubLevelNum, Thumbnail}";
  if (!_v.is_array())
  {
    return SHAPE;
  }
  std::vector<LevelTypeDefinition> table;
  for (const Json& item : _v)
  {
    if (!item.is_object())
    {
      return SHAPE;
    }
    LevelTypeDefinition definition;
    const auto scene = item.contains("Scene") && item["Scene"].is_string()
                           ? Platform::EnumFromName<eScenes>(item["Scene"].get<std::string>())
                           : std::nullopt;
    if (!scene)
    {
      return std::string(SHAPE) + " whose Scene names a scene";
    }
    definition.Scene = *scene;
    for (auto [name, field] : {std::pair{"LevelNum", &LevelTypeDefinition::LevelNum},
                               std::pair{"LevelTypeNum", &LevelTypeDefinition::LevelTypeNum},
                               std::pair{"SubLevelNum", &LevelTypeDefinition::SubLevelNum}})
    {
      if (item.contains(name) && item[name].is_number_integer())
      {
        definition.*field = item[name].get<int>();
      }
    }
    definition.Thumbnail = item.value("Thumbnail", std::string());
    table.push_back(std::move(definition));
  }
  _f.m_levelTypes = std::move(table);
  return {};
}

const std::map<std::string, Reader, std::less<>>& Readers()
{
  using F = GameSettingsFields;
  static const std::map<std::string, Reader, std::less<>> readers = {
      {"ProbStartFromLauncher", Float(&F::ProbStartFromLauncher)},
      {"ProbRateLevel", Float(&F::ProbRateLevel)},
      {"ProbStartFromSidePos", Float(&F::ProbStartFromSidePos)},
      {"ProbEnemyVIP", Float(&F::ProbEnemyVIP)},
      {"NameMaxLength", Int(&F::NameMaxLength)},
      {"GameTimeSec", Float(&F::GameTimeSec)},
      {"InvincibilityTime", Float(&F::InvincibilityTime)},
      {"HitTime", Float(&F::HitTime)},
      {"MaxAICars", Int(&F::MaxAICars)},
      {"ShakeEnemyHitDuration", Float(&F::ShakeEnemyHitDuration)},
      {"ShakePlayerHitDuration", Float(&F::ShakePlayerHitDuration)},
      {"CarSpeedPercentageToMultiply", Float(&F::CarSpeedPercentageToMultiply)},
      {"BoostSpeedPercentageToMultiply", Float(&F::BoostSpeedPercentageToMultiply)},
      {"CannonBallSizeBase", Float(&F::CannonBallSizeBase)},
      {"CannonBallSizeToMultiply", Float(&F::CannonBallSizeToMultiply)},
      {"TagRoad", Text(&F::TagRoad)},
      {"TagObstacle", Text(&F::TagObstacle)},
      {"TagPlayer", Text(&F::TagPlayer)},
      {"TagSpeeder", Text(&F::TagSpeeder)},
      {"TagCannonBall", Text(&F::TagCannonBall)},
      {"TagGoal", Text(&F::TagGoal)},
      {"TagDestroy", Text(&F::TagDestroy)},
      {"CarLerpFactorUpOrientation", Float(&F::CarLerpFactorUpOrientation)},
      {"CarLerpFactorTurnOrientation", Float(&F::CarLerpFactorTurnOrientation)},
      {"BoundariesLayerMask", Mask(&F::BoundariesLayerMask)},
      {"TrajectoryPredictionLayerMask", Mask(&F::TrajectoryPredictionLayerMask)},
      {"CarCollisionExplosionForce", Float(&F::CarCollisionExplosionForce)},
      {"CarForceLateralOnSteering", Float(&F::CarForceLateralOnSteering)},
      {"CannonBallExtraForceForwardDirection", Vector3(&F::CannonBallExtraForceForwardDirection)},
      {"CannonBallForwardExtraForce", Float(&F::CannonBallForwardExtraForce)},
      {"CannonBallNoContactTimer", Float(&F::CannonBallNoContactTimer)},
      {"CannonBallFadeAndReleaseTimer", Float(&F::CannonBallFadeAndReleaseTimer)},
      {"CarShaderStyle", ReadStyle},
      {"MinImpactForceForSplat", Float(&F::MinImpactForceForSplat)},
      {"SplatProbability", Float(&F::SplatProbability)},
      {"RoadLayerMask", Mask(&F::RoadLayerMask)},
      {"SplatCollisionLayerMask", Mask(&F::SplatCollisionLayerMask)},
      {"HitCarParticles", Text(&F::HitCarParticles)},
      {"CoinRewardPosition_1", Int(&F::CoinRewardPosition_1)},
      {"CoinRewardPosition_2", Int(&F::CoinRewardPosition_2)},
      {"CoinRewardPosition_3", Int(&F::CoinRewardPosition_3)},
      {"OfflineEarningsMax", Int(&F::OfflineEarningsMax)},
      {"DailyEarnings", Int(&F::DailyEarnings)},
      {"OfflineEarningsMaxTotHours", Int(&F::OfflineEarningsMaxTotHours)},
      {"CoinRewardHitCar", Int(&F::CoinRewardHitCar)},
      {"CoinRewardRateLevel", Int(&F::CoinRewardRateLevel)},
      {"CoinSpawnDelayInitial", Float(&F::CoinSpawnDelayInitial)},
      {"MinCoinSpawnDelay", Float(&F::MinCoinSpawnDelay)},
      {"SpawnDelayReduceFraction", Float(&F::SpawnDelayReduceFraction)},
      {"CoinCollectedAnimationDuration", Float(&F::CoinCollectedAnimationDuration)},
      {"CoinCollectedAnimationEase", Text(&F::CoinCollectedAnimationEase)},
      {"UI3DLayerMask", Mask(&F::UI3DLayerMask)},
      {"PodiumPrefab", Text(&F::PodiumPrefab)},
      {"CannonPrefab", Text(&F::CannonPrefab)},
      {"CannonBallsColors", ReadColours},
      {"m_numLevelsForEachType", Int(&F::m_numLevelsForEachType)},
      {"m_levelTypes", ReadLevelTypes},
      {"NumCarsForUnlockChance", Int(&F::NumCarsForUnlockChance)},
  };
  return readers;
}
}  // namespace

void GameSettingsFields::ApplyJson(const Json& _json, std::vector<std::string>& _errors)
{
  if (!_json.is_object())
  {
    _errors.push_back("game settings: not a JSON object");
    return;
  }
  for (const auto& [name, value] : _json.items())
  {
    if (name.starts_with("_"))
    {
      continue;
    }
    if (name == "SupportEmail" || name == "TermsUrl")
    {
      if (!value.is_string())
      {
        _errors.push_back(fmt::format("game settings: \"{}\" must be a string", name));
        continue;
      }
      (name == "SupportEmail" ? GAMECONSTANTS::SUPPORT_EMAIL : GAMECONSTANTS::URL_TERMS) = value.get<std::string>();
      continue;
    }
    const auto reader = Readers().find(name);
    if (reader == Readers().end())
    {
      _errors.push_back(fmt::format("game settings: unknown setting \"{}\"", name));
      continue;
    }
    if (const std::string expected = reader->second(*this, value); !expected.empty())
    {
      _errors.push_back(fmt::format("game settings: \"{}\" must be {}, not {}", name, expected, value.dump()));
    }
  }
  if (m_numLevelsForEachType < 1)
  {
    _errors.push_back("game settings: \"m_numLevelsForEachType\" must be at least 1; using 1");
    m_numLevelsForEachType = 1;
  }
}
}  // namespace Morvel
