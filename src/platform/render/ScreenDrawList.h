#pragma once
// ScreenDrawList: what flat screen drawing (the interface) adds its quads and texts to.
// Positions are frame pixels with the origin at the lower-left corner; items draw in the
// order they are added, alpha-blended over what is already there, without depth. It
// appends records to a RenderFrame the RenderSystem is building (a camera's screen list
// or the overlay over everything); callers never see the backend.

#include <array>
#include <string_view>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace Platform
{
class Font;
class IInsetCollector;
class TextLayout;
class Texture;
struct InsetView;

// How text meets the edges of its box: wrapped onto more lines at the box's width,
// and/or clipped to the box (the lines that do not fit whole are left out, and what
// still reaches past an edge is cut there).
struct TextFlow
{
  bool wrap = false;
  bool clip = false;
};

class ScreenDrawList
{
 public:
  // Lower-left, upper-left, upper-right, lower-right.
  using Corners = std::array<Vector2, 4>;

  ScreenDrawList(RenderFrame& _frame, std::vector<DrawItem>& _items, IInsetCollector* _insets = nullptr)
      : m_frame(_frame), m_items(_items), m_insets(_insets)
  {
  }

  // A quad filled with the colour, or with the texture's uv rectangle (min u, min v,
  // max u, max v) tinted by it. Without a texture it is a solid colour.
  void AddQuad(const Corners& _corners, const Vector4& _color, const Texture* _texture = nullptr,
               const Vector4& _uv = {0.0F, 0.0F, 1.0F, 1.0F});
  // Text laid inside the box: glyphs _pixelHeight tall (ascent to descent), lines broken
  // at '\n' (and where _flow wraps), each line placed by _horizontal (-1 left, 0 centre,
  // 1 right) and the block by _vertical (-1 bottom, 0 middle, 1 top). The box may be
  // rotated; its lower-left corner is the text's origin. Returns the glyphs drawn.
  size_t AddText(const Font& _font, std::string_view _utf8, const Corners& _box, float _pixelHeight,
                 const Vector4& _color, int _horizontal, int _vertical, TextFlow _flow = {});
  // The same for a text its owner keeps laid out (in the font it was laid out in, already
  // wrapped where it should be); _clip as TextFlow::clip.
  size_t AddText(const TextLayout& _layout, const Corners& _box, float _pixelHeight, const Vector4& _color,
                 int _horizontal, int _vertical, bool _clip = false);
  // A 3D view drawn into its rectangle at this place of the list; nothing where no
  // collector of views was given (a frame built without a render system).
  void AddInset(const InsetView& _view);
  // The width a text wrapped in this box is laid out at, in pixels at the font's size.
  static float WrapWidth(const Font& _font, const Corners& _box, float _pixelHeight);

  // Vertex-coloured, alpha-blended, unlit, no fog: how everything on the screen draws.
  static const Material& ScreenMaterial();

 private:
  DrawItem& NewItem(const Texture* _texture, size_t _vertexCount);

  RenderFrame& m_frame;
  std::vector<DrawItem>& m_items;
  IInsetCollector* m_insets = nullptr;
};
}  // namespace Platform
