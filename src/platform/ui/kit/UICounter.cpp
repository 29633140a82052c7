/*
 * Moves a shown number towards a target and writes it as grouped digits. SetValue sets the course,
 * Update advances it each frame, and both show the result through Write.
 */
#include "platform/ui/kit/UICounter.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Time.h"
#include "platform/ui/Text.h"

namespace Platform
{
std::string UICounter::Group(int64_t _value)
{
  const bool negative = _value < 0;
  // The magnitude as unsigned, so the most negative value has one too.
  uint64_t magnitude = negative ? 0U - static_cast<uint64_t>(_value) : static_cast<uint64_t>(_value);
  std::string digits = std::to_string(magnitude);
  std::string grouped;
  // Length of the leading group, 1 to 3 digits: seven digits leave 1, so "1234567" splits into
  // "1", "234" and "567".
  const size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  grouped.append(digits, 0, first);
  for (size_t at = first; at < digits.size(); at += 3)
  {
    grouped.push_back(',');
    grouped.append(digits, at, 3);
  }
  return negative ? "-" + grouped : grouped;
}

void UICounter::SetValue(int64_t _value, bool _animate)
{
  m_target = _value;
  // Starting from the shown number lets a change in mid-count go on without a jump.
  m_from = m_shown;
  m_elapsed = 0.0F;
  if (!_animate || countSeconds <= 0.0F)
  {
    m_shown = _value;
  }
  Write();
}

void UICounter::Update()
{
  if (m_shown == m_target)
  {
    return;
  }
  m_elapsed += Time::unscaledDeltaTime();
  const double share = std::clamp(static_cast<double>(m_elapsed / countSeconds), 0.0, 1.0);
  // At full share the target is taken as it is, so rounding through double cannot keep the count
  // from ending.
  m_shown = share >= 1.0 ? m_target
                         : m_from + static_cast<int64_t>(std::llround(static_cast<double>(m_target - m_from) * share));
  Write();
}

void UICounter::Write()
{
  if (Text* text = label.Get())
  {
    text->SetText(prefix + Group(m_shown));
  }
}
}  // namespace Platform
