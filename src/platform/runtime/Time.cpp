/*
 * Forwards each read and write to the current engine, looked up afresh on every call, so nothing
 * is kept here and an engine must be current.
 */
#include "platform/runtime/Time.h"

#include <algorithm>

#include "platform/runtime/Engine.h"

namespace Platform
{
namespace
{
TimeState& State() { return Engine::Current().GetTimeState(); }
}  // namespace

float Time::deltaTime()
{
  const TimeState& s = State();
  return s.inFixedTimeStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return State().smoothDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
// The floor keeps the step above zero: 0 or a negative length becomes 0.0001 seconds.
void Time::SetFixedDeltaTime(float _seconds) { State().fixedDeltaTime = std::max(_seconds, 0.0001F); }
float Time::timeScale() { return State().timeScale; }
// Zero is allowed and negative scales become zero, so a scale set here is never negative.
void Time::SetTimeScale(float _scale) { State().timeScale = std::max(_scale, 0.0F); }
double Time::time() { return State().time; }
double Time::fixedTime() { return State().fixedTime; }
double Time::unscaledTime() { return State().unscaledTime; }
double Time::realtimeSinceStartup() { return Engine::Current().RealtimeSinceStartup(); }
int64_t Time::frameCount() { return State().frameCount; }
bool Time::inFixedTimeStep() { return State().inFixedTimeStep; }
}  // namespace Platform
