/*
 * Works out a sprite's proportions and sizes the image to the largest centred rectangle of that
 * shape inside the box. SetSprite stores the proportions and Fit applies them, at once and then
 * each frame.
 */
#include "platform/ui/kit/UIImageBox.h"

#include "platform/render/TextureLibrary.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Platform
{
void UIImageBox::SetSprite(Sprite _sprite)
{
  // Reset first, so a failed load does not keep the previous picture's proportions.
  m_loaded = false;
  m_aspect = 1.0F;
  if (!_sprite.texture.empty())
  {
    if (const std::shared_ptr<Texture> texture = TextureLibrary::Load(_sprite.texture))
    {
      // uv holds two opposite corners, so these are the sizes of the part shown, not of the whole
      // texture.
      const float width = static_cast<float>(texture->width()) * (_sprite.uv.z - _sprite.uv.x);
      const float height = static_cast<float>(texture->height()) * (_sprite.uv.w - _sprite.uv.y);
      if (width > 0.0F && height > 0.0F)
      {
        m_aspect = width / height;
        m_loaded = true;
      }
    }
  }
  if (Image* target = image.Get())
  {
    target->SetSprite(std::move(_sprite));
  }
  Fit();
}

void UIImageBox::Fit()
{
  Image* target = image.Get();
  const RectTransform* box = GetComponent<RectTransform>();
  if (target == nullptr || box == nullptr)
  {
    return;
  }
  RectTransform& rect = target->rectTransform();
  rect.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
  rect.SetAnchoredPosition({0.0F, 0.0F});
  const Vector2 size = box->size();
  if (!m_loaded || size.x <= 0.0F || size.y <= 0.0F)
  {
    rect.SetSizeDelta(size);
    return;
  }
  const float boxAspect = size.x / size.y;
  // In a 400 by 200 box (ratio 2) a square picture becomes 200 by 200, and one with ratio 4
  // becomes 400 by 100.
  rect.SetSizeDelta(boxAspect > m_aspect ? Vector2{size.y * m_aspect, size.y} : Vector2{size.x, size.x / m_aspect});
}
}  // namespace Platform
