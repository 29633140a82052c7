#pragma once
// ScoreVisualiser: a number in a text element, written with the player's group
// separators (StringHelpers::GetScoreFormat), and set only when it changes. The text is
// the one on the same object unless the screen names another.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Text;
}  // namespace Platform

namespace Morvel
{
class ScoreVisualiser : public Platform::Component
{
 public:
  Platform::Ref<Platform::Text> m_text;

  void SetScore(int _score);
  void ResetScore() { SetScore(0); }
  int Score() const { return m_score; }

  void Awake() override;

 private:
  int m_score = 0;
  bool m_written = false;
};
}  // namespace Morvel
