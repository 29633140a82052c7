#pragma once
// The optional value a named message carries (an animation event's int, float or string
// parameter). Most messages carry none.

#include <string>
#include <variant>

namespace Platform
{
using MessageArgument = std::variant<std::monostate, int, float, std::string>;
}  // namespace Platform
