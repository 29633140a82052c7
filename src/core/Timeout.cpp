/*
 * Runs each wait as a routine on the owner and ties it to a generation number in the shared state.
 * Starting and stopping both advance that number, so a replaced wait that still wakes up finds a
 * mismatch and ends without calling back.
 */
#include "core/Timeout.h"

#include "core/DebugUtils.h"

Timeout::Timeout(Platform::Component* _owner, std::function<void()> _callback)
    : m_owner(_owner), m_state(std::make_shared<State>())
{
  m_state->callback = std::move(_callback);
  DebugUtils::Assert(_owner != nullptr, "Please specify a valid owner");
}

Timeout::~Timeout()
{
  // The routine must not call back into whoever owned this timer.
  m_state->callback = nullptr;
  StopTimeout();
}

void Timeout::StartTimeout(float _timeout)
{
  StopTimeout();
  Platform::Component* owner = m_owner.Get();
  if (owner == nullptr)
  {
    DebugUtils::LogError("Please specify a valid owner");
    return;
  }
  // StopTimeout has already advanced the number once, so the first start of a new timer waits
  // under generation 2.
  const uint64_t generation = ++m_state->generation;
  m_state->routine = owner->StartCoroutine(Wait(m_state, generation, _timeout));
}

void Timeout::StopTimeout()
{
  if (Platform::Component* owner = m_owner.Get(); owner != nullptr && m_state->routine.IsValid())
  {
    owner->StopCoroutine(m_state->routine);
  }
  m_state->routine = {};
  ++m_state->generation;
}

bool Timeout::IsTimerActive() const { return m_state->routine.IsValid(); }

Platform::Routine Timeout::Wait(std::shared_ptr<State> _state, uint64_t _generation, float _timeout)
{
  co_await Platform::WaitForSecondsRealtime(_timeout);
  if (_state->generation != _generation)
  {
    DebugUtils::LogWarning("Timeout! (Ignore)");
    co_return;
  }
  DebugUtils::Log("Timeout!");
  // Cleared before the callback runs: the timer then reads as inactive inside it, and a restart
  // from there keeps its new handle.
  _state->routine = {};
  if (_state->callback)
  {
    // A copy: the callback may restart this timer, which replaces the stored one.
    const std::function<void()> callback = _state->callback;
    callback();
  }
}
