/*
 * Holds callbacks until completion, then runs them in the order they were registered.
 */
#include "platform/runtime/AsyncOperation.h"

namespace Platform
{
void AsyncOperation::OnCompleted(Callback _callback)
{
  if (!_callback)
  {
    return;
  }
  if (m_done)
  {
    _callback(*this);
    return;
  }
  m_callbacks.push_back(std::move(_callback));
}

void AsyncOperation::Complete()
{
  // Set before the callbacks run, so one registered from inside a callback runs at once.
  m_done = true;
  m_progress = 1.0F;
  std::vector<Callback> callbacks = std::move(m_callbacks);
  m_callbacks.clear();
  for (Callback& callback : callbacks)
  {
    callback(*this);
  }
}
}  // namespace Platform
