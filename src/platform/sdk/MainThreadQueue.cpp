/*
 * Holds posted work under a mutex and runs what is due, in posting order, each time RunDue
 * advances the frame counter.
 */
#include "platform/sdk/MainThreadQueue.h"

#include <utility>

namespace Platform
{
void MainThreadQueue::Post(std::function<void()> _work) { PostAfterFrames(0, std::move(_work)); }

void MainThreadQueue::PostAfterFrames(int _frames, std::function<void()> _work)
{
  std::lock_guard<std::mutex> guard(m_mutex);
  // Posted at frame 10 with 3 frames, the work is due at 13 and runs in the fourth RunDue from
  // then. Negative counts are treated as 0.
  m_entries.push_back({m_frame + (_frames > 0 ? _frames : 0), std::move(_work)});
}

void MainThreadQueue::RunDue()
{
  std::vector<std::function<void()>> due;
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    std::vector<Entry> later;
    for (Entry& entry : m_entries)
    {
      if (entry.dueFrame <= m_frame)
      {
        due.push_back(std::move(entry.work));
      }
      else
      {
        later.push_back(std::move(entry));
      }
    }
    m_entries = std::move(later);
    ++m_frame;
  }
  // Runs with the mutex released, because work may post again and locking the same mutex twice on
  // one thread would deadlock.
  for (auto& work : due)
  {
    work();
  }
}

bool MainThreadQueue::IsEmpty() const
{
  std::lock_guard<std::mutex> guard(m_mutex);
  return m_entries.empty();
}
}  // namespace Platform
