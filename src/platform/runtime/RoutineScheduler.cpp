/*
 * Runs started routines and destroys their frames. Start and Tick both go through Resume, which
 * runs a routine to its next suspension and then cleans up if it finished or was asked to stop.
 * Finished entries stay in m_routines until Compact erases them, which happens only while
 * m_tickDepth is zero, so loops further up the call stack keep valid positions.
 */
#include "platform/runtime/RoutineScheduler.h"

#include <algorithm>

#include "platform/runtime/Component.h"

namespace Platform
{
RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Component* _owner, Routine _routine)
{
  if (!_routine.IsValid())
  {
    return {};
  }
  auto state = std::make_unique<RoutineState>();
  state->id = m_nextID++;
  state->owner = _owner;
  state->ownerKey = _owner;
  Routine::Handle handle = _routine.Release();
  // Set before the first Resume, because the routine records its first wait through this pointer.
  handle.promise().state = state.get();
  state->root = handle;
  state->active = handle;
  RoutineState& started = *state;
  m_routines.push_back(std::move(state));

  ++m_tickDepth;  // keeps the entry in place while it runs
  Resume(started);
  --m_tickDepth;
  // Read before Compact, which may free the state. A routine that finished or was stopped in its
  // first run yields id 0, the invalid handle.
  const RoutineHandle result{started.finished ? 0 : started.id};
  if (m_tickDepth == 0)
  {
    Compact();
  }
  return result;
}

void RoutineScheduler::Stop(RoutineHandle _handle)
{
  for (auto& state : m_routines)
  {
    if (state->id == _handle.id && !state->finished)
    {
      RequestStop(*state);
    }
  }
  if (m_tickDepth == 0)
  {
    Compact();
  }
}

void RoutineScheduler::StopAll(const Component* _owner)
{
  for (auto& state : m_routines)
  {
    if (state->ownerKey == _owner && !state->finished)
    {
      RequestStop(*state);
    }
  }
  if (m_tickDepth == 0)
  {
    Compact();
  }
}

void RoutineScheduler::StopEverything()
{
  for (auto& state : m_routines)
  {
    if (!state->finished)
    {
      RequestStop(*state);
    }
  }
  if (m_tickDepth == 0)
  {
    Compact();
  }
}

void RoutineScheduler::RequestStop(RoutineState& _state)
{
  // A routine can stop itself, directly or through code it calls. The flag is picked up by Resume
  // once control is back from the coroutine.
  if (_state.running)
  {
    _state.stopRequested = true;  // destroying a running frame is not allowed
    return;
  }
  DestroyFrame(_state);
}

void RoutineScheduler::DestroyFrame(RoutineState& _state)
{
  // Clearing the handles makes a second call harmless: the frame is destroyed once and the entry
  // is merely marked finished again.
  if (_state.root)
  {
    _state.root.destroy();
    _state.root = {};
    _state.active = {};
  }
  _state.finished = true;
  _state.condition = nullptr;
}

bool RoutineScheduler::IsDue(const RoutineState& _state, Phase _phase, int64_t _frame, double _gameTime,
                             double _realTime) const
{
  if (_phase == Phase::EndOfFrame)
  {
    // A wait begun during this frame's end-of-frame phase belongs to the next frame.
    return _state.wait == RoutineWait::EndOfFrame && _state.waitFrame <= _frame && !_state.running;
  }
  // With a wait begun in frame 7, a tick for frame 7 stops here and one for frame 8 goes on to the
  // checks below.
  if (_state.waitFrame >= _frame)
  {
    return false;  // every update-phase wait lasts at least until the next frame
  }
  switch (_state.wait)
  {
    case RoutineWait::NextFrame:
      return true;
    case RoutineWait::GameSeconds:
      return _gameTime >= _state.waitTarget;
    case RoutineWait::RealSeconds:
      return _realTime >= _state.waitTarget;
    case RoutineWait::Until:
      // An empty condition counts as met, since calling an empty std::function would throw.
      return !_state.condition || _state.condition();
    case RoutineWait::None:
    case RoutineWait::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::Tick(Phase _phase, int64_t _frame, double _gameTime, double _realTime)
{
  ++m_tickDepth;
  // Routines started during this tick are appended; they already ran up to their wait.
  const size_t count = m_routines.size();
  for (size_t i = 0; i < count; ++i)
  {
    // The reference is to the heap object, not the vector slot, so it survives m_routines growing
    // when the resumed routine starts another.
    RoutineState& state = *m_routines[i];
    if (state.finished)
    {
      continue;
    }
    if (!state.owner)
    {
      DestroyFrame(state);  // the owner is gone without stopping it
      continue;
    }
    if (IsDue(state, _phase, _frame, _gameTime, _realTime))
    {
      Resume(state);
    }
  }
  --m_tickDepth;
  if (m_tickDepth == 0)
  {
    Compact();
  }
}

void RoutineScheduler::Resume(RoutineState& _state)
{
  // The old wait is cleared before resuming because the routine writes its next one during
  // resume(); clearing afterwards would erase it.
  _state.wait = RoutineWait::None;
  _state.condition = nullptr;
  _state.running = true;
  _state.active.resume();
  _state.running = false;
  // The final awaiter sets finished when the root ends, but leaves the frame for this call to
  // destroy.
  if (_state.stopRequested || _state.finished)
  {
    DestroyFrame(_state);
  }
}

void RoutineScheduler::Compact()
{
  std::erase_if(m_routines, [](const std::unique_ptr<RoutineState>& _state) { return _state->finished; });
}

size_t RoutineScheduler::RunningCount() const
{
  return static_cast<size_t>(
      std::count_if(m_routines.begin(), m_routines.end(), [](const auto& _state) { return !_state->finished; }));
}

bool RoutineScheduler::IsRunning(RoutineHandle _handle) const
{
  return std::any_of(m_routines.begin(), m_routines.end(),
                     [&](const auto& _state) { return _state->id == _handle.id && !_state->finished; });
}
}  // namespace Platform
