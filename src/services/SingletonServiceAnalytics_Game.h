#pragma once
// SingletonServiceAnalytics_Game: the game's analytics service: the generic events plus
// the two race events, level end and the player's rating of a level.

#include "data/GameStats.h"
#include "services/SingletonServiceAnalytics.h"
#include "services/eRateLevel.h"

namespace Morvel
{
class SingletonServiceAnalytics_Game : public SingletonServiceAnalytics<SingletonServiceAnalytics_Game>
{
 public:
  void LogEventLevelEnd(const GameStats& _stats);
  void LogEventRateLevel(eRateLevel _rate, const GameStats& _stats);

 private:
  // The level-end parameters, in the order they are sent.
  static std::vector<Parameter> RaceParameters(const GameStats& _stats);
};
}  // namespace Morvel
