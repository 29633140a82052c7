#pragma once
// ePopup: the screens the popup manager shows by type. Value 8 is not used; LAST only
// marks the end.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Morvel
{
enum class ePopup : int32_t
{
  NONE = 0,
  Terms = 1,
  Privacy = 2,
  PressPlayToStart = 3,
  Progress = 4,
  Store = 5,
  Inventory = 6,
  Gameplay = 7,
  StartFromLauncher = 9,
  Background = 10,
  LAST = 11,
};

// The value's name ("Store"); a number for values outside the enumeration.
std::string PopupName(ePopup _popup);
std::optional<ePopup> ParsePopup(std::string_view _name);

// Whether the manager may drop a popup from its buffer and replace it. Only NO makes a
// popup non-dismissable; Default behaves as YES.
enum class ePopupDismissableType : int32_t
{
  Default = 0,
  YES = 1,
  NO = 2,
};

const char* ToString(ePopupDismissableType _type);
std::optional<ePopupDismissableType> ParseDismissableType(std::string_view _name);
}  // namespace Morvel
