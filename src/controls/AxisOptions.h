#pragma once
// Which axes a joystick reports; shared with the joystick base component.

#include <cstdint>

namespace Morvel
{
enum class AxisOptions : int32_t
{
  Both = 0,
  Horizontal = 1,
  Vertical = 2
};
}  // namespace Morvel
