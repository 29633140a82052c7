/*
 * Converts between Ease values and their spellings by position in one array.
 */
#include "platform/anim/Ease.h"

#include <array>

namespace Platform
{
namespace
{
// The order must match the enumerators of Ease, since index and value are cast into each other:
// "InBack" is at 22, the value of Ease::InBack.
constexpr std::array<const char*, 31> NAMES{
    "Linear",    "InQuad",     "OutQuad",    "InOutQuad",    "InCubic",    "OutCubic",  "InOutCubic", "InQuart",
    "OutQuart",  "InOutQuart", "InQuint",    "OutQuint",     "InOutQuint", "InSine",    "OutSine",    "InOutSine",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
}

// Matches the exact spelling, including case; an unknown name gives nullopt.
std::optional<Ease> ParseEase(std::string_view _name)
{
  for (std::size_t i = 0; i < NAMES.size(); ++i)
  {
    if (_name == NAMES[i])
    {
      return static_cast<Ease>(i);
    }
  }
  return std::nullopt;
}

const char* ToString(Ease _ease)
{
  const auto index = static_cast<std::size_t>(_ease);
  return index < NAMES.size() ? NAMES[index] : "?";
}
}  // namespace Platform
