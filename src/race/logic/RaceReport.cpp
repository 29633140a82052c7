/*
 * Serialises a finished race into one line of JSON. The fields are copied in a fixed order, nested
 * lists are built first and moved in, and the save's values follow only when After is set.
 */
#include "race/logic/RaceReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace Morvel
{
std::string RaceReport::ToJsonLine() const
{
  // ordered_json keeps insertion order, where the plain json type would sort the keys; moving a
  // statement here therefore changes the output.
  nlohmann::ordered_json line;
  line["level"] = Level;
  line["seed"] = Seed;
  // Made an array explicitly, so that a race without state changes prints [] and not null.
  nlohmann::ordered_json states = nlohmann::ordered_json::array();
  for (const StateChange& change : States)
  {
    nlohmann::ordered_json entry;
    entry["state"] = change.State;
    // For example, 1.23456 becomes 1234.56, rounds to 1235 and is written as 1.235.
    entry["time"] = std::round(change.Time * 1000.0) / 1000.0;
    states.push_back(std::move(entry));
  }
  line["states"] = std::move(states);
  line["aiCars"] = AICars;
  nlohmann::ordered_json participants = nlohmann::ordered_json::array();
  for (const Participant& participant : Participants)
  {
    nlohmann::ordered_json entry;
    entry["name"] = participant.Name;
    entry["user"] = participant.User;
    entry["score"] = participant.Score;
    participants.push_back(std::move(entry));
  }
  line["participants"] = std::move(participants);
  line["leaderboard"] = Leaderboard;
  line["position"] = Position;
  line["win"] = Win;
  line["coinReward"] = CoinReward;
  line["keyReward"] = KeyReward;
  line["numReachGoal"] = NumReachGoal;
  line["numRestartFromGoal"] = NumRestartFromGoal;
  line["cannonBallType"] = CannonBallType;
  line["shots"] = Shots;
  line["carHits"] = CarHits;
  line["splats"] = Splats;
  // Without After these keys are left out altogether, not written as null.
  if (After)
  {
    line["coinsAfter"] = After->Coins;
    line["keysAfter"] = After->Keys;
    line["levelAfter"] = After->Level;
    line["car"] = After->Car;
    line["screens"] = After->Screens;
  }
  // Names come from data files: replace bad UTF-8 rather than fail the whole line.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace Morvel
