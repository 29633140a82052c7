#pragma once
// ThreadsHelpers::Execute: run an action after a number of real seconds (not held back
// by the time scale), at the end of a frame. The waiting routine runs on the persistent
// routine host, so it survives scene changes and the object it acts for; that object is
// only asked whether it is active when the time is up.

#include <cstdint>
#include <functional>

#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/Runtime.h"

namespace Morvel
{
class ThreadsHelpers
{
 public:
  enum class eActionIfInactive : int32_t
  {
    EXECUTE = 0,            // call the action whatever the object's state
    WAIT_UNTIL_ACTIVE = 1,  // wait, frame by frame, until the object is active and enabled
    DO_NOT_EXECUTE = 2      // drop the action if the object is not active and enabled
  };

  // The longest single wait; longer delays are waited in slices of this length.
  static constexpr float MIN_TIME_RESOLUTION = 0.5F;

  // The routine's handle; invalid when no routine host exists (reported).
  static Platform::RoutineHandle Execute(Platform::Component* _object, std::function<void()> _action, float _dtSec,
                                         eActionIfInactive _actionIfInactive);

 private:
  static Platform::Routine DelayedAction(Platform::Ref<Platform::Component> _object, std::function<void()> _action,
                                         float _dtSec, eActionIfInactive _actionIfInactive, std::string _objectName);
};

constexpr auto NameTable(ThreadsHelpers::eActionIfInactive)
{
  using enum ThreadsHelpers::eActionIfInactive;
  return Platform::EnumNameTable<ThreadsHelpers::eActionIfInactive>::Of(
      {{EXECUTE, "EXECUTE"}, {WAIT_UNTIL_ACTIVE, "WAIT_UNTIL_ACTIVE"}, {DO_NOT_EXECUTE, "DO_NOT_EXECUTE"}});
}
inline const char* ToString(ThreadsHelpers::eActionIfInactive _value) { return Platform::EnumName(_value, "Unknown"); }
}  // namespace Morvel
