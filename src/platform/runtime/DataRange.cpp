#include "platform/runtime/DataRange.h"

#include <fmt/format.h>

namespace Platform
{
bool DataRange::Contains(double _value) const
{
  if (min && (minExclusive ? !(_value > *min) : !(_value >= *min)))
  {
    return false;
  }
  return !max || _value <= *max;
}

std::string DataRange::Describe() const
{
  if (min && max)
  {
    return fmt::format("must be between {} and {}", *min, *max);
  }
  if (min && minExclusive)
  {
    return fmt::format("must be above {}", *min);
  }
  if (min)
  {
    return *min == 0.0 ? std::string("must not be negative") : fmt::format("must be at least {}", *min);
  }
  if (max)
  {
    return fmt::format("must be at most {}", *max);
  }
  return {};
}
}  // namespace Platform
