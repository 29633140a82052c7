/*
 * Keeps the samples sorted by frame, which Add enforces, so that Find can use a binary search.
 * Before that, Find tries the sample it found last and the one after it, and every hit moves the
 * cursor.
 */
#include "race/drivers/RaceInputLog.h"

#include <algorithm>

#include "core/DebugUtils.h"

namespace Morvel
{
void RaceInputLog::Add(const Sample& _sample)
{
  if (!DebugUtils::Verify(m_samples.empty() || _sample.frame > m_samples.back().frame,
                          "A race input sample must come after the last one"))
  {
    return;
  }
  m_samples.push_back(_sample);
}

const RaceInputLog::Sample* RaceInputLog::Find(int64_t _frame) const
{
  // With the cursor on frame 10 and 12 stored next, asking for 10 or 12 ends here; asking for 11
  // goes on to the search, returns null and leaves the cursor alone.
  for (size_t next = m_cursor; next < m_samples.size() && next <= m_cursor + 1; ++next)
  {
    if (m_samples[next].frame == _frame)
    {
      m_cursor = next;
      return &m_samples[next];
    }
  }
  const auto found = std::lower_bound(m_samples.begin(), m_samples.end(), _frame,
                                      [](const Sample& _sample, int64_t _wanted) { return _sample.frame < _wanted; });
  if (found == m_samples.end() || found->frame != _frame)
  {
    return nullptr;
  }
  m_cursor = static_cast<size_t>(found - m_samples.begin());
  return &*found;
}

void RaceInputLog::Clear()
{
  m_samples.clear();
  m_cursor = 0;
}
}  // namespace Morvel
