#pragma once
// EnemySpawnSchedule: when the computer cars appear after Play, and how strong they are.
// Car i (from 0) appears i / 1.2^i seconds after Play, so the grid fills quickly and then
// more and more slowly; with four cars at 0, 0.833, 1.389 and 1.736 s, and the countdown
// starts after count / 1.2^count seconds (1.929 s for four).

namespace Morvel
{
class EnemySpawnSchedule
{
 public:
  static float SpawnDelay(int _index);
  static float CountdownDelay(int _count) { return SpawnDelay(_count); }
  // A computer car's upgrade level: one of the player's level - 1, level, level + 1,
  // drawn uniformly, and never below 1.
  static int DrawUpgradeLevel(int _playerLevel);
  // Seconds a computer car waits before it moves, drawn once when the race starts.
  static float DrawStartDelay(float _maxStartDelay, float _startDelayProb);
};
}  // namespace Morvel
