#pragma once
// UITheme: the look every screen shares, in one settings file (assets/ui/theme.json):
// the palette of named colours, the named font sizes, the named spacings, the button
// styles and the sizes of the kit's widgets. Screen files name these ("Primary",
// "Heading", "Medium") instead of repeating numbers, so one edit restyles every screen.
//
// The file is read once, on first use, through the data reader: a fault anywhere refuses
// it whole with every fault reported, and the game keeps the built-in theme (the same
// values the shipped file holds) so no screen is left without colours. A theme must name
// the entries the kit itself uses (REQUIRED_*); others may be added freely.

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
struct UITheme
{
  struct ButtonStyle
  {
    Vector4 Face{1.0F};
    Vector4 Pressed{0.8F, 0.8F, 0.8F, 1.0F};
    Vector4 Disabled{0.5F, 0.5F, 0.5F, 1.0F};
    Vector4 Lip{0.3F, 0.3F, 0.3F, 1.0F};  // the strip under the face that makes it look raised
    Vector4 Text{0.0F, 0.0F, 0.0F, 1.0F};
    Vector4 DisabledText{0.7F, 0.7F, 0.7F, 1.0F};
  };

  template <class T>
  using Table = std::map<std::string, T, std::less<>>;

  Table<Vector4> Colours;
  Table<float> FontSizes;  // glyph heights in canvas units (1080 x 1920 reference)
  Table<float> Spacing;
  Table<ButtonStyle> Buttons;
  float ButtonHeight = 160.0F;
  float ToggleHeight = 120.0F;
  float ToggleWidth = 200.0F;
  float BarHeight = 56.0F;
  float LipHeight = 14.0F;
  float IconSize = 96.0F;
  float CountSeconds = 0.6F;  // how long a counter takes to count to a new value

  static constexpr const char* RESOURCE_PATH = "ui/theme";
  static const std::vector<std::string_view>& RequiredColours();
  static const std::vector<std::string_view>& RequiredFontSizes();
  static const std::vector<std::string_view>& RequiredSpacing();
  static const std::vector<std::string_view>& RequiredButtons();

  // A palette name, or a literal "#rrggbb" / "#rrggbbaa".
  std::optional<Vector4> FindColour(std::string_view _name) const;
  std::optional<float> FindFontSize(std::string_view _name) const;
  std::optional<float> FindSpacing(std::string_view _name) const;
  const ButtonStyle* FindButton(std::string_view _name) const;
  // The named entry, which the kit knows is there (a required name): its value.
  Vector4 Colour(std::string_view _name) const;
  float FontSize(std::string_view _name) const;
  float Space(std::string_view _name) const;
  // The names of a table, for fault messages ("Primary, Secondary").
  template <class T>
  static std::string NamesOf(const Table<T>& _table);

  // The built-in theme.
  static UITheme Defaults();
  static std::optional<UITheme> Read(std::string_view _resourcePath, std::vector<std::string>& _faults);
  static std::optional<UITheme> FromJson(const nlohmann::ordered_json& _json, std::vector<std::string>& _faults);
  // The game's theme: the shipped file, or the built-in one when the file is refused.
  static const UITheme& Current();
  // Tests and tools: the theme from now on (none: read the file again on next use).
  static void SetCurrent(std::optional<UITheme> _theme);
};

template <class T>
std::string UITheme::NamesOf(const Table<T>& _table)
{
  std::string names;
  for (const auto& [name, value] : _table)
  {
    names += (names.empty() ? "" : ", ") + name;
  }
  return names;
}
}  // namespace Platform
