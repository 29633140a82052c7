/*
 * Writes a score into a text element, skipping the formatting and the write when the number
 * repeats.
 */
#include "progression/ScoreVisualiser.h"

#include "core/StringHelpers.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

namespace Morvel
{
void ScoreVisualiser::Awake()
{
  if (!m_text)
  {
    m_text = GetComponent<Platform::Text>();
  }
}

void ScoreVisualiser::SetScore(int _score)
{
  // m_written lets a first score of 0 through, although m_score already starts at 0.
  if (m_written && _score == m_score)
  {
    return;
  }
  m_score = _score;
  m_written = true;
  if (Platform::Text* text = m_text.Get())
  {
    text->SetText(StringHelpers::GetScoreFormat(_score));
  }
}
}  // namespace Morvel
