#pragma once
// RoutineScheduler: owns every started routine's frame and resumes it when its wait is
// over. The engine ticks it twice a frame: after the updates (next-frame, seconds and
// condition waits) and at the end of the frame. Routines are resumed in the order they
// were started. A routine is stopped when its owner is deactivated or destroyed; a stop
// requested while the routine itself is running takes effect when it next suspends.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/RoutineMemory.h"

namespace Platform
{
class Component;

struct RoutineState
{
  uint64_t id = 0;
  Ref<Component> owner;
  const Component* ownerKey = nullptr;  // identity for stopping, valid while the owner lives
  std::coroutine_handle<> root;         // owned: destroying it destroys awaited children
  std::coroutine_handle<> active;       // the innermost routine, the one to resume
  RoutineWait wait = RoutineWait::None;
  int64_t waitFrame = 0;  // the frame in which the wait began
  double waitTarget = 0.0;
  std::function<bool()> condition;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;

  // Kept blocks, as the routine frames are (see RoutineMemory).
  static void* operator new(std::size_t _size) { return RoutineMemory::Allocate(_size); }
  static void operator delete(void* _state, std::size_t _size) { RoutineMemory::Free(_state, _size); }
};

class RoutineScheduler
{
 public:
  enum class Phase
  {
    Update,
    EndOfFrame
  };

  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait; returns an invalid handle if it
  // finished within that first run.
  RoutineHandle Start(Component* _owner, Routine _routine);
  void Stop(RoutineHandle _handle);
  void StopAll(const Component* _owner);
  void StopEverything();

  void Tick(Phase _phase, int64_t _frame, double _gameTime, double _realTime);

  size_t RunningCount() const;
  bool IsRunning(RoutineHandle _handle) const;

 private:
  void Resume(RoutineState& _state);
  void RequestStop(RoutineState& _state);
  void DestroyFrame(RoutineState& _state);
  bool IsDue(const RoutineState& _state, Phase _phase, int64_t _frame, double _gameTime, double _realTime) const;
  void Compact();

  std::vector<std::unique_ptr<RoutineState>> m_routines;
  uint64_t m_nextID = 1;
  int m_tickDepth = 0;
};
}  // namespace Platform
