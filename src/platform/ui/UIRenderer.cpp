/*
 * Dispatches each draw item by kind to the screen list of its camera, in list order. Texts take
 * one of two routes: a layout kept by the owner, or a string laid out here with the default font.
 */
#include "platform/ui/UIRenderer.h"

#include "platform/render/Font.h"
#include "platform/render/ScreenTargets.h"
#include "platform/render/TextureLibrary.h"

namespace Platform
{
void UIRenderer::Draw(const std::vector<UIDrawItem>& _items, ScreenTargets& _targets)
{
  // Fetched only when a text without its own layout comes up, then kept for the rest of the list.
  std::shared_ptr<Font> font;
  for (const UIDrawItem& item : _items)
  {
    ScreenDrawList list = _targets.For(item.camera);
    if (item.kind == UIDrawItem::Kind::Quad)
    {
      const std::shared_ptr<Texture> texture = item.texture.empty() ? nullptr : TextureLibrary::Load(item.texture);
      list.AddQuad(item.corners, item.color, texture.get(), item.uv);
      continue;
    }
    if (item.kind == UIDrawItem::Kind::Inset)
    {
      list.AddInset(item.inset);
      continue;
    }
    if (item.layout != nullptr)
    {
      // Wrapping is not passed here because the layout already holds its line breaks; clipping
      // still applies while drawing.
      list.AddText(*item.layout, item.corners, item.fontSizePixels, item.color, HorizontalAlignment(item.alignment),
                   VerticalAlignment(item.alignment), item.clip);
      continue;
    }
    if (!font)
    {
      font = Font::Default();
      if (!font)
      {
        continue;  // no font on this system: reported when it failed to load
      }
    }
    list.AddText(*font, item.text, item.corners, item.fontSizePixels, item.color, HorizontalAlignment(item.alignment),
                 VerticalAlignment(item.alignment), TextFlow{item.wrap, item.clip});
  }
}
}  // namespace Platform
