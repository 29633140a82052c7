#pragma once
// The buttons of the on-screen controller.

#include <array>
#include <cstdint>

namespace Morvel
{
enum class eButton : int32_t
{
  Jump = 0
};

constexpr auto AllValues(eButton) { return std::to_array({eButton::Jump}); }
}  // namespace Morvel
