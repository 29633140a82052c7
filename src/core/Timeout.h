#pragma once
// Timeout: a one-shot timer of real seconds that calls back once, run as a routine on
// its owner component. Starting it again replaces the running wait. The routine stops
// with its owner's object; the timer then still reports active until it is stopped or
// restarted.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime/Runtime.h"

class Timeout
{
 public:
  Timeout(Platform::Component* _owner, std::function<void()> _callback);
  ~Timeout();
  Timeout(const Timeout&) = delete;
  Timeout& operator=(const Timeout&) = delete;

  void StartTimeout(float _timeout);
  void StopTimeout();
  bool IsTimerActive() const;

 private:
  // Shared with the running routine, which may outlive a wait that was replaced.
  struct State
  {
    std::function<void()> callback;
    Platform::RoutineHandle routine;
    uint64_t generation = 0;  // which start is the active one
  };

  static Platform::Routine Wait(std::shared_ptr<State> _state, uint64_t _generation, float _timeout);

  Platform::Ref<Platform::Component> m_owner;
  std::shared_ptr<State> m_state;
};
