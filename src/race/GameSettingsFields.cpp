#include "race/GameSettingsFields.h"

#include "platform/runtime/DataReader.h"
#include "race/GAMECONSTANTS.h"

namespace Morvel
{
namespace
{
using Platform::DataNode;
using Platform::DataRange;
using Platform::DataReader;
using Platform::Presence;

void ReadRaceFields(DataNode& _n, GameSettingsFields& _f)
{
  _n.Float("ProbStartFromLauncher", _f.ProbStartFromLauncher);
  _n.Float("ProbRateLevel", _f.ProbRateLevel);
  _n.Float("ProbStartFromSidePos", _f.ProbStartFromSidePos);
  _n.Float("ProbEnemyVIP", _f.ProbEnemyVIP);
  _n.Int("NameMaxLength", _f.NameMaxLength);
  _n.Float("GameTimeSec", _f.GameTimeSec);
  _n.Float("InvincibilityTime", _f.InvincibilityTime);
  _n.Float("HitTime", _f.HitTime);
  _n.Int("MaxAICars", _f.MaxAICars);
  _n.Float("ShakeEnemyHitDuration", _f.ShakeEnemyHitDuration);
  _n.Float("ShakePlayerHitDuration", _f.ShakePlayerHitDuration);
  _n.Float("CarSpeedPercentageToMultiply", _f.CarSpeedPercentageToMultiply);
  _n.Float("BoostSpeedPercentageToMultiply", _f.BoostSpeedPercentageToMultiply);
  _n.Float("CannonBallSizeBase", _f.CannonBallSizeBase);
  _n.Float("CannonBallSizeToMultiply", _f.CannonBallSizeToMultiply);
  _n.String("TagRoad", _f.TagRoad);
  _n.String("TagObstacle", _f.TagObstacle);
  _n.String("TagPlayer", _f.TagPlayer);
  _n.String("TagSpeeder", _f.TagSpeeder);
  _n.String("TagCannonBall", _f.TagCannonBall);
  _n.String("TagGoal", _f.TagGoal);
  _n.String("TagDestroy", _f.TagDestroy);
}

void ReadPhysicsFields(DataNode& _n, GameSettingsFields& _f)
{
  _n.Float("CarLerpFactorUpOrientation", _f.CarLerpFactorUpOrientation);
  _n.Float("CarLerpFactorTurnOrientation", _f.CarLerpFactorTurnOrientation);
  _n.UInt32("BoundariesLayerMask", _f.BoundariesLayerMask);
  _n.UInt32("TrajectoryPredictionLayerMask", _f.TrajectoryPredictionLayerMask);
  _n.Float("CarCollisionExplosionForce", _f.CarCollisionExplosionForce);
  _n.Float("CarForceLateralOnSteering", _f.CarForceLateralOnSteering);
  _n.Vector("CannonBallExtraForceForwardDirection", _f.CannonBallExtraForceForwardDirection);
  _n.Float("CannonBallForwardExtraForce", _f.CannonBallForwardExtraForce);
  _n.Float("CannonBallNoContactTimer", _f.CannonBallNoContactTimer);
  _n.Float("CannonBallFadeAndReleaseTimer", _f.CannonBallFadeAndReleaseTimer);
  _n.Enum("CarShaderStyle", _f.CarShaderStyle, ParseCarModelsStyle, "car shader style", "normal, toon or toon_alt");
  _n.Float("MinImpactForceForSplat", _f.MinImpactForceForSplat);
  _n.Float("SplatProbability", _f.SplatProbability);
  _n.UInt32("RoadLayerMask", _f.RoadLayerMask);
  _n.UInt32("SplatCollisionLayerMask", _f.SplatCollisionLayerMask);
  _n.String("HitCarParticles", _f.HitCarParticles);
}

void ReadEconomyFields(DataNode& _n, GameSettingsFields& _f)
{
  _n.Int("CoinRewardPosition_1", _f.CoinRewardPosition_1);
  _n.Int("CoinRewardPosition_2", _f.CoinRewardPosition_2);
  _n.Int("CoinRewardPosition_3", _f.CoinRewardPosition_3);
  _n.Int("OfflineEarningsMax", _f.OfflineEarningsMax);
  _n.Int("DailyEarnings", _f.DailyEarnings);
  _n.Int("OfflineEarningsMaxTotHours", _f.OfflineEarningsMaxTotHours);
  _n.Int("CoinRewardHitCar", _f.CoinRewardHitCar);
  _n.Int("CoinRewardRateLevel", _f.CoinRewardRateLevel);
  _n.Float("CoinSpawnDelayInitial", _f.CoinSpawnDelayInitial);
  _n.Float("MinCoinSpawnDelay", _f.MinCoinSpawnDelay);
  _n.Float("SpawnDelayReduceFraction", _f.SpawnDelayReduceFraction);
  _n.Float("CoinCollectedAnimationDuration", _f.CoinCollectedAnimationDuration);
  _n.String("CoinCollectedAnimationEase", _f.CoinCollectedAnimationEase);
  _n.UInt32("UI3DLayerMask", _f.UI3DLayerMask);
  _n.String("PodiumPrefab", _f.PodiumPrefab);
  _n.String("CannonPrefab", _f.CannonPrefab);
  _n.Int("NumCarsForUnlockChance", _f.NumCarsForUnlockChance);
}

void ReadLevelTable(DataNode& _n, GameSettingsFields& _f)
{
  std::vector<Platform::Vector4> colours;
  if (_n.List("CannonBallsColors", [&](DataNode& _item) { _item.AsColour(colours.emplace_back()); }))
  {
    _f.CannonBallsColors = std::move(colours);
  }
  _n.Int("m_numLevelsForEachType", _f.m_numLevelsForEachType, DataRange::AtLeast(1));
  std::vector<LevelTypeDefinition> table;
  const bool listed =
      _n.ObjectList("m_levelTypes",
                    [&](DataNode& _item)
                    {
                      LevelTypeDefinition& definition = table.emplace_back();
                      _item.Enum("Scene", definition.Scene, ParseScene, "scene", {}, Presence::Required);
                      _item.Int("LevelNum", definition.LevelNum);
                      _item.Int("LevelTypeNum", definition.LevelTypeNum);
                      _item.Int("SubLevelNum", definition.SubLevelNum);
                      _item.String("Thumbnail", definition.Thumbnail);
                    });
  if (listed)
  {
    _f.m_levelTypes = std::move(table);
  }
}
// Reads into a copy, so that a refused file changes nothing.
bool Apply(GameSettingsFields& _fields, DataReader& _reader,
           const std::function<void(const DataNode::ReadValue&)>& _read, std::vector<std::string>& _errors)
{
  GameSettingsFields next = _fields;
  std::string supportEmail = GAMECONSTANTS::SUPPORT_EMAIL;
  std::string termsUrl = GAMECONSTANTS::URL_TERMS;
  _read(
      [&](DataNode& _root)
      {
        _root.String("SupportEmail", supportEmail);
        _root.String("TermsUrl", termsUrl);
        ReadRaceFields(_root, next);
        ReadPhysicsFields(_root, next);
        ReadEconomyFields(_root, next);
        ReadLevelTable(_root, next);
      });
  _errors.insert(_errors.end(), _reader.Faults().begin(), _reader.Faults().end());
  if (!_reader.Ok())
  {
    return false;
  }
  _fields = std::move(next);
  GAMECONSTANTS::SUPPORT_EMAIL = supportEmail;
  GAMECONSTANTS::URL_TERMS = termsUrl;
  return true;
}
}  // namespace

bool GameSettingsFields::ApplyJson(const nlohmann::ordered_json& _json, std::vector<std::string>& _errors,
                                   const std::string& _file)
{
  DataReader reader(_file);
  return Apply(
      *this, reader, [&](const DataNode::ReadValue& _read) { reader.Read(_json, _read); }, _errors);
}

bool GameSettingsFields::LoadFile(std::vector<std::string>& _errors)
{
  DataReader reader;
  return Apply(
      *this, reader, [&](const DataNode::ReadValue& _read) { reader.Load(RESOURCE_PATH, _read); }, _errors);
}

}  // namespace Morvel
