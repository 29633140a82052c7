#pragma once
// GameSettingsFields: every tunable number of the race and the economy, with its default,
// in the order the game settings declare them. SingletonGameSettings is these fields on a
// boot-scene component; the values the boot scene edits come from
// assets/settings/game_settings.json (LoadFile), where any field may be overridden by
// its name. Templates are named by resource path; layer masks are bit masks.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/LevelTypeDefinition.h"
#include "platform/runtime/MathTypes.h"
#include "race/CarModelInfo.h"
#include "race/eCarModelsStyle.h"

namespace Morvel
{
struct GameSettingsFields
{
  static constexpr const char* RESOURCE_PATH = "settings/game_settings";

  float ProbStartFromLauncher = 0.1F;
  float ProbRateLevel = 0.1F;
  float ProbStartFromSidePos = 0.4F;
  float ProbEnemyVIP = 0.05F;
  int NameMaxLength = 10;
  float GameTimeSec = 30.0F;
  float InvincibilityTime = 2.0F;
  float HitTime = 2.0F;
  int MaxAICars = 4;
  float ShakeEnemyHitDuration = 1.0F;
  float ShakePlayerHitDuration = 1.0F;
  float CarSpeedPercentageToMultiply = 0.1F;
  float BoostSpeedPercentageToMultiply = 0.2F;
  float CannonBallSizeBase = 1.0F;
  float CannonBallSizeToMultiply = 1.0F;
  std::string TagRoad = "Road";
  std::string TagObstacle = "Obstacle";
  std::string TagPlayer = "Player";
  std::string TagSpeeder = "Speeder";
  std::string TagCannonBall = "CannonBall";
  std::string TagGoal = "Goal";
  std::string TagDestroy = "Destroy";
  float CarLerpFactorUpOrientation = 8.0F;
  float CarLerpFactorTurnOrientation = 4.0F;
  uint32_t BoundariesLayerMask = 0;
  uint32_t TrajectoryPredictionLayerMask = 0;
  float CarCollisionExplosionForce = 1.0F;
  float CarForceLateralOnSteering = 1.0F;
  Platform::Vector3 CannonBallExtraForceForwardDirection{0.0F, 0.0F, -1.0F};
  float CannonBallForwardExtraForce = 10.0F;
  float CannonBallNoContactTimer = 4.0F;
  float CannonBallFadeAndReleaseTimer = 2.0F;
  eCarModelsStyle CarShaderStyle = eCarModelsStyle::normal;
  float MinImpactForceForSplat = 0.0F;
  float SplatProbability = 1.0F;
  uint32_t RoadLayerMask = 0;
  uint32_t SplatCollisionLayerMask = 0;
  std::string HitCarParticles;  // template path; empty = none
  int CoinRewardPosition_1 = 50;
  int CoinRewardPosition_2 = 30;
  int CoinRewardPosition_3 = 20;
  int OfflineEarningsMax = 180;
  int DailyEarnings = 250;
  int OfflineEarningsMaxTotHours = 2;
  int CoinRewardHitCar = 5;
  int CoinRewardRateLevel = 30;
  float CoinSpawnDelayInitial = 0.2F;
  float MinCoinSpawnDelay = 0.005F;
  float SpawnDelayReduceFraction = 1.2F;
  float CoinCollectedAnimationDuration = 0.2F;
  std::string CoinCollectedAnimationEase = "linear";
  uint32_t UI3DLayerMask = 0;
  std::string PodiumPrefab;  // template path; empty = none
  std::string CannonPrefab;  // template path; empty = none
  std::vector<Platform::Vector4> CannonBallsColors;
  int m_numLevelsForEachType = 2;
  std::vector<LevelTypeDefinition> m_levelTypes;
  std::vector<CarModelInfo> m_carModelInfo;
  int NumCarsForUnlockChance = 5;

  // Overrides the fields named in the settings file (and the support address and terms
  // page of GAMECONSTANTS). A file with any fault (a member of the wrong kind, out of
  // range, or unknown) changes nothing: each fault is added to _errors and the result is
  // false. _file names the data in each fault.
  bool LoadFile(std::vector<std::string>& _errors);
  bool ApplyJson(const nlohmann::ordered_json& _json, std::vector<std::string>& _errors,
                 const std::string& _file = "game settings");
};
}  // namespace Morvel
