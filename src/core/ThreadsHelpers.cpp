/*
 * Runs an action after a real-time delay, as a routine hosted by SingletonCoroutineExecutor
 * instead of the object concerned. Execute finds the host and hands its arguments to
 * DelayedAction, which waits out the delay in slices, then for the end of the frame, and finally
 * lets _actionIfInactive decide whether the object's state matters. Without a host the action is
 * dropped and an empty handle returned.
 */
#include "core/ThreadsHelpers.h"

#include "core/DebugUtils.h"
#include "core/SingletonCoroutineExecutor.h"

namespace Morvel
{
namespace
{
bool IsActiveAndEnabled(const Platform::Ref<Platform::Component>& _object)
{
  const Platform::Component* object = _object.Get();
  return object != nullptr && object->IsActiveAndEnabled();
}
}  // namespace

Platform::RoutineHandle ThreadsHelpers::Execute(Platform::Component* _object, std::function<void()> _action,
                                                float _dtSec, eActionIfInactive _actionIfInactive)
{
  SingletonCoroutineExecutor* host = SingletonCoroutineExecutor::Get(false);
  if (host == nullptr)
  {
    DebugUtils::LogError("No routine host for a delayed action: the action will not run", "ThreadsHelpers");
    return {};
  }
  // The name is copied now because the later warnings may need it after the object is destroyed.
  std::string name = _object != nullptr ? _object->GetName() : std::string("<none>");
  return host->StartCoroutine(DelayedAction(Platform::Ref<Platform::Component>(_object), std::move(_action), _dtSec,
                                            _actionIfInactive, std::move(name)));
}

// Parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once Execute has returned.
Platform::Routine ThreadsHelpers::DelayedAction(Platform::Ref<Platform::Component> _object,
                                                std::function<void()> _action, float _dtSec,
                                                eActionIfInactive _actionIfInactive, std::string _objectName)
{
  float remaining = _dtSec;
  // The extra frame awaited in each round is not subtracted from the remaining time, so the delay
  // can run somewhat over. A delay of zero or less skips straight to the end-of-frame wait.
  while (remaining > 0.0F)
  {
    co_await Platform::NextFrame{};
    if (remaining > MIN_TIME_RESOLUTION)
    {
      co_await Platform::WaitForSecondsRealtime(MIN_TIME_RESOLUTION);
      remaining -= MIN_TIME_RESOLUTION;
    }
    else
    {
      co_await Platform::WaitForSecondsRealtime(remaining);
      remaining = 0.0F;
    }
  }
  co_await Platform::EndOfFrame{};
  switch (_actionIfInactive)
  {
    case eActionIfInactive::EXECUTE:
      break;
    case eActionIfInactive::DO_NOT_EXECUTE:
      // A null object counts as inactive here and in the waiting case, so an action passed without
      // an object is dropped in both.
      if (!IsActiveAndEnabled(_object))
      {
        co_return;
      }
      break;
    case eActionIfInactive::WAIT_UNTIL_ACTIVE:
      while (!IsActiveAndEnabled(_object))
      {
        if (_object.Get() == nullptr)
        {
          // A destroyed object never becomes active again; waiting would never end.
          DebugUtils::LogWarning("Delayed execution on object " + _objectName + " dropped (object destroyed)");
          co_return;
        }
        DebugUtils::LogWarning("Delayed execution on object " + _objectName + " postponed (not active nor enabled)");
        co_await Platform::NextFrame{};
      }
      break;
    default:
      // An unknown value is reported, but the action still runs, as with EXECUTE.
      DebugUtils::LogError("Unrecognised Action [" + std::to_string(static_cast<int32_t>(_actionIfInactive)) + "]");
      break;
  }
  // Calling an empty std::function would throw.
  if (_action)
  {
    _action();
  }
}
}  // namespace Morvel
