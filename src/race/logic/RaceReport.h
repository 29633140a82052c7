#pragma once
// RaceReport: the result of one simulated race, printed by the headless race run as one
// JSON line on stdout. Members keep this order; times are game seconds since the level
// started, rounded to milliseconds so the line is stable across runs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Morvel
{
struct RaceReport
{
  struct StateChange
  {
    std::string State;
    double Time = 0.0;
  };
  struct Participant
  {
    std::string Name;
    bool User = false;
    int Score = 0;
  };

  int Level = 0;
  int64_t Seed = 0;
  std::vector<StateChange> States;
  int AICars = 0;
  std::vector<Participant> Participants;  // the score table's order: the player, then spawn order
  std::vector<std::string> Leaderboard;   // names in the leaderboard's slots
  int Position = 0;
  bool Win = false;
  int CoinReward = 0;
  bool KeyReward = false;
  int NumReachGoal = 0;
  int NumRestartFromGoal = 0;
  std::string CannonBallType;
  int Shots = 0;    // cannon balls fired
  int CarHits = 0;  // balls that struck a car
  int Splats = 0;   // paint splats laid on the road

  // A race played through the screens: the save once the level-end screen was left (the
  // selected car is the one the race was driven with), and the screens shown since the
  // previous race ended.
  struct AfterRace
  {
    int Coins = 0;
    int Keys = 0;
    int Level = 0;
    std::string Car;
    std::vector<std::string> Screens;
  };
  std::optional<AfterRace> After;

  std::string ToJsonLine() const;
};
}  // namespace Morvel
