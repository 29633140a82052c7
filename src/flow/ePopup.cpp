/*
 * Converts popup types and dismissable settings to text and back by scanning two fixed tables from
 * the top, so both directions share one set of spellings. An unmatched name parses to an empty
 * optional.
 */
#include "flow/ePopup.h"

#include <array>
#include <utility>

namespace Morvel
{
namespace
{
constexpr std::array<std::pair<ePopup, std::string_view>, 11> NAMES = {{
    {ePopup::NONE, "NONE"},
    {ePopup::Terms, "Terms"},
    {ePopup::Privacy, "Privacy"},
    {ePopup::PressPlayToStart, "PressPlayToStart"},
    {ePopup::Progress, "Progress"},
    {ePopup::Store, "Store"},
    {ePopup::Inventory, "Inventory"},
    {ePopup::Gameplay, "Gameplay"},
    {ePopup::StartFromLauncher, "StartFromLauncher"},
    {ePopup::Background, "Background"},
    {ePopup::LAST, "LAST"},
}};

constexpr std::array<std::pair<ePopupDismissableType, std::string_view>, 3> DISMISSABLE = {{
    {ePopupDismissableType::Default, "Default"},
    {ePopupDismissableType::YES, "YES"},
    {ePopupDismissableType::NO, "NO"},
}};
}  // namespace

std::string PopupName(ePopup _popup)
{
  for (const auto& [popup, name] : NAMES)
  {
    if (popup == _popup)
    {
      return std::string(name);
    }
  }
  // Value 8 has no row, so it comes out as "8"; ParsePopup does not read such numbers back.
  return std::to_string(static_cast<int32_t>(_popup));
}

std::optional<ePopup> ParsePopup(std::string_view _name)
{
  for (const auto& [popup, name] : NAMES)
  {
    if (name == _name)
    {
      return popup;
    }
  }
  return std::nullopt;
}

const char* ToString(ePopupDismissableType _type)
{
  for (const auto& [type, name] : DISMISSABLE)
  {
    if (type == _type)
    {
      // data() can serve as a C string only because the table's names view whole string literals,
      // which end in a null and live as long as the program.
      return name.data();
    }
  }
  return "Unknown";
}

std::optional<ePopupDismissableType> ParseDismissableType(std::string_view _name)
{
  for (const auto& [type, name] : DISMISSABLE)
  {
    if (name == _name)
    {
      return type;
    }
  }
  return std::nullopt;
}
}  // namespace Morvel
