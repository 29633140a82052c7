#pragma once
// TextLabel: a line (or lines) of text in the world, such as the driver names above the
// cars. It is centred on its transform and, by default, turned to face the camera.
// The glyphs are alpha-blended quads from the font atlas, tinted by `color` and the
// renderer's "_BaseColor". The text is laid out again only when it or the font changes.
// With fitToScreen it is drawn where and as large as reads on the screen (LabelScreenFit).

#include <memory>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/LabelScreenFit.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"

namespace Platform
{
class TextLabel final : public Renderer
{
 public:
  std::string text;
  Vector4 color{1.0F};
  float characterSize = 0.5F;  // height of one line in metres
  bool faceCamera = true;      // else it lies in its transform's XY plane
  // A camera-facing label kept readable and whole on screen (LabelScreenFit): its size on
  // screen held within a range, inside the screen's edges, faded with distance.
  bool fitToScreen = false;
  LabelScreenFit::Settings screenFit;

  // None: the default font.
  const std::shared_ptr<Font>& font() const { return m_font; }
  void SetFont(std::shared_ptr<Font> _font) { m_font = std::move(_font); }

  void Collect(DrawList& _list) const override;

 protected:
  const std::shared_ptr<Material>& FallbackMaterial() const override;

 private:
  std::shared_ptr<Font> m_font;
  mutable TextLayout m_layout;  // of `text` in the font drawn last
};
}  // namespace Platform
