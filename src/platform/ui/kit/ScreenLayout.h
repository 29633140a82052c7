#pragma once
// ScreenLayout: a screen's layout as data: a tree of kit pieces (UIKit) in a JSON value,
// read through the data reader (every fault named with its member path, the layout
// refused whole) and built into objects under a parent rectangle.
//
// A piece is an object with "type" (group, panel, label, button, toggle, counter, bar,
// image, column, row) and, as it applies:
//   "name"      the object's name, by which the screen's code finds it (buttons and
//               toggles must have one; no two pieces share one)
//   "anchor"    where it hangs in its parent (UIKit::Anchor names; default "center")
//   "offset"    [x, y] from that point; "size" [w, h] (a stretched side adds to the parent's);
//   "margin"    on stretched sides, the distance kept from the parent's edges
//   "active"    false: built switched off (the screen's code shows it when needed)
//   "colour"    a theme colour name or "#rrggbb[aa]"
//   "text", "font" (a theme font size name or a number), "align", "wrap", "clip"
//   "style"     a theme button style (buttons; default "Primary"), "interactable"
//   "on", "onText", "offText"   (toggles)
//   "value", "prefix", "icon"   (counters), "fraction", "label": none|percent|fraction (bars)
//   "sprite"    a picture's resource path (images), "edge" (panels)
//   "spacing", "padding" (theme spacing names or numbers; columns and rows)
//   "children"  the pieces inside it
// In a column (row) a piece's offset and anchor are not used: it follows the one before,
// with its own height (width); the default height suits the piece (a button is the
// theme's button height).

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/DataNode.h"
#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/MathTypes.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/kit/UIKit.h"
#include "platform/ui/kit/UIProgressBar.h"
#include "platform/ui/kit/UITheme.h"

namespace Platform
{
class RectTransform;

struct LayoutNode
{
  enum class eKind
  {
    Group,
    Panel,
    Label,
    Button,
    Toggle,
    Counter,
    Bar,
    Image,
    Column,
    Row
  };

  eKind Kind = eKind::Group;
  std::string Name;
  UIKit::Anchor Anchor = UIKit::Anchor::Center;
  Vector2 Offset{0.0F};
  std::optional<Vector2> Size;
  float Margin = 0.0F;
  bool Active = true;
  std::optional<Vector4> Colour;
  std::string Text;
  std::optional<float> FontSize;
  TextAnchor Align = TextAnchor::MiddleCenter;
  bool Wrap = true;
  bool Clip = true;
  std::string Style = "Primary";
  bool Interactable = true;
  bool On = false;
  std::string OnText = "ON";
  std::string OffText = "OFF";
  int64_t Value = 0;
  std::string Prefix;
  std::string Icon;
  float Fraction = 0.0F;
  UIProgressBar::eLabel BarLabel = UIProgressBar::eLabel::None;
  std::string Sprite;
  bool Edge = false;
  std::optional<float> Spacing;
  float Padding = 0.0F;
  std::vector<LayoutNode> Children;
};

// The names screen files give the pieces.
constexpr auto NameTable(LayoutNode::eKind)
{
  using enum LayoutNode::eKind;
  return EnumNameTable<LayoutNode::eKind>::Of({{Group, "group"},
                                               {Panel, "panel"},
                                               {Label, "label"},
                                               {Button, "button"},
                                               {Toggle, "toggle"},
                                               {Counter, "counter"},
                                               {Bar, "bar"},
                                               {Image, "image"},
                                               {Column, "column"},
                                               {Row, "row"}});
}

class ScreenLayout
{
 public:
  // Reads the piece _node is, and everything inside it. Faults go to the node's reader.
  static LayoutNode Read(DataNode& _node, const UITheme& _theme);
  // Builds the piece under _parent; its rectangle.
  static RectTransform& Build(const LayoutNode& _node, RectTransform& _parent,
                              const UITheme& _theme = UITheme::Current());

  static const char* KindName(LayoutNode::eKind _kind);

 private:
  static void ReadInto(DataNode& _node, const UITheme& _theme, LayoutNode& _out, std::set<std::string>& _names);
  static RectTransform& BuildPiece(const LayoutNode& _node, RectTransform& _parent, const UITheme& _theme);
  static Vector2 SizeOf(const LayoutNode& _node, const UITheme& _theme);
};
}  // namespace Platform
