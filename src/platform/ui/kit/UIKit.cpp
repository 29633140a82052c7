/*
 * Builds interface pieces as small trees of child rectangles under a given parent and places
 * rectangles by anchors. A builder creates the root rectangle and adds its images and texts; where
 * the piece has behaviour, a component goes on that root, receives references to the parts and is
 * then told to show its first state. The builders leave the root's own size and place to the
 * caller, who sets them with Place or SetInsets, or gives a size and then runs Column or Row.
 * Those two read the children's sizes at the moment of the call, so they come after the children
 * are added and sized.
 */
#include "platform/ui/kit/UIKit.h"

#include <array>
#include <utility>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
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
struct AnchorPoints
{
  UIKit::Anchor anchor;
  Vector2 min;
  Vector2 max;
};

// Corners are fractions of the parent, with (0, 0) at its bottom left and (1, 1) at its top right.
// Where min and max agree on an axis the rectangle is pinned there; where they differ it
// stretches. The table is searched by its anchor field, so the order is free except for the first
// row, which PointsOf uses as its fallback.
constexpr std::array<AnchorPoints, 14> ANCHORS = {{
    {UIKit::Anchor::Center, {0.5F, 0.5F}, {0.5F, 0.5F}},
    {UIKit::Anchor::Top, {0.5F, 1.0F}, {0.5F, 1.0F}},
    {UIKit::Anchor::Bottom, {0.5F, 0.0F}, {0.5F, 0.0F}},
    {UIKit::Anchor::Left, {0.0F, 0.5F}, {0.0F, 0.5F}},
    {UIKit::Anchor::Right, {1.0F, 0.5F}, {1.0F, 0.5F}},
    {UIKit::Anchor::TopLeft, {0.0F, 1.0F}, {0.0F, 1.0F}},
    {UIKit::Anchor::TopRight, {1.0F, 1.0F}, {1.0F, 1.0F}},
    {UIKit::Anchor::BottomLeft, {0.0F, 0.0F}, {0.0F, 0.0F}},
    {UIKit::Anchor::BottomRight, {1.0F, 0.0F}, {1.0F, 0.0F}},
    {UIKit::Anchor::Stretch, {0.0F, 0.0F}, {1.0F, 1.0F}},
    {UIKit::Anchor::StretchTop, {0.0F, 1.0F}, {1.0F, 1.0F}},
    {UIKit::Anchor::StretchBottom, {0.0F, 0.0F}, {1.0F, 0.0F}},
    {UIKit::Anchor::StretchHorizontal, {0.0F, 0.5F}, {1.0F, 0.5F}},
    {UIKit::Anchor::StretchVertical, {0.5F, 0.0F}, {0.5F, 1.0F}},
}};

// An anchor without a row in the table is treated as the first row, Center, so a new enum value
// needs a row here before it places anything differently.
const AnchorPoints& PointsOf(UIKit::Anchor _anchor)
{
  for (const AnchorPoints& points : ANCHORS)
  {
    if (points.anchor == _anchor)
    {
      return points;
    }
  }
  return ANCHORS[0];
}

RectTransform& Child(RectTransform& _parent, std::string _name)
{
  return *RectTransform::Create(std::move(_name), &_parent);
}

// Inner images pass false for _takesPointer, so a press lands on the root image of the piece, the
// object that carries the Button or Toggle.
Image& AddImage(RectTransform& _rect, const Vector4& _colour, bool _takesPointer)
{
  auto* image = _rect.gameObject().AddComponent<Image>();
  image->SetColor(_colour);
  image->SetRaycastTarget(_takesPointer);
  return *image;
}

// Wrapping and clipping start on. One-line texts such as the counter's number switch wrapping off
// afterwards. Text does not take the pointer, so a label lying over a button does not catch the
// press meant for it.
Text& AddText(RectTransform& _rect, std::string _text, float _fontSize, const Vector4& _colour, TextAnchor _alignment)
{
  auto* text = _rect.gameObject().AddComponent<Text>();
  text->SetText(std::move(_text));
  text->SetFontSize(_fontSize);
  text->SetColor(_colour);
  text->SetAlignment(_alignment);
  text->SetWrap(true);
  text->SetClip(true);
  text->SetRaycastTarget(false);
  return *text;
}
}  // namespace

