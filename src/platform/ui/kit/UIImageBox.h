#pragma once
// UIImageBox: a picture kept whole inside its rectangle: the image is as large as fits
// with the picture's own proportions, centred (a car preview, a level picture, an icon).
// A picture that does not load fills the rectangle with its tint instead.

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"

namespace Platform
{
class RectTransform;

class UIImageBox final : public Component
{
 public:
  Ref<Image> image;

  void SetSprite(Sprite _sprite);
  // Width over height of the picture (1 until one has loaded).
  float aspect() const { return m_aspect; }
  // Fits the image into the box; runs each frame, so a box that is resized follows.
  void Fit();
  void LateUpdate() override { Fit(); }

 private:
  float m_aspect = 1.0F;
  bool m_loaded = false;
};
}  // namespace Platform
