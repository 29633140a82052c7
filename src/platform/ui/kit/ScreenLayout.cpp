/*
 * Turns a JSON description of a screen into a tree of LayoutNode values, then turns that tree into
 * live objects. Read walks the data recursively and records faults on the data node, with one set
 * of names shared by the whole tree. Size, colour, font size and spacing stay empty when left out,
 * because their defaults come from the theme when Build runs. Build makes a piece, places it,
 * builds its children inside it, then adds the line arrangement and the active state.
 */
#include "platform/ui/kit/ScreenLayout.h"

#include <array>
#include <utility>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/kit/UIButtonLook.h"
#include "platform/ui/kit/UICounter.h"
#include "platform/ui/kit/UIImageBox.h"
#include "platform/ui/kit/UIToggleSwitch.h"

namespace Platform
{
namespace
{
using Kind = LayoutNode::eKind;

bool IsTextPiece(Kind _kind)
{
  return _kind == Kind::Label || _kind == Kind::Button || _kind == Kind::Toggle || _kind == Kind::Counter;
}

bool IsLine(Kind _kind) { return _kind == Kind::Column || _kind == Kind::Row; }

// A theme entry by name, or a number given as it is.
template <class Find>
std::optional<float> ReadNamedNumber(DataNode& _node, std::string_view _key, Find&& _find, std::string_view _what,
                                     const std::string& _names)
{
  // An absent member gives nullopt without a fault, so the caller can tell it from a given 0 and
  // use its own default.
  if (!_node.Has(_key))
  {
    return std::nullopt;
  }
  const auto& value = _node.Value()[std::string(_key)];
  if (value.is_string())
  {
    std::string name;
    _node.String(_key, name);
    if (std::optional<float> found = _find(name))
    {
      return found;
    }
    _node.Fault(_key, "unknown " + std::string(_what) + " \"" + name + "\" (" + _names + ")");
    return std::nullopt;
  }
  float number = 0.0F;
  return _node.Float(_key, number, DataRange::Between(0.0, 2000.0)) ? std::optional(number) : std::nullopt;
}

void ReadColour(DataNode& _node, const UITheme& _theme, LayoutNode& _out)
{
  std::string name;
  if (!_node.String("colour", name))
  {
    return;
  }
  // Stays empty for an unknown name; BuildPiece then uses the kind's default colour, as when none
  // is given.
  _out.Colour = _theme.FindColour(name);
  if (!_out.Colour)
  {
    _node.Fault("colour", "unknown colour \"" + name + "\" (" + UITheme::NamesOf(_theme.Colours) + " or #rrggbb)");
  }
}

void ReadPlacement(DataNode& _node, LayoutNode& _out)
{
  _node.Enum("anchor", _out.Anchor, EnumFromName<UIKit::Anchor>, "anchor", EnumNameList<UIKit::Anchor>());
  _node.Vector("offset", _out.Offset);
  // Read through a local so that Size stays empty unless a size was read; SizeOf and Build take an
  // empty Size as a request for the default.
  Vector2 size{0.0F};
  if (_node.Vector("size", size))
  {
    _out.Size = size;
  }
  _node.Float("margin", _out.Margin, DataRange::Between(0.0, 2000.0));
  _node.Bool("active", _out.Active);
}

void ReadText(DataNode& _node, const UITheme& _theme, LayoutNode& _out)
{
  _node.String("text", _out.Text);
  // Left empty when not given, because the default depends on the kind: BuildPiece takes "Button",
  // "Counter" or "Body" from the theme.
  _out.FontSize = ReadNamedNumber(
      _node, "font", [&](std::string_view _name) { return _theme.FindFontSize(_name); }, "font size",
      UITheme::NamesOf(_theme.FontSizes));
  if (_out.Kind == Kind::Label)
  {
    _node.Enum("align", _out.Align, EnumFromName<TextAnchor>, "alignment", EnumNameList<TextAnchor>());
    _node.Bool("wrap", _out.Wrap);
    _node.Bool("clip", _out.Clip);
  }
}

void ReadKindMembers(DataNode& _node, const UITheme& _theme, LayoutNode& _out)
{
  switch (_out.Kind)
  {
    case Kind::Button:
      _node.String("style", _out.Style);
      // Runs even when "style" is absent, so a theme that lacks the default "Primary" is reported
      // too.
      if (_theme.FindButton(_out.Style) == nullptr)
      {
        _node.Fault("style", "unknown button style \"" + _out.Style + "\" (" + UITheme::NamesOf(_theme.Buttons) + ")");
      }
      _node.Bool("interactable", _out.Interactable);
      break;
    case Kind::Toggle:
      _node.Bool("on", _out.On);
      _node.String("onText", _out.OnText);
      _node.String("offText", _out.OffText);
      _node.Bool("interactable", _out.Interactable);
      break;
    case Kind::Counter:
    {
      // Read as an int and widened to the 64-bit Value, so a layout can only start a counter
      // within the int range.
      int value = 0;
      if (_node.Int("value", value))
      {
        _out.Value = value;
      }
      _node.String("prefix", _out.Prefix);
      _node.String("icon", _out.Icon);
      break;
    }
    case Kind::Bar:
      _node.Float("fraction", _out.Fraction, DataRange::Between(0.0, 1.0));
      _node.Enum("label", _out.BarLabel, EnumFromName<UIProgressBar::eLabel>, "bar label",
                 EnumNameList<UIProgressBar::eLabel>());
      break;
    case Kind::Image:
      _node.String("sprite", _out.Sprite);
      break;
    case Kind::Panel:
      _node.Bool("edge", _out.Edge);
      break;
    case Kind::Column:
    case Kind::Row:
      // Spacing stays optional, for Build to replace with the theme's "Medium"; padding is settled
      // here and becomes 0 when missing or faulty.
      _out.Spacing = ReadNamedNumber(
          _node, "spacing", [&](std::string_view _name) { return _theme.FindSpacing(_name); }, "spacing",
          UITheme::NamesOf(_theme.Spacing));
      _out.Padding = ReadNamedNumber(
                         _node, "padding", [&](std::string_view _name) { return _theme.FindSpacing(_name); }, "spacing",
                         UITheme::NamesOf(_theme.Spacing))
                         .value_or(0.0F);
      break;
    case Kind::Group:
    case Kind::Label:
      break;
  }
}
}  // namespace

// The name serves for more than faults: BuildPiece gives it to unnamed objects and SizeOf finds
// the default height by it.
const char* ScreenLayout::KindName(LayoutNode::eKind _kind) { return EnumName(_kind, "unknown"); }

LayoutNode ScreenLayout::Read(DataNode& _node, const UITheme& _theme)
{
  // A value that is not an object gives a default Group node without children. The set of names
  // lives for one call, so names must be unique within one tree only.
  LayoutNode node;
  std::set<std::string> names;
  if (_node.ExpectObject())
  {
    ReadInto(_node, _theme, node, names);
  }
  return node;
}

void ScreenLayout::ReadInto(DataNode& _node, const UITheme& _theme, LayoutNode& _out, std::set<std::string>& _names)
{
  // The kind comes first because it decides which members are read next and whether a name is
  // required.
  if (!_node.Enum("type", _out.Kind, EnumFromName<Kind>, "piece", EnumNameList<Kind>(), Presence::Required))
  {
    // Without its kind the other members cannot be told from misspelt ones.
    for (const auto& [key, value] : _node.Value().items())
    {
      _node.Ignore(key);
    }
    return;
  }
  _node.String("name", _out.Name);
  // Unnamed pieces of other kinds are not put in the set, so several of them do not count as
  // duplicates.
  if (_out.Name.empty() && (_out.Kind == Kind::Button || _out.Kind == Kind::Toggle))
  {
    _node.Fault("name", std::string("a ") + KindName(_out.Kind) + " needs a name for the screen to find it by");
  }
  else if (!_out.Name.empty() && !_names.insert(_out.Name).second)
  {
    // The fault falls on the later piece in reading order, wherever in the tree the two stand.
    _node.Fault("name", "\"" + _out.Name + "\" is the name of another piece of this screen");
  }
  ReadPlacement(_node, _out);
  ReadColour(_node, _theme, _out);
  if (IsTextPiece(_out.Kind))
  {
    ReadText(_node, _theme, _out);
  }
  ReadKindMembers(_node, _theme, _out);
  // The child is filled in place inside Children. The reference from emplace_back holds during the
  // recursion because that only grows the child's own list; the next sibling, which may move the
  // elements, is appended by a later call.
  _node.ObjectList("children",
                   [&](DataNode& _child) { ReadInto(_child, _theme, _out.Children.emplace_back(), _names); });
}

Vector2 ScreenLayout::SizeOf(const LayoutNode& _node, const UITheme& _theme)
{
  // An explicit size wins on both axes, even on a stretched one, where it is added to the
  // parent's.
  if (_node.Size)
  {
    return *_node.Size;
  }
  const float font = _node.FontSize.value_or(_theme.FontSize(_node.Kind == Kind::Button ? "Button" : "Body"));
  const float height = UIKit::DefaultHeight(KindName(_node.Kind), font, _theme);
  // A side that follows the parent's gets nothing added; a free width is a phone-sized column's.
  const UIKit::Anchor anchor = _node.Anchor;
  const bool acrossX = anchor == UIKit::Anchor::Stretch || anchor == UIKit::Anchor::StretchTop ||
                       anchor == UIKit::Anchor::StretchBottom || anchor == UIKit::Anchor::StretchHorizontal;
  const bool acrossY = anchor == UIKit::Anchor::Stretch || anchor == UIKit::Anchor::StretchVertical;
  // For example, Center gives 900 by the default height, StretchTop gives 0 by that height, and
  // Stretch gives 0 by 0.
  return {acrossX ? 0.0F : 900.0F, acrossY ? 0.0F : height};
}

// Makes only the piece itself and fills its empty members from the theme; position, size, children
// and the active state are left to Build.
RectTransform& ScreenLayout::BuildPiece(const LayoutNode& _node, RectTransform& _parent, const UITheme& _theme)
{
  const std::string name = _node.Name.empty() ? KindName(_node.Kind) : _node.Name;
  switch (_node.Kind)
  {
    case Kind::Panel:
      return UIKit::Panel(_parent, name, _node.Colour.value_or(_theme.Colour("Panel")), _node.Edge, _theme)
          .rectTransform();
    case Kind::Label:
    {
      Text& text = UIKit::Label(_parent, name, _node.Text, _node.FontSize.value_or(_theme.FontSize("Body")),
                                _node.Colour.value_or(_theme.Colour("Text")), _node.Align);
      text.SetWrap(_node.Wrap);
      text.SetClip(_node.Clip);
      return text.rectTransform();
    }
    case Kind::Button:
    {
      const UITheme::ButtonStyle* style = _theme.FindButton(_node.Style);
      Button& button =
          UIKit::LabelledButton(_parent, name, _node.Text, style != nullptr ? *style : UITheme::ButtonStyle{},
                                _node.FontSize.value_or(_theme.FontSize("Button")), _theme);
      button.SetInteractable(_node.Interactable);
      return *button.GetComponent<RectTransform>();
    }
    case Kind::Toggle:
    {
      Toggle& toggle = UIKit::ToggleSwitch(_parent, name, _node.Text, _node.On,
                                           _node.FontSize.value_or(_theme.FontSize("Body")), _theme);
      toggle.SetInteractable(_node.Interactable);
      // The words are set after the switch was built, so Apply is called to show them at once.
      if (auto* look = toggle.GetComponent<UIToggleSwitch>())
      {
        look->onText = _node.OnText;
        look->offText = _node.OffText;
        look->Apply();
      }
      return *toggle.GetComponent<RectTransform>();
    }
    case Kind::Counter:
    {
      UICounter& counter = UIKit::Counter(_parent, name, _node.Value, _node.Icon,
                                          _node.FontSize.value_or(_theme.FontSize("Counter")), _theme);
      counter.prefix = _node.Prefix;
      // The value was already passed in, but before the prefix was set. Setting it again without
      // counting rewrites the text with the prefix: "x" and 1500 give "x1,500".
      counter.SetValue(_node.Value, false);
      return *counter.GetComponent<RectTransform>();
    }
    case Kind::Bar:
      return *UIKit::ProgressBar(_parent, name, _node.Fraction, _node.BarLabel,
                                 _node.Colour.value_or(_theme.Colour("BarFill")), _theme)
                  .GetComponent<RectTransform>();
    case Kind::Image:
      return *UIKit::ImageBox(_parent, name, Sprite{_node.Sprite}, _node.Colour.value_or(Vector4{1.0F}))
                  .GetComponent<RectTransform>();
    case Kind::Group:
    case Kind::Column:
    case Kind::Row:
    // Columns and rows begin as plain groups; Build adds their arrangement once the children
    // exist.
    default:
      return UIKit::Group(_parent, name);
  }
}

RectTransform& ScreenLayout::Build(const LayoutNode& _node, RectTransform& _parent, const UITheme& _theme)
{
  RectTransform& rect = BuildPiece(_node, _parent, _theme);
  Vector2 size = SizeOf(_node, _theme);
  UIKit::Place(rect, _node.Anchor, _node.Offset, size);
  if (_node.Margin > 0.0F)
  {
    // Stretched sides keep the margin from the parent's edges.
    const bool acrossX = rect.anchorMin().x != rect.anchorMax().x;
    const bool acrossY = rect.anchorMin().y != rect.anchorMax().y;
    // With a margin of 40 and only x stretched, {0, 120} becomes {-80, 120}: 80 narrower than the
    // parent, with the height untouched.
    size -= Vector2{acrossX ? 2.0F * _node.Margin : 0.0F, acrossY ? 2.0F * _node.Margin : 0.0F};
    rect.SetSizeDelta(size);
  }
  for (const LayoutNode& child : _node.Children)
  {
    RectTransform& built = Build(child, rect, _theme);
    if (IsLine(_node.Kind) && !child.Size)
    {
      // In a line a piece's length is its default; across, it fills the line.
      const Vector2 fallback = SizeOf(child, _theme);
      // Replaces the size the child's own Build call gave it, margin included. A default height of
      // 100 gives {0, 100} in a column and {300, 0} in a row.
      built.SetSizeDelta(_node.Kind == Kind::Column ? Vector2{0.0F, fallback.y} : Vector2{fallback.y * 3.0F, 0.0F});
    }
  }
  if (_node.Kind == Kind::Column)
  {
    UIKit::Column(rect, _node.Spacing.value_or(_theme.Space("Medium")), _node.Padding);
  }
  else if (_node.Kind == Kind::Row)
  {
    UIKit::Row(rect, _node.Spacing.value_or(_theme.Space("Medium")), _node.Padding);
  }
  // An inactive piece is still built in full, children included, and its rectangle is returned as
  // usual.
  if (!_node.Active)
  {
    rect.gameObject().SetActive(false);
  }
  return rect;
}
}  // namespace Platform