// The offset moves the pivot from the anchor, right and up being positive. With TopRight the pivot
// becomes (1, 1), so an offset of (-20, -20) leaves a gap of 20 to both edges. With StretchBottom
// and a size of (0, 14) the x anchors differ, so pivot.x stays 0.5 and the width follows the
// parent, while pivot.y becomes 0 and the strip stands 14 high on the bottom edge.
void UIKit::Place(RectTransform& _rect, Anchor _anchor, const Vector2& _offset, const Vector2& _size)
{
  const AnchorPoints& points = PointsOf(_anchor);
  _rect.SetAnchors(points.min, points.max);
  // A rectangle pinned to an edge hangs inside it: its pivot is on that edge.
  Vector2 pivot{0.5F};
  // Exact comparison of floats works here because both sides are literals from the table, not
  // results of arithmetic.
  if (points.min.x == points.max.x)
  {
    pivot.x = points.min.x;
  }
  if (points.min.y == points.max.y)
  {
    pivot.y = points.min.y;
  }
  _rect.SetPivot(pivot);
  _rect.SetSizeDelta(_size);
  _rect.SetAnchoredPosition(_offset);
}

void UIKit::SetInsets(RectTransform& _rect, float _left, float _bottom, float _right, float _top)
{
  _rect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
  _rect.SetPivot({0.5F, 0.5F});
  // With stretched anchors the size is relative to the parent, so insets make it negative, and
  // uneven ones also shift the centre. In a parent 200 wide, left 10 and right 30 give -40, a
  // width of 160, and a shift of -10: the rectangle runs from 10 to 170.
  _rect.SetSizeDelta({-(_left + _right), -(_bottom + _top)});
  _rect.SetAnchoredPosition({(_left - _right) * 0.5F, (_bottom - _top) * 0.5F});
}

RectTransform& UIKit::Group(RectTransform& _parent, std::string _name) { return Child(_parent, std::move(_name)); }

Image& UIKit::Panel(RectTransform& _parent, std::string _name, const Vector4& _colour, bool _edge,
                    const UITheme& _theme)
{
  RectTransform& rect = Child(_parent, std::move(_name));
  Image& panel = AddImage(rect, _colour, true);
  // A theme with a lip height of 0 gets no edge object at all, so code looking for "Edge" by name
  // must allow for its absence.
  if (_edge && _theme.LipHeight > 0.0F)
  {
    RectTransform& edge = Child(rect, "Edge");
    Place(edge, Anchor::StretchBottom, {0.0F, 0.0F}, {0.0F, _theme.LipHeight});
    AddImage(edge, _theme.Colour("PanelEdge"), false);
  }
  return panel;
}

Text& UIKit::Label(RectTransform& _parent, std::string _name, std::string _text, float _fontSize,
                   const Vector4& _colour, TextAnchor _alignment)
{
  RectTransform& rect = Child(_parent, std::move(_name));
  return AddText(rect, std::move(_text), _fontSize, _colour, _alignment);
}

// The root carries the lip image, the Button and the look, and its image is the one that takes the
// pointer. The label is a child of the face, so moving the face carries the text with it.
Button& UIKit::LabelledButton(RectTransform& _parent, std::string _name, std::string _text,
                              const UITheme::ButtonStyle& _style, float _fontSize, const UITheme& _theme)
{
  RectTransform& rect = Child(_parent, std::move(_name));
  Image& lip = AddImage(rect, _style.Lip, true);
  auto* button = rect.gameObject().AddComponent<Button>();
  RectTransform& faceRect = Child(rect, "Face");
  Image& face = AddImage(faceRect, _style.Face, false);
  RectTransform& labelRect = Child(faceRect, "Label");
  // The side margin grows with the text: at a font size of 60 it is 24 on the left and on the
  // right.
  SetInsets(labelRect, _fontSize * 0.4F, 0.0F, _fontSize * 0.4F, 0.0F);
  Text& label = AddText(labelRect, std::move(_text), _fontSize, _style.Text, TextAnchor::MiddleCenter);
  auto* look = rect.gameObject().AddComponent<UIButtonLook>();
  look->style = _style;
  look->lipHeight = _theme.LipHeight;
  look->button = button;
  look->lip = &lip;
  look->face = &face;
  look->label = &label;
  // Comes last, once the style, the lip height and the references to the parts are in place.
  look->Apply();
  return *button;
}

