/*
 * Reads UTC from the current engine's clock, or from the system clock when there is no engine, and
 * formats a duration for display.
 */
#include "core/TimeHelpers.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/runtime/Engine.h"

std::chrono::system_clock::time_point TimeHelpers::GetTimestampUTC()
{
  if (Platform::Engine* engine = Platform::Engine::TryCurrent())
  {
    return engine->Clock().UtcNow();
  }
  return std::chrono::system_clock::now();
}

std::string TimeHelpers::GetSecondsAsString(float _sec)
{
  // Converting NaN or infinity to an integer is undefined, so such input becomes 0 first.
  const double seconds = (std::isfinite(_sec) && _sec > 0.0F) ? std::floor(static_cast<double>(_sec)) : 0.0;
  const auto total = static_cast<long long>(seconds);
  // Minutes are not carried into hours: 3600 gives "60:00".
  return fmt::format("{0:02}:{1:02}", total / 60, total % 60);
}
