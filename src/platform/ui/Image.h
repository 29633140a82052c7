#pragma once
// Image: a rectangle filled with a solid colour or with a sprite (a texture resource
// tinted by the colour). A horizontal fill amount below 1 draws only the left part,
// for bars.

#include <string>

#include "platform/ui/Graphic.h"

namespace Platform
{
struct Sprite
{
  std::string texture;                 // texture resource path, e.g. "ui/coin"
  Vector4 uv{0.0F, 0.0F, 1.0F, 1.0F};  // min u, min v, max u, max v
};

class Image final : public Graphic
{
 public:
  const Sprite& sprite() const { return m_sprite; }
  void SetSprite(Sprite _sprite) { m_sprite = std::move(_sprite); }
  bool HasSprite() const { return !m_sprite.texture.empty(); }
  float fillAmount() const { return m_fillAmount; }
  void SetFillAmount(float _amount);

  void Populate(std::vector<UIDrawItem>& _items, float _alpha, int _sortingOrder) const override;

 private:
  Sprite m_sprite;
  float m_fillAmount = 1.0F;
};
}  // namespace Platform
