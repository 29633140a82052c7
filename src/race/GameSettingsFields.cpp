/*
 * Overrides game settings from JSON, all or nothing. ApplyJson and LoadFile differ only in where
 * the data comes from: each wraps its DataReader call in a function and passes it to Apply. Apply
 * runs the four Read functions on a copy of the fields, gathers the reader's faults, and commits
 * the copy together with the support address and terms page only when there are none. The Read
 * functions therefore may write freely, even after a fault.
 */
#include "race/GameSettingsFields.h"

#include "data/GAMECONSTANTS.h"
#include "platform/runtime/DataReader.h"

namespace Morvel
{
namespace
{
using Platform::DataNode;
using Platform::DataRange;
using Platform::DataReader;
using Platform::Presence;

// The ranges the game's arithmetic stays sound in; generous beyond any tuning.
const DataRange PROBABILITY = DataRange::Between(0, 1);
const DataRange SECONDS = DataRange::Between(0, 3600);
const DataRange FACTOR = DataRange::Between(0, 1000);
const DataRange FORCE = DataRange::Between(0, 1e6);
// Every coin reward is tripled for the VIP player and added to a 32-bit count.
const DataRange COINS = DataRange::Between(0, 1'000'000);

// Each member is read under the field's own name, so renaming one means changing the settings file
// too. Fields the file does not name keep the value they came in with.
void ReadRaceFields(DataNode& _n, GameSettingsFields& _f)
{
  _n.Float("ProbStartFromLauncher", _f.ProbStartFromLauncher, PROBABILITY);
  _n.Float("ProbRateLevel", _f.ProbRateLevel, PROBABILITY);
  _n.Float("ProbStartFromSidePos", _f.ProbStartFromSidePos, PROBABILITY);
  _n.Float("ProbEnemyVIP", _f.ProbEnemyVIP, PROBABILITY);
  _n.Int("NameMaxLength", _f.NameMaxLength, DataRange::Between(1, 100));
  // A race needs some length, so 0 is refused here although the SECONDS range accepts it.
  _n.Float("GameTimeSec", _f.GameTimeSec, DataRange::AboveAtMost(0, 3600));
  _n.Float("InvincibilityTime", _f.InvincibilityTime, SECONDS);
  _n.Float("HitTime", _f.HitTime, SECONDS);
  _n.Int("MaxAICars", _f.MaxAICars, DataRange::Between(0, 64));
  _n.Float("ShakeEnemyHitDuration", _f.ShakeEnemyHitDuration, SECONDS);
  _n.Float("ShakePlayerHitDuration", _f.ShakePlayerHitDuration, SECONDS);
  _n.Float("CarSpeedPercentageToMultiply", _f.CarSpeedPercentageToMultiply, FACTOR);
  _n.Float("BoostSpeedPercentageToMultiply", _f.BoostSpeedPercentageToMultiply, FACTOR);
  _n.Float("CannonBallSizeBase", _f.CannonBallSizeBase, DataRange::AboveAtMost(0, 100));
  _n.Float("CannonBallSizeToMultiply", _f.CannonBallSizeToMultiply, DataRange::Between(0, 100));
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
  _n.Float("CarLerpFactorUpOrientation", _f.CarLerpFactorUpOrientation, FACTOR);
  _n.Float("CarLerpFactorTurnOrientation", _f.CarLerpFactorTurnOrientation, FACTOR);
  // Layer masks are read as unsigned 32-bit values with no range, since each bit stands on its own
  // and the top one may be set.
  _n.UInt32("BoundariesLayerMask", _f.BoundariesLayerMask);
  _n.UInt32("TrajectoryPredictionLayerMask", _f.TrajectoryPredictionLayerMask);
  _n.Float("CarCollisionExplosionForce", _f.CarCollisionExplosionForce, FORCE);
  _n.Float("CarForceLateralOnSteering", _f.CarForceLateralOnSteering, FORCE);
  _n.Vector("CannonBallExtraForceForwardDirection", _f.CannonBallExtraForceForwardDirection);
  _n.Float("CannonBallForwardExtraForce", _f.CannonBallForwardExtraForce, FORCE);
  _n.Float("CannonBallNoContactTimer", _f.CannonBallNoContactTimer, SECONDS);
  _n.Float("CannonBallFadeAndReleaseTimer", _f.CannonBallFadeAndReleaseTimer, SECONDS);
  _n.Enum("CarShaderStyle", _f.CarShaderStyle, Platform::EnumFromName<eCarModelsStyle>, "car shader style",
          Platform::EnumNameList<eCarModelsStyle>());
  _n.Float("MinImpactForceForSplat", _f.MinImpactForceForSplat, FORCE);
  _n.Float("SplatProbability", _f.SplatProbability, PROBABILITY);
  _n.UInt32("RoadLayerMask", _f.RoadLayerMask);
  _n.UInt32("SplatCollisionLayerMask", _f.SplatCollisionLayerMask);
  _n.String("HitCarParticles", _f.HitCarParticles);
}

void ReadEconomyFields(DataNode& _n, GameSettingsFields& _f)
{
  // At the top of the COINS range a tripled reward is 3,000,000, so about 715 of them fit in a
  // signed 32-bit count, whose limit is 2,147,483,647.
  _n.Int("CoinRewardPosition_1", _f.CoinRewardPosition_1, COINS);
  _n.Int("CoinRewardPosition_2", _f.CoinRewardPosition_2, COINS);
  _n.Int("CoinRewardPosition_3", _f.CoinRewardPosition_3, COINS);
  _n.Int("OfflineEarningsMax", _f.OfflineEarningsMax, COINS);
  _n.Int("DailyEarnings", _f.DailyEarnings, COINS);
  // The upper bound is 24 * 365 = 8760 hours, one year.
  _n.Int("OfflineEarningsMaxTotHours", _f.OfflineEarningsMaxTotHours, DataRange::Between(0, 24 * 365));
  _n.Int("CoinRewardHitCar", _f.CoinRewardHitCar, COINS);
  _n.Int("CoinRewardRateLevel", _f.CoinRewardRateLevel, COINS);
  _n.Float("CoinSpawnDelayInitial", _f.CoinSpawnDelayInitial, SECONDS);
  _n.Float("MinCoinSpawnDelay", _f.MinCoinSpawnDelay, SECONDS);
  // Must be above 0, while the two delays before it may be 0.
  _n.Float("SpawnDelayReduceFraction", _f.SpawnDelayReduceFraction, DataRange::AboveAtMost(0, 1000));
  _n.Float("CoinCollectedAnimationDuration", _f.CoinCollectedAnimationDuration, SECONDS);
  _n.String("CoinCollectedAnimationEase", _f.CoinCollectedAnimationEase);
  _n.UInt32("UI3DLayerMask", _f.UI3DLayerMask);
  _n.String("PodiumPrefab", _f.PodiumPrefab);
  _n.String("CannonPrefab", _f.CannonPrefab);
  // At least 1, so the number of cars is never 0.
  _n.Int("NumCarsForUnlockChance", _f.NumCarsForUnlockChance, DataRange::Between(1, 100));
}

// Both lists are read into local vectors and then replace the old ones whole: a file with two
// colours leaves exactly two, not two added to those already there.
void ReadLevelTable(DataNode& _n, GameSettingsFields& _f)
{
  std::vector<Platform::Vector4> colours;
  // The body runs only if the list was read, so a file without it keeps the present colours. An
  // empty list is a fault, and moving it into the copy does no harm because Apply then throws the
  // copy away.
  if (_n.List("CannonBallsColors", [&](DataNode& _item) { _item.AsColour(colours.emplace_back()); }))
  {
    if (colours.empty())
    {
      _n.Fault("CannonBallsColors", "the cannon needs at least one ball colour");
    }
    _f.CannonBallsColors = std::move(colours);
  }
  _n.Int("m_numLevelsForEachType", _f.m_numLevelsForEachType, DataRange::AtLeast(1));
  std::vector<LevelTypeDefinition> table;
  const bool listed = _n.ObjectList("m_levelTypes",
                                    [&](DataNode& _item)
                                    {
                                      // The reference stays valid for this item only, as the next
                                      // emplace_back may move the table.
                                      LevelTypeDefinition& definition = table.emplace_back();
                                      _item.Enum("Scene", definition.Scene, Platform::EnumFromName<eScenes>, "scene",
                                                 {}, Presence::Required);
                                      _item.Int("LevelNum", definition.LevelNum);
                                      _item.Int("LevelTypeNum", definition.LevelTypeNum);
                                      _item.Int("SubLevelNum", definition.SubLevelNum);
                                      _item.String("Thumbnail", definition.Thumbnail);
                                    });
  // listed keeps two cases apart: a list that is there but empty is a fault, while one that was
  // not read leaves the present level table as it is.
  if (listed && table.empty())
  {
    _n.Fault("m_levelTypes", "the level table needs at least one level");
  }
  if (listed)
  {
    _f.m_levelTypes = std::move(table);
  }
}
// Reads into a copy, so that a refused file changes nothing.
bool Apply(GameSettingsFields& _fields, DataReader& _reader,
           const std::function<void(const DataNode::ReadValue&)>& _read, std::vector<std::string>& _errors)
{
  // Starts from the current values, not the defaults, so settings applied one after another add
  // up.
  GameSettingsFields next = _fields;
  // The two texts live outside the fields, so they get working copies of their own. Starting from
  // the current constants means that a file without them writes the same texts back.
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
  // Has to follow _read, which is what fills the reader with faults. They are appended, so earlier
  // errors in _errors are kept.
  _errors.insert(_errors.end(), _reader.Faults().begin(), _reader.Faults().end());
  if (!_reader.Ok())
  {
    return false;
  }
  // The point of commit: nothing below can refuse the file, so the fields and the two constants
  // change together.
  _fields = std::move(next);
  GAMECONSTANTS::SUPPORT_EMAIL = supportEmail;
  GAMECONSTANTS::URL_TERMS = termsUrl;
  return true;
}
}  // namespace

// The function passed on must use the very reader given to Apply, because Apply looks for the
// faults there. The inner _read is the callback Apply supplies.
bool GameSettingsFields::ApplyJson(const nlohmann::ordered_json& _json, std::vector<std::string>& _errors,
                                   const std::string& _file)
{
  DataReader reader(_file);
  return Apply(
      *this, reader, [&](const DataNode::ReadValue& _read) { reader.Read(_json, _read); }, _errors);
}

// Takes the same path as ApplyJson, with the reader fetching the data from RESOURCE_PATH itself.
bool GameSettingsFields::LoadFile(std::vector<std::string>& _errors)
{
  DataReader reader;
  return Apply(
      *this, reader, [&](const DataNode::ReadValue& _read) { reader.Load(RESOURCE_PATH, _read); }, _errors);
}

}  // namespace Morvel
