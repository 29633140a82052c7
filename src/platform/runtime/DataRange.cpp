/*
 * Tests a number against an optional lower and upper bound and words the rule for a fault message.
 * Both jobs read the same three fields, and a bound that is unset is neither tested nor mentioned.
 */
#include "platform/runtime/DataRange.h"

#include <fmt/format.h>

namespace Platform
{
bool DataRange::Contains(double _value) const
{
  // Negated comparisons make NaN fail a lower bound, since it compares false with everything.
  if (min && (minExclusive ? !(_value > *min) : !(_value >= *min)))
  {
    return false;
  }
  return !max || _value <= *max;
}

std::string DataRange::Describe() const
{
  if (min && max && minExclusive)
  {
    return fmt::format("must be above {} and at most {}", *min, *max);
  }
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

std::string DataRange::Describe(double _value) const
{
  if (min && max && minExclusive)
  {
    // Expects a value outside the range: anything not over max gets the lower bound's words.
    return _value > *max ? fmt::format("must be at most {}", *max) : fmt::format("must be above {}", *min);
  }
  return Describe();
}
}  // namespace Platform
