/*
 * Supplies the current time as UTC seconds or as local wall-clock seconds, both from one source:
 * the running engine's clock, or the system clock when there is no engine.
 */
#include "platform/sdk/LocalWallClock.h"

#include <ctime>

#include "platform/runtime/Engine.h"

namespace Platform
{
namespace
{
std::chrono::system_clock::time_point UtcNow()
{
  Engine* engine = Engine::TryCurrent();
  return engine != nullptr ? engine->Clock().UtcNow() : std::chrono::system_clock::now();
}
}  // namespace

int64_t LocalWallClock::NowLocalSeconds() { return LocalSecondsOf(UtcNow()); }

int64_t LocalWallClock::NowUtcSeconds()
{
  return std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
}

// Adds the zone's offset at that moment, daylight saving included: two hours east of UTC, 1000
// becomes 8200. The result is no longer a UTC time, so compare it only with other local values. If
// the conversion fails, the UTC value is returned unshifted.
int64_t LocalWallClock::LocalSecondsOf(std::chrono::system_clock::time_point _utc)
{
  const std::time_t utc = std::chrono::system_clock::to_time_t(_utc);
  std::tm local{};
  if (localtime_r(&utc, &local) == nullptr)
  {
    return static_cast<int64_t>(utc);
  }
  return static_cast<int64_t>(utc) + static_cast<int64_t>(local.tm_gmtoff);
}
}  // namespace Platform
