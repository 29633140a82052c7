#pragma once
// The buttons of the on-screen controller.

#include <cstdint>

#include "platform/runtime/EnumNameTable.h"

namespace Morvel
{
enum class eButton : int32_t
{
  Jump = 0
};

constexpr auto NameTable(eButton)
{
  using enum eButton;
  return Platform::EnumNameTable<eButton>::Of({{Jump, "Jump"}});
}
}  // namespace Morvel
