#pragma once
// UIDrawItem: one thing the interface asks the renderer's 2D path to draw, in window
// pixels (lower-left origin), already tinted with the alpha of its canvas groups. Items
// are drawn in list order, so later items cover earlier ones.

#include <array>
#include <string>

#include "platform/render/InsetView.h"
#include "platform/runtime/MathTypes.h"
#include "platform/ui/TextAnchor.h"

namespace Platform
{
class Camera;
class TextLayout;

struct UIDrawItem
{
  enum class Kind
  {
    Quad,
    Text,
    Inset  // a 3D view drawn into the rectangle (UIModelView)
  };

  Kind kind = Kind::Quad;
  // Lower-left, upper-left, upper-right, lower-right corners on the screen.
  std::array<Vector2, 4> corners{};
  Vector4 color{1.0F};
  // Quads: the sprite's texture resource path (empty: a solid colour) and its uv rectangle (min, max).
  std::string texture;
  Vector4 uv{0.0F, 0.0F, 1.0F, 1.0F};
  // Text: the string (UTF-8), the glyph height in pixels and where it sits in the corners' box.
  std::string text;
  // The owner's layout of the text, when it keeps one, so that it is not laid out again
  // each frame; none: laid out from `text` while drawing. Borrowed for the frame.
  const TextLayout* layout = nullptr;
  float fontSizePixels = 0.0F;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = false;  // lines also break between words at the box's width
  bool clip = false;  // nothing is drawn outside the box
  // Inset: the view, its rectangle already in frame pixels.
  InsetView inset;
  int sortingOrder = 0;  // of the canvas it came from
  // The camera whose view it is drawn after (a canvas drawn through a camera); none:
  // over everything. Borrowed for the frame.
  const Camera* camera = nullptr;
};
}  // namespace Platform
