#pragma once
// Routines: work that spans frames, written as C++20 coroutines and run on a component.
//
//   Routine Blink(Ref<Light> light) {
//     while (light) { light->Toggle(); co_await WaitForSeconds(0.5F); }
//   }
//   StartCoroutine(Blink(light));
//
// A Routine object owns its coroutine frame until it is started (the scheduler then owns
// it) or awaited by another routine (the awaiting frame then owns it). The scheduler
// resumes routines on simulation time, once per frame; a routine stops when it returns,
// when it is stopped, or when its component is deactivated or destroyed.
//
// g++ 12 double-frees with capturing coroutine lambdas invoked inside co_await and with
// aggregate temporaries that have non-trivial members inside a co_await expression: write
// routines as functions with by-value parameters, and put such values in named locals.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "platform/runtime/RoutineMemory.h"

namespace Platform
{
struct RoutineState;

class [[nodiscard]] Routine
{
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter
  {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle _handle) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type
  {
    RoutineState* state = nullptr;         // set when the routine is started or awaited
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Frames come from kept blocks: starting a routine mid-race takes nothing new from the heap.
    static void* operator new(std::size_t _size) { return RoutineMemory::Allocate(_size); }
    static void operator delete(void* _frame, std::size_t _size) { RoutineMemory::Free(_frame, _size); }
  };

  Routine() = default;
  explicit Routine(Handle _handle) : m_handle(_handle) {}
  Routine(Routine&& _other) noexcept : m_handle(_other.m_handle) { _other.m_handle = {}; }
  Routine& operator=(Routine&& _other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the frame over (to the scheduler).
  Handle Release();
  bool IsValid() const { return static_cast<bool>(m_handle); }

  // Awaiting a routine runs it at once and resumes the caller when it has finished.
  bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
  std::coroutine_handle<> await_suspend(Handle _parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle m_handle;
};

// Identifies a started routine, to stop it.
struct RoutineHandle
{
  uint64_t id = 0;
  bool IsValid() const { return id != 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

enum class RoutineWait
{
  None,
  NextFrame,
  GameSeconds,
  RealSeconds,
  EndOfFrame,
  Until
};

// Resume in the next frame, after the updates.
struct NextFrame
{
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle _handle) const noexcept;
  void await_resume() const noexcept {}
};

// Resume once this many game seconds have passed (held back by the time scale).
class WaitForSeconds
{
 public:
  explicit WaitForSeconds(float _seconds) : m_seconds(_seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle _handle) const noexcept;
  void await_resume() const noexcept {}

 private:
  float m_seconds;
};

// Resume once this many real seconds have passed (not affected by the time scale).
class WaitForSecondsRealtime
{
 public:
  explicit WaitForSecondsRealtime(float _seconds) : m_seconds(_seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle _handle) const noexcept;
  void await_resume() const noexcept {}

 private:
  float m_seconds;
};

// Resume at the end of the current frame, after rendering.
struct EndOfFrame
{
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle _handle) const noexcept;
  void await_resume() const noexcept {}
};

// Resume in the first later frame in which the condition holds.
class WaitUntil
{
 public:
  explicit WaitUntil(std::function<bool()> _condition) : m_condition(std::move(_condition)) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle _handle);
  void await_resume() const noexcept {}

 private:
  std::function<bool()> m_condition;
};
}  // namespace Platform
