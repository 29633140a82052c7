/*
 * Reads a theme from JSON, looks up its named entries and supplies a built-in theme to fall back
 * on. A read starts from Defaults, lets ReadTheme replace the tables, and returns the theme only
 * when the reader found no fault; the list of faults goes to the caller either way. Current does
 * this on first use and keeps the result in one shared slot, which SetCurrent replaces or empties.
 * The Find lookups report a missing name, while Colour, FontSize and Space answer with a fallback
 * value.
 */
#include "platform/ui/kit/UITheme.h"

#include "platform/runtime/Console.h"
#include "platform/runtime/DataReader.h"

namespace Platform
{
namespace
{
// Text that does not parse becomes magenta, so a mistyped literal stands out on screen.
Vector4 Hex(std::string_view _hex) { return DataNode::ParseColour(_hex).value_or(Vector4{1.0F, 0.0F, 1.0F, 1.0F}); }

// The one slot behind Current and SetCurrent. Empty means that the next call of Current has to
// read the file. Being local to the function, it is built on first use, whichever caller comes
// first.
std::optional<UITheme>& Override()
{
  static std::optional<UITheme> theme;
  return theme;
}

// With the six colours required, the defaults in ButtonStyle do not slip into a theme that is
// accepted.
void ReadButton(DataNode& _node, UITheme::ButtonStyle& _style)
{
  _node.Colour("Face", _style.Face, Presence::Required);
  _node.Colour("Pressed", _style.Pressed, Presence::Required);
  _node.Colour("Disabled", _style.Disabled, Presence::Required);
  _node.Colour("Lip", _style.Lip, Presence::Required);
  _node.Colour("Text", _style.Text, Presence::Required);
  _node.Colour("DisabledText", _style.DisabledText, Presence::Required);
}

// Adds one fault for each missing name instead of stopping at the first, so a single read lists
// them together.
template <class T>
void RequireNames(DataNode& _root, std::string_view _key, const UITheme::Table<T>& _table,
                  const std::vector<std::string_view>& _names)
{
  for (std::string_view name : _names)
  {
    if (!_table.contains(name))
    {
      _root.Fault(_key, "needs an entry named " + std::string(name));
    }
  }
}

void ReadTheme(DataNode& _root, UITheme& _theme)
{
  // The tables replace the built-in ones whole: a theme says every entry it has.
  _theme.Colours.clear();
  _theme.FontSizes.clear();
  _theme.Spacing.clear();
  _theme.Buttons.clear();
  // Indexing the table creates the entry before its value is parsed. A name with a bad value
  // therefore counts as present in RequireNames and is not also reported as missing.
  _root.Entries(
      "Colours", [&](const std::string& _name, DataNode& _node) { _node.AsColour(_theme.Colours[_name]); },
      Presence::Required);
  _root.Entries(
      "FontSizes",
      [&](const std::string& _name, DataNode& _node)
      { _node.AsFloat(_theme.FontSizes[_name], DataRange::Between(8.0, 400.0)); },
      Presence::Required);
  _root.Entries(
      "Spacing",
      [&](const std::string& _name, DataNode& _node)
      { _node.AsFloat(_theme.Spacing[_name], DataRange::Between(0.0, 1000.0)); },
      Presence::Required);
  _root.Entries(
      "Buttons",
      [&](const std::string& _name, DataNode& _node)
      {
        // The style is created only after this test, so a required button that is not an object is
        // also reported as missing by RequireNames.
        if (_node.ExpectObject())
        {
          ReadButton(_node, _theme.Buttons[_name]);
        }
      },
      Presence::Required);
  // These fields were not cleared, so one that the read leaves untouched keeps its built-in
  // number.
  _root.Object("Sizes",
               [&](DataNode& _sizes)
               {
                 const DataRange positive = DataRange::Above(0.0);
                 _sizes.Float("ButtonHeight", _theme.ButtonHeight, positive);
                 _sizes.Float("ToggleHeight", _theme.ToggleHeight, positive);
                 _sizes.Float("ToggleWidth", _theme.ToggleWidth, positive);
                 _sizes.Float("BarHeight", _theme.BarHeight, positive);
                 // Zero is allowed here, unlike for the heights above: UIKit::Panel then leaves
                 // out its edge.
                 _sizes.Float("LipHeight", _theme.LipHeight, DataRange::NotNegative());
                 _sizes.Float("IconSize", _theme.IconSize, positive);
                 _sizes.Float("CountSeconds", _theme.CountSeconds, DataRange::NotNegative());
               });
  // Has to follow the reading of the tables, which were emptied at the start.
  RequireNames(_root, "Colours", _theme.Colours, UITheme::RequiredColours());
  RequireNames(_root, "FontSizes", _theme.FontSizes, UITheme::RequiredFontSizes());
  RequireNames(_root, "Spacing", _theme.Spacing, UITheme::RequiredSpacing());
  RequireNames(_root, "Buttons", _theme.Buttons, UITheme::RequiredButtons());
}
}  // namespace

// A name that code passes to Colour belongs here and in Defaults; otherwise a theme may lack it
// and the piece turns magenta. Defaults also holds names that are not required, such as "Gold",
// which a theme file may leave out.
const std::vector<std::string_view>& UITheme::RequiredColours()
{
  static const std::vector<std::string_view> names = {"Text",     "TextMuted", "Panel",   "PanelEdge", "Overlay",
                                                      "ToggleOn", "ToggleOff", "Knob",    "BarBack",   "BarFill",
                                                      "BarText",  "Accent",    "Positive"};
  return names;
}

const std::vector<std::string_view>& UITheme::RequiredFontSizes()
{
  static const std::vector<std::string_view> names = {"Title", "Heading", "Body", "Button", "Caption", "Counter"};
  return names;
}

const std::vector<std::string_view>& UITheme::RequiredSpacing()
{
  static const std::vector<std::string_view> names = {"Small", "Medium", "Large", "Padding"};
  return names;
}

const std::vector<std::string_view>& UITheme::RequiredButtons()
{
  static const std::vector<std::string_view> names = {"Primary", "Secondary"};
  return names;
}

std::optional<Vector4> UITheme::FindColour(std::string_view _name) const
{
  // The empty test comes first because front() needs at least one character. A leading # goes
  // straight to the parser, so a palette entry whose name starts with # cannot be reached.
  if (!_name.empty() && _name.front() == '#')
  {
    return DataNode::ParseColour(_name);
  }
  const auto found = Colours.find(_name);
  return found != Colours.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<float> UITheme::FindFontSize(std::string_view _name) const
{
  const auto found = FontSizes.find(_name);
  return found != FontSizes.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<float> UITheme::FindSpacing(std::string_view _name) const
{
  const auto found = Spacing.find(_name);
  return found != Spacing.end() ? std::optional(found->second) : std::nullopt;
}

// The pointer leads into this theme's table and is null for an unknown name. It lasts only as long
// as the entry does, so copy the style to keep it beyond a change of theme.
const UITheme::ButtonStyle* UITheme::FindButton(std::string_view _name) const
{
  const auto found = Buttons.find(_name);
  return found != Buttons.end() ? &found->second : nullptr;
}

// Also accepts "#" literals, since it goes through FindColour.
Vector4 UITheme::Colour(std::string_view _name) const { return FindColour(_name).value_or(Vector4{1, 0, 1, 1}); }

float UITheme::FontSize(std::string_view _name) const { return FindFontSize(_name).value_or(40.0F); }

float UITheme::Space(std::string_view _name) const { return FindSpacing(_name).value_or(0.0F); }

UITheme UITheme::Defaults()
{
  UITheme theme;
  theme.Colours = {{"Background", Hex("#1b2447")}, {"Panel", Hex("#28336b")},  {"PanelEdge", Hex("#141a3a")},
                   {"Overlay", Hex("#000000b0")},  {"Text", Hex("#ffffff")},   {"TextMuted", Hex("#b8c3ea")},
                   {"TextDark", Hex("#2a1a00")},   {"Accent", Hex("#ff5a5f")}, {"Positive", Hex("#38c172")},
                   {"Negative", Hex("#e3342f")},   {"Gold", Hex("#ffc629")},   {"ToggleOn", Hex("#38c172")},
                   {"ToggleOff", Hex("#5a6286")},  {"Knob", Hex("#ffffff")},   {"BarBack", Hex("#141a3a")},
                   {"BarFill", Hex("#38c172")},    {"BarText", Hex("#ffffff")}};
  theme.FontSizes = {{"Title", 104.0F}, {"Heading", 72.0F}, {"Body", 46.0F},
                     {"Button", 60.0F}, {"Caption", 36.0F}, {"Counter", 64.0F}};
  theme.Spacing = {{"Small", 16.0F}, {"Medium", 32.0F}, {"Large", 64.0F}, {"Padding", 48.0F}};
  // The colours are given by position, in the order of ButtonStyle's fields: face, pressed,
  // disabled, lip, text, disabled text. Reordering those fields would silently swap colours here.
  theme.Buttons = {
      {"Primary", {Hex("#ffb81c"), Hex("#e39a00"), Hex("#5a6286"), Hex("#b36b00"), Hex("#2a1a00"), Hex("#a9b0cc")}},
      {"Secondary", {Hex("#3d8bfd"), Hex("#2a6fd6"), Hex("#5a6286"), Hex("#1f4f9c"), Hex("#ffffff"), Hex("#a9b0cc")}},
      {"Danger", {Hex("#e3342f"), Hex("#c0231f"), Hex("#5a6286"), Hex("#8a1714"), Hex("#ffffff"), Hex("#a9b0cc")}},
  };
  // The widget sizes are not set above; they come from the field initialisers in the struct.
  return theme;
}

std::optional<UITheme> UITheme::FromJson(const nlohmann::ordered_json& _json, std::vector<std::string>& _faults)
{
  UITheme theme = Defaults();
  DataReader reader("theme.json");
  reader.Read(_json, [&](DataNode& _root) { ReadTheme(_root, theme); });
  // Replaces whatever the caller's list held; after a successful read it no longer contains faults
  // from an earlier one.
  _faults = reader.Faults();
  return reader.Ok() ? std::optional(std::move(theme)) : std::nullopt;
}

std::optional<UITheme> UITheme::Read(std::string_view _resourcePath, std::vector<std::string>& _faults)
{
  UITheme theme = Defaults();
  DataReader reader;
  reader.Load(_resourcePath, [&](DataNode& _root) { ReadTheme(_root, theme); });
  _faults = reader.Faults();
  return reader.Ok() ? std::optional(std::move(theme)) : std::nullopt;
}

// The reference points into the shared slot, so a later SetCurrent changes or destroys what it
// refers to. Fetch it anew rather than storing it.
const UITheme& UITheme::Current()
{
  std::optional<UITheme>& theme = Override();
  if (!theme)
  {
    std::vector<std::string> faults;
    theme = Read(RESOURCE_PATH, faults);
    for (const std::string& fault : faults)
    {
      Console::Error(fault);
    }
    if (!theme)
    {
      Console::Error("The screens' theme was refused; the screens use the built-in one");
      // Storing the defaults fills the slot, so a refused file is read and reported once, not on
      // every call.
      theme = Defaults();
    }
  }
  return *theme;
}

void UITheme::SetCurrent(std::optional<UITheme> _theme) { Override() = std::move(_theme); }
}  // namespace Platform
