/*
 * Connects the counter to a text element: the counter decides when the shown value changes, and
 * Write formats it.
 */
#include "progression/ScoreVisualiserCounter.h"

#include "core/StringHelpers.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Text.h"

namespace Morvel
{
void ScoreVisualiserCounter::Awake()
{
  if (!m_text)
  {
    m_text = GetComponent<Platform::Text>();
  }
}

void ScoreVisualiserCounter::SetScore(int _score, bool _force)
{
  // False while the score is only a new target; Update then writes the text as the value steps.
  if (m_counter.SetScore(_score, _force))
  {
    Write();
  }
}

void ScoreVisualiserCounter::ResetScore()
{
  m_counter.ResetScore();
  // The counter's reset reports no change, so the text is written unconditionally.
  Write();
}

void ScoreVisualiserCounter::Update()
{
  if (m_counter.Update(Platform::Time::unscaledDeltaTime()))
  {
    Write();
  }
}

void ScoreVisualiserCounter::Write()
{
  if (Platform::Text* text = m_text.Get())
  {
    text->SetText(StringHelpers::GetScoreFormat(m_counter.ScoreCounter()));
  }
}
}  // namespace Morvel
