#pragma once
// ScoreVisualiserCounter: a number that counts towards each new score (5 % of the way,
// at least 1, every 0.2 s of real time; ProgressiveCounterVisualiser), written with the
// player's group separators. The text changes only when the shown value does.
//
// ScoreVisualiserIndirect is the same display with its counting settings checked at
// wake (the text must be set); both step in every frame with the frame's real length,
// so they count while the game is paused.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "progression/ProgressiveCounterVisualiser.h"

namespace Platform
{
class Text;
}  // namespace Platform

namespace Morvel
{
class ScoreVisualiserCounter : public Platform::Component
{
 public:
  Platform::Ref<Platform::Text> m_text;

  void SetScore(int _score, bool _force);
  void ResetScore();
  int ShownScore() const { return m_counter.ScoreCounter(); }
  ProgressiveCounterVisualiser& Counter() { return m_counter; }

  void Awake() override;
  void Update() override;

 protected:
  void Write();

  ProgressiveCounterVisualiser m_counter;
};
}  // namespace Morvel
