#pragma once
// UIKit: the few pieces every screen is built from, each made under a parent rectangle in
// the theme's look, and the placing of rectangles by named anchors. A screen file
// (ScreenLayout) uses these; code that builds a screen by hand uses the same calls.
//
//   panel     a coloured rectangle, optionally with a darker edge along its bottom
//   label     text that wraps and clips to its rectangle
//   button    a labelled button that sinks when pressed and greys out when disabled
//   toggle    a caption with an on/off switch that says ON or OFF
//   counter   a number with thousands separators and an optional icon, counting to new values
//   bar       a progress bar with an optional percentage or count on it
//   image     a picture kept whole inside its rectangle
//   group     an empty rectangle to hold others; column and row lay their children out in
//             a line with the theme's spacing
//
// Each piece's object is named as asked, so a screen's code finds it by name
// (Popup::Widget<Button>("Play")). Sizes are canvas units of the 1080 x 1920 reference
// layout; a screen that keeps its content within 1000 units of width and uses stretched
// panels for full-width parts reads well in portrait (540 x 960) and landscape
// (1920 x 1080) windows alike.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/MathTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/kit/UIProgressBar.h"
#include "platform/ui/kit/UITheme.h"

namespace Platform
{
class Button;
class RectTransform;
class Text;
class Toggle;
class UICounter;
class UIImageBox;

class UIKit
{
 public:
  // Where a rectangle hangs in its parent. The plain ones pin its pivot to that point of
  // the parent (the size is its own); the Stretch ones follow the parent's edges (the size
  // then adds to or, negative, takes from the parent's).
  enum class Anchor
  {
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Stretch,            // all four edges
    StretchTop,         // full width, along the top edge
    StretchBottom,      // full width, along the bottom edge
    StretchHorizontal,  // full width, through the middle
    StretchVertical     // full height, through the middle
  };

  static void Place(RectTransform& _rect, Anchor _anchor, const Vector2& _offset, const Vector2& _size);
  // Follows every edge of the parent, kept in by these distances.
  static void SetInsets(RectTransform& _rect, float _left, float _bottom, float _right, float _top);

  static RectTransform& Group(RectTransform& _parent, std::string _name);
  static Image& Panel(RectTransform& _parent, std::string _name, const Vector4& _colour, bool _edge,
                      const UITheme& _theme = UITheme::Current());
  static Text& Label(RectTransform& _parent, std::string _name, std::string _text, float _fontSize,
                     const Vector4& _colour, TextAnchor _alignment = TextAnchor::MiddleCenter);
  static Button& LabelledButton(RectTransform& _parent, std::string _name, std::string _text,
                                const UITheme::ButtonStyle& _style, float _fontSize,
                                const UITheme& _theme = UITheme::Current());
  static Toggle& ToggleSwitch(RectTransform& _parent, std::string _name, std::string _caption, bool _on,
                              float _fontSize, const UITheme& _theme = UITheme::Current());
  static UICounter& Counter(RectTransform& _parent, std::string _name, int64_t _value, std::string _icon,
                            float _fontSize, const UITheme& _theme = UITheme::Current());
  static UIProgressBar& ProgressBar(RectTransform& _parent, std::string _name, float _value,
                                    UIProgressBar::eLabel _label, const Vector4& _fill,
                                    const UITheme& _theme = UITheme::Current());
  static UIImageBox& ImageBox(RectTransform& _parent, std::string _name, Sprite _sprite, const Vector4& _tint);

  // Lays the children of _line out one after another, from the top (column) or the left
  // (row), _spacing apart and _padding in from its edges. A child keeps its own length
  // along the line; across it a child of width (height) 0 fills the line, others are centred.
  static void Column(RectTransform& _line, float _spacing, float _padding);
  static void Row(RectTransform& _line, float _spacing, float _padding);

  // The height a piece takes in a column when its file gives none.
  static float DefaultHeight(std::string_view _piece, float _fontSize, const UITheme& _theme = UITheme::Current());
};
// The names screen files give the anchors.
constexpr auto NameTable(UIKit::Anchor)
{
  using enum UIKit::Anchor;
  return EnumNameTable<UIKit::Anchor>::Of({{Center, "center"},
                                           {Top, "top"},
                                           {Bottom, "bottom"},
                                           {Left, "left"},
                                           {Right, "right"},
                                           {TopLeft, "topLeft"},
                                           {TopRight, "topRight"},
                                           {BottomLeft, "bottomLeft"},
                                           {BottomRight, "bottomRight"},
                                           {Stretch, "stretch"},
                                           {StretchTop, "stretchTop"},
                                           {StretchBottom, "stretchBottom"},
                                           {StretchHorizontal, "stretchHorizontal"},
                                           {StretchVertical, "stretchVertical"}});
}
}  // namespace Platform
