#pragma once
// Text: a label. The size is the glyph height in canvas units (scaled to pixels with
// the canvas); the text is placed in the element's rectangle by its alignment and may
// hold several lines separated by '\n'. With wrap on, lines also break between words
// where they would leave the rectangle; with clip on, whatever lies outside the
// rectangle is left out (a long paragraph in a small box shows its first lines only).
// It keeps the text laid out between frames.

#include <string>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace Platform
{
class Text final : public Graphic
{
 public:
  const std::string& text() const { return m_text; }
  void SetText(std::string _text) { m_text = std::move(_text); }
  float fontSize() const { return m_fontSize; }
  void SetFontSize(float _size);
  TextAnchor alignment() const { return m_alignment; }
  void SetAlignment(TextAnchor _alignment) { m_alignment = _alignment; }
  bool wrap() const { return m_wrap; }
  void SetWrap(bool _wrap) { m_wrap = _wrap; }
  bool clip() const { return m_clip; }
  void SetClip(bool _clip) { m_clip = _clip; }

  void Populate(std::vector<UIDrawItem>& _items, float _alpha, int _sortingOrder) const override;

 private:
  std::string m_text;
  float m_fontSize = 40.0F;
  TextAnchor m_alignment = TextAnchor::MiddleCenter;
  bool m_wrap = false;
  bool m_clip = false;
  mutable TextLayout m_layout;  // of m_text in the interface font, laid out again when either changes
};
}  // namespace Platform
