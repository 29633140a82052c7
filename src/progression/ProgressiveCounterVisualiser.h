#pragma once
// ProgressiveCounterVisualiser: a shown number that walks towards its target: every
// m_updateTimeGap seconds it moves by m_countingSpeed of the remaining distance, at least
// 1, so a big reward counts up fast at first and settles gently. The first step is taken
// at once; a target reached leaves the timer at 0, so the next target starts at once too.
// A plain object, stepped by its owner with the frame's real length.

#include <cstdint>

namespace Morvel
{
class ProgressiveCounterVisualiser
{
 public:
  bool m_countingEnabled = true;
  float m_countingSpeed = 0.05F;
  float m_updateTimeGap = 0.2F;

  // True when the shown value changed (a jump with _force or with counting off).
  bool SetScore(int _score, bool _force);
  // True when the shown value stepped.
  bool Update(float _dt);
  void ResetScore();

  int Score() const { return m_score; }
  int ScoreCounter() const { return static_cast<int>(m_scoreCounter); }

 private:
  float m_timer = 0.0F;
  int m_score = 0;
  float m_scoreCounter = 0.0F;
};
}  // namespace Morvel