Toggle& UIKit::ToggleSwitch(RectTransform& _parent, std::string _name, std::string _caption, bool _on, float _fontSize,
                            const UITheme& _theme)
{
  RectTransform& rect = Child(_parent, std::move(_name));
  AddImage(rect, {0.0F, 0.0F, 0.0F, 0.0F}, true);  // the whole row takes the pointer
  auto* toggle = rect.gameObject().AddComponent<Toggle>();
  // Sets the starting state without announcing it as a change.
  toggle->SetIsOnWithoutNotify(_on);
  // With the built-in toggle height of 120 the track is 84 high and the knob below is 72, which
  // leaves 6 free above and below it.
  const float trackHeight = _theme.ToggleHeight * 0.7F;
  // Decided before the caption's text is handed over to its label.
  const bool captioned = !_caption.empty();
  if (captioned)
  {
    RectTransform& caption = Child(rect, "Caption");
    // The right inset keeps the caption clear of the track: 200 for the switch plus 32 of spacing
    // with the built-in theme.
    SetInsets(caption, 0.0F, 0.0F, _theme.ToggleWidth + _theme.Space("Medium"), 0.0F);
    AddText(caption, std::move(_caption), _fontSize, _theme.Colour("Text"), TextAnchor::MiddleLeft);
  }
  RectTransform& trackRect = Child(rect, "Track");
  Place(trackRect, captioned ? Anchor::Right : Anchor::Center, {0.0F, 0.0F}, {_theme.ToggleWidth, trackHeight});
  Image& track = AddImage(trackRect, _theme.Colour("ToggleOff"), false);
  RectTransform& stateRect = Child(trackRect, "State");
  const float knobSize = trackHeight - 12.0F;
  SetInsets(stateRect, knobSize * 0.35F, 0.0F, knobSize * 0.35F, 0.0F);
  // Starts empty because UIToggleSwitch::Apply writes the word and picks its alignment at the end
  // of this method.
  Text& state = AddText(stateRect, {}, _theme.FontSize("Caption"), _theme.Colour("Text"), TextAnchor::MiddleCenter);
  state.SetWrap(false);
  RectTransform& knob = Child(trackRect, "Knob");
  // Only the size is set here. UIToggleSwitch::Apply gives the knob its anchors, pivot and offset,
  // and leaves the size alone.
  knob.SetSizeDelta({knobSize, knobSize});
  AddImage(knob, _theme.Colour("Knob"), false);
  auto* look = rect.gameObject().AddComponent<UIToggleSwitch>();
  look->toggle = toggle;
  look->track = &track;
  look->knob = &knob;
  look->state = &state;
  look->onColour = _theme.Colour("ToggleOn");
  look->offColour = _theme.Colour("ToggleOff");
  look->Apply();
  return *toggle;
}

UICounter& UIKit::Counter(RectTransform& _parent, std::string _name, int64_t _value, std::string _icon, float _fontSize,
                          const UITheme& _theme)
{
  RectTransform& rect = Child(_parent, std::move(_name));
  // Stays 0 without an icon, so the number then starts at the left edge. With one it becomes 112
  // in the built-in theme: 96 for the icon and 16 for the gap.
  float textLeft = 0.0F;
  if (!_icon.empty())
  {
    RectTransform& iconRect = Child(rect, "Icon");
    Place(iconRect, Anchor::Left, {0.0F, 0.0F}, {_theme.IconSize, _theme.IconSize});
    UIImageBox& picture = ImageBox(iconRect, "Picture", Sprite{std::move(_icon)}, Vector4{1.0F});
    // ImageBox leaves its root unplaced, so it is stretched here to fill the icon's square.
    SetInsets(*picture.GetComponent<RectTransform>(), 0.0F, 0.0F, 0.0F, 0.0F);
    textLeft = _theme.IconSize + _theme.Space("Small");
  }
  RectTransform& valueRect = Child(rect, "Value");
  SetInsets(valueRect, textLeft, 0.0F, 0.0F, 0.0F);
  Text& text = AddText(valueRect, {}, _fontSize, _theme.Colour("Text"), TextAnchor::MiddleLeft);
  text.SetWrap(false);
  auto* counter = rect.gameObject().AddComponent<UICounter>();
  counter->label = &text;
  counter->countSeconds = _theme.CountSeconds;
  counter->SetValue(_value, false);
  return *counter;
}

UIProgressBar& UIKit::ProgressBar(RectTransform& _parent, std::string _name, float _value, UIProgressBar::eLabel _label,
                                  const Vector4& _fill, const UITheme& _theme)
{
  RectTransform& rect = Child(_parent, std::move(_name));
  AddImage(rect, _theme.Colour("BarBack"), false);
  RectTransform& fillRect = Child(rect, "Fill");
  SetInsets(fillRect, 6.0F, 6.0F, 6.0F, 6.0F);
  Image& fill = AddImage(fillRect, _fill, false);
  RectTransform& labelRect = Child(rect, "Label");
  SetInsets(labelRect, 0.0F, 0.0F, 0.0F, 0.0F);
  Text& label = AddText(labelRect, {}, _theme.FontSize("Caption"), _theme.Colour("BarText"), TextAnchor::MiddleCenter);
  label.SetWrap(false);
  auto* bar = rect.gameObject().AddComponent<UIProgressBar>();
  bar->fill = &fill;
  bar->label = &label;
  bar->labelKind = _label;
  // SetValue writes the fill and the label straight away, so both references and the label kind
  // must be set before it. With a Fraction label, a value of 0.75 reads "75 / 100" until
  // SetProgress supplies a real count.
  bar->SetValue(_value);
  return *bar;
}

