#pragma once
// PollingTimer: asks a check every so many real seconds until it answers true or the
// time limit is reached, then calls back once with the outcome. Runs as a routine on its
// owner component; the first check comes after the first wait.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime/Runtime.h"

class PollingTimer
{
 public:
  PollingTimer(Platform::Component* _owner, float _pollingTimeSec, std::function<bool()> _check,
               std::function<void(bool)> _callback);
  ~PollingTimer();
  PollingTimer(const PollingTimer&) = delete;
  PollingTimer& operator=(const PollingTimer&) = delete;

  void StartPolling(float _timeoutSec);
  void StopPolling();
  // Also true after the routine ended through its callback, until stopped or restarted.
  bool IsActive() const;

 private:
  struct State
  {
    std::function<bool()> check;
    std::function<void(bool)> callback;
    Platform::RoutineHandle routine;
    bool active = false;
    uint64_t generation = 0;
  };

  static Platform::Routine Poll(std::shared_ptr<State> _state, uint64_t _generation, float _pollingTimeSec,
                                float _timeoutSec);

  Platform::Ref<Platform::Component> m_owner;
  float m_pollingTimeSec;
  std::shared_ptr<State> m_state;
};
