/*
 * Turns race results into analytics events: both methods build on one shared parameter list and
 * hand it to LogGated, which drops it unless the service is Enabled.
 */
#include "services/SingletonServiceAnalytics_Game.h"

#include "data/eCarModels.h"

namespace Morvel
{
std::vector<SingletonServiceAnalytics_Game::Parameter> SingletonServiceAnalytics_Game::RaceParameters(
    const GameStats& _stats)
{
  using N = Platform::AnalyticsNames;
  namespace Common = AnalyticsEvents_Game::Gameplay::Common;
  // Numbers are widened to int64_t, and Win becomes 1 or 0 through FromBool.
  return {{N::PARAMETER_CHARACTER, CarModelName(_stats.CarModel)},
          {N::PARAMETER_LEVEL, int64_t{_stats.Level}},
          {Common::CannonBallType, _stats.CannonBallType},
          {Common::Position, int64_t{_stats.Position}},
          {N::PARAMETER_SCORE, int64_t{_stats.Score}},
          {Common::Win, FromBool(_stats.Win)}};
}

void SingletonServiceAnalytics_Game::LogEventLevelEnd(const GameStats& _stats)
{
  LogGated(Platform::AnalyticsNames::EVENT_LEVEL_END, RaceParameters(_stats));
}

void SingletonServiceAnalytics_Game::LogEventRateLevel(eRateLevel _rate, const GameStats& _stats)
{
  using Rate = AnalyticsEvents_Game::Gameplay::EventRateLevel;
  std::vector<Parameter> parameters{{Rate::Rating, std::string(ToString(_rate))}};
  // The range-for keeps the returned temporary vector alive for the whole loop, so its elements
  // can be moved out; the rating stays first.
  for (Parameter& parameter : RaceParameters(_stats))
  {
    parameters.push_back(std::move(parameter));
  }
  LogGated(Rate::EVENT_NAME, parameters);
}

}  // namespace Morvel
