/*
 * Runs a repeated check as a coroutine on the owner. The timer and the coroutine share a State,
 * whose generation number tells a coroutine whether it still belongs to the current run.
 */
#include "core/PollingTimer.h"

#include "core/DebugUtils.h"

PollingTimer::PollingTimer(Platform::Component* _owner, float _pollingTimeSec, std::function<bool()> _check,
                           std::function<void(bool)> _callback)
    : m_owner(_owner), m_pollingTimeSec(_pollingTimeSec), m_state(std::make_shared<State>())
{
  m_state->check = std::move(_check);
  m_state->callback = std::move(_callback);
  DebugUtils::Assert(_owner != nullptr, "Please specify a valid owner");
}

PollingTimer::~PollingTimer()
{
  // The coroutine may still hold the State, so both functions are dropped in case the owner can no
  // longer stop it.
  m_state->check = nullptr;
  m_state->callback = nullptr;
  StopPolling();
}

void PollingTimer::StartPolling(float _timeoutSec)
{
  StopPolling();
  Platform::Component* owner = m_owner.Get();
  if (owner == nullptr)
  {
    DebugUtils::LogError("Please specify a valid owner");
    return;
  }
  m_state->active = true;
  // A coroutine left from an earlier run sees a different number and ends.
  const uint64_t generation = ++m_state->generation;
  m_state->routine = owner->StartCoroutine(Poll(m_state, generation, m_pollingTimeSec, _timeoutSec));
}

void PollingTimer::StopPolling()
{
  if (Platform::Component* owner = m_owner.Get(); owner != nullptr && m_state->routine.IsValid())
  {
    owner->StopCoroutine(m_state->routine);
  }
  m_state->routine = {};
  m_state->active = false;
  ++m_state->generation;
}

bool PollingTimer::IsActive() const { return m_state->active; }

Platform::Routine PollingTimer::Poll(std::shared_ptr<State> _state, uint64_t _generation, float _pollingTimeSec,
                                     float _timeoutSec)
{
  float elapsed = 0.0F;
  while (true)
  {
    if (_state->generation != _generation || !_state->active)
    {
      co_return;
    }
    co_await Platform::WaitForSecondsRealtime(_pollingTimeSec);
    if (_state->generation != _generation || !_state->active)
    {
      // Returns to the test at the top, which ends the routine.
      continue;
    }
    if (_state->check && _state->check())
    {
      if (_state->callback)
      {
        _state->callback(true);
      }
      co_return;
    }
    // Adds up nominal intervals, not measured time. Polling every 0.5 with a limit of 1.2 checks
    // three times and reports false at 1.5.
    elapsed += _pollingTimeSec;
    if (_timeoutSec <= elapsed)
    {
      if (_state->callback)
      {
        _state->callback(false);
      }
      co_return;
    }
  }
}
