#pragma once
// ePopup: the screens the popup manager shows by type. Value 8 is not used; LAST only
// marks the end.

#include <cstdint>
#include <string>

#include "platform/runtime/EnumNameTable.h"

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
  Pause = 11,
  QuitQuestion = 12,
  LAST = 13,
};

constexpr auto NameTable(ePopup)
{
  using enum ePopup;
  return Platform::EnumNameTable<ePopup>::Of({{NONE, "NONE"},
                                              {Terms, "Terms"},
                                              {Privacy, "Privacy"},
                                              {PressPlayToStart, "PressPlayToStart"},
                                              {Progress, "Progress"},
                                              {Store, "Store"},
                                              {Inventory, "Inventory"},
                                              {Gameplay, "Gameplay"},
                                              {StartFromLauncher, "StartFromLauncher"},
                                              {Background, "Background"},
                                              {Pause, "Pause"},
                                              {QuitQuestion, "QuitQuestion"},
                                              {LAST, "LAST"}});
}

// The value's name ("Store"); a number for values outside the enumeration.
inline std::string PopupName(ePopup _popup) { return Platform::EnumNameOrNumber(_popup); }

// Whether the manager may drop a popup from its buffer and replace it. Only NO makes a
// popup non-dismissable; Default behaves as YES.
enum class ePopupDismissableType : int32_t
{
  Default = 0,
  YES = 1,
  NO = 2,
};

constexpr auto NameTable(ePopupDismissableType)
{
  using enum ePopupDismissableType;
  return Platform::EnumNameTable<ePopupDismissableType>::Of({{Default, "Default"}, {YES, "YES"}, {NO, "NO"}});
}
inline const char* ToString(ePopupDismissableType _type) { return Platform::EnumName(_type, "Unknown"); }
}  // namespace Morvel
