/*
 * Ties coroutine suspension to the scheduler through one shared RoutineState. Each wait type
 * writes its kind, start frame and target there through BeginWait, and the scheduler reads them to
 * decide when to resume. Awaiting another routine jumps straight into the child and, at its end,
 * back to the parent; both jumps move state->active, so the scheduler resumes the innermost frame.
 */
#include "platform/runtime/Routine.h"

#include <string>

#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/RoutineScheduler.h"

namespace Platform
{
namespace
{
void BeginWait(Routine::Handle _handle, RoutineWait _wait, double _target)
{
  RoutineState* state = _handle.promise().state;
  if (state == nullptr)
  {
    return;  // awaited outside the scheduler: the frame just stays suspended
  }
  const Engine& engine = Engine::Current();
  state->wait = _wait;
  // The start frame keeps an update-phase wait from ending in the frame it began: begun in frame
  // 10, it can end in 11 at the earliest.
  state->waitFrame = engine.GetTimeState().frameCount;
  state->waitTarget = _target;
  state->condition = nullptr;
}
}  // namespace

// When an awaited routine throws, only that routine ends: its final suspend still resumes the
// parent, as after a normal return.
void Routine::promise_type::unhandled_exception()
{
  // A failing routine ends; the failure is reported, never allowed to stop the game.
  try
  {
    throw;
  }
  catch (const std::exception& e)
  {
    Console::Error(std::string("Routine ended by an exception: ") + e.what());
  }
  catch (...)
  {
    Console::Error("Routine ended by an unknown exception");
  }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle _handle) noexcept
{
  promise_type& promise = _handle.promise();
  if (promise.continuation)
  {
    if (promise.state != nullptr)
    {
      // The parent must be active again before it runs, or a later tick would resume the finished
      // child.
      promise.state->active = promise.continuation;
    }
    return promise.continuation;
  }
  if (promise.state != nullptr)
  {
    // Without a continuation this is the root, so the whole chain is over; Resume then destroys
    // the frame.
    promise.state->finished = true;
  }
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& _other) noexcept
{
  if (this != &_other)
  {
    if (m_handle)
    {
      m_handle.destroy();
    }
    m_handle = _other.m_handle;
    _other.m_handle = {};
  }
  return *this;
}

Routine::~Routine()
{
  if (m_handle)
  {
    m_handle.destroy();
  }
}

Routine::Handle Routine::Release()
{
  Handle handle = m_handle;
  m_handle = {};
  return handle;
}

std::coroutine_handle<> Routine::await_suspend(Handle _parent) noexcept
{
  promise_type& child = m_handle.promise();
  // Parent and child share one state, so a wait begun at any depth reaches the scheduler.
  child.state = _parent.promise().state;
  child.continuation = _parent;
  if (child.state != nullptr)
  {
    child.state->active = m_handle;
  }
  return m_handle;
}

void NextFrame::await_suspend(Routine::Handle _handle) const noexcept
{
  BeginWait(_handle, RoutineWait::NextFrame, 0.0);
}

void WaitForSeconds::await_suspend(Routine::Handle _handle) const noexcept
{
  // The target is an absolute time: at 12.0, a wait of 0.5 is due from 12.5.
  BeginWait(_handle, RoutineWait::GameSeconds, Engine::Current().GetTimeState().time + m_seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle _handle) const noexcept
{
  BeginWait(_handle, RoutineWait::RealSeconds, Engine::Current().RealtimeSinceStartup() + m_seconds);
}

void EndOfFrame::await_suspend(Routine::Handle _handle) const noexcept
{
  BeginWait(_handle, RoutineWait::EndOfFrame, 0.0);
}

void WaitUntil::await_suspend(Routine::Handle _handle)
{
  BeginWait(_handle, RoutineWait::Until, 0.0);
  if (RoutineState* state = _handle.promise().state)
  {
    // Must follow BeginWait, which clears the condition.
    state->condition = std::move(m_condition);
  }
}
}  // namespace Platform