// The root is the frame the caller sizes; the picture is a separate child, handed to the box
// before the sprite is set.
UIImageBox& UIKit::ImageBox(RectTransform& _parent, std::string _name, Sprite _sprite, const Vector4& _tint)
{
  RectTransform& rect = Child(_parent, std::move(_name));
  RectTransform& pictureRect = Child(rect, "Image");
  Image& picture = AddImage(pictureRect, _tint, false);
  auto* box = rect.gameObject().AddComponent<UIImageBox>();
  box->image = &picture;
  box->SetSprite(std::move(_sprite));
  return *box;
}

namespace
{
RectTransform* RectOf(const Transform& _child) { return _child.gameObject().GetComponent<RectTransform>(); }

// Walks the children in order with a running distance from the starting edge. In a column with
// padding 20 and spacing 10, children 100 and 50 high get their tops at 20 and 130 below the edge.
// Running it again gives the same result: lengths are kept, and a filling child's size across is
// now 0 or negative, so it still counts as filling. The line itself is not resized to fit.
void Line(RectTransform& _line, float _spacing, float _padding, bool _vertical)
{
  float along = _padding;
  for (const Transform* child : _line.transform().children())
  {
    RectTransform* rect = RectOf(*child);
    // Only a child without a RectTransform is passed over, and it takes up neither length nor
    // spacing. Whether a child is active is not tested.
    if (rect == nullptr)
    {
      continue;  // a switched-off piece keeps its place, so showing it moves nothing
    }
    const Vector2 size = rect->sizeDelta();
    const float length = _vertical ? size.y : size.x;
    const float across = _vertical ? size.x : size.y;
    if (_vertical)
    {
      // From the top edge down; across, filling the line unless the piece has a width.
      rect->SetAnchors(across > 0.0F ? Vector2{0.5F, 1.0F} : Vector2{0.0F, 1.0F},
                       across > 0.0F ? Vector2{0.5F, 1.0F} : Vector2{1.0F, 1.0F});
      rect->SetPivot({0.5F, 1.0F});
      // A filling child is stretched across the line, so its size there is relative: -2 times the
      // padding leaves one padding free on both sides. A child with its own width is centred and
      // ignores the padding.
      rect->SetSizeDelta({across > 0.0F ? across : -2.0F * _padding, length});
      rect->SetAnchoredPosition({0.0F, -along});
    }
    else
    {
      // The same choice turned on its side: pinned to the middle of the left edge, or stretched
      // from bottom to top along it.
      rect->SetAnchors(across > 0.0F ? Vector2{0.0F, 0.5F} : Vector2{0.0F, 0.0F},
                       across > 0.0F ? Vector2{0.0F, 0.5F} : Vector2{0.0F, 1.0F});
      rect->SetPivot({0.0F, 0.5F});
      rect->SetSizeDelta({length, across > 0.0F ? across : -2.0F * _padding});
      rect->SetAnchoredPosition({along, 0.0F});
    }
    along += length + _spacing;
  }
}
}  // namespace

void UIKit::Column(RectTransform& _line, float _spacing, float _padding) { Line(_line, _spacing, _padding, true); }

void UIKit::Row(RectTransform& _line, float _spacing, float _padding) { Line(_line, _spacing, _padding, false); }

float UIKit::DefaultHeight(std::string_view _piece, float _fontSize, const UITheme& _theme)
{
  if (_piece == "button")
  {
    return _theme.ButtonHeight;
  }
  if (_piece == "toggle")
  {
    return _theme.ToggleHeight;
  }
  if (_piece == "bar")
  {
    return _theme.BarHeight;
  }
  if (_piece == "counter")
  {
    // The taller of icon and text decides, whether or not the counter has an icon. With an icon
    // size of 96, a font of 64 gives 96 and a font of 80 gives 112.
    return std::max(_theme.IconSize, _fontSize * 1.4F);
  }
  // Names not matched above end here too.
  return _fontSize * 1.5F;  // a label of one line
}
}  // namespace Platform
