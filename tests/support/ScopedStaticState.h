#pragma once
// The game keeps a little state for the whole process: the global event signals, the
// time manager's smoothing switch, the "application is quitting" flag that a destroyed
// engine leaves set, and each singleton's registered instance. Every test plays as a
// fresh application, so this guard clears that state when it is made and again when it
// goes. Declare it as a fixture's first member: it is then made before the engine and
// goes after it, so nothing a torn-down engine leaves behind reaches the next test.
//
// The singletons whose slots a test fills by hand (a pool, a splat manager built outside
// a scene) are named as template arguments and forgotten on both sides as well.

#include "core/GlobalEvents.h"
#include "core/Singleton.h"
#include "core/SingletonTimeManager.h"

namespace TestSupport
{
template <class... Singletons>
class ScopedStaticState
{
 public:
  ScopedStaticState() { Reset(); }
  ~ScopedStaticState() { Reset(); }
  ScopedStaticState(const ScopedStaticState&) = delete;
  ScopedStaticState& operator=(const ScopedStaticState&) = delete;

  static void Reset()
  {
    Morvel::GlobalEvents::ResetForTests();
    Morvel::SingletonTimeManager::ResetForTests();
    Morvel::Singleton<>::ResetApplicationQuittingForTests();
    (Singletons::ResetSlotForTests(), ...);
  }
};
}  // namespace TestSupport
