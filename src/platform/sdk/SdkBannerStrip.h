#pragma once
// SdkBannerStrip: the advert banner along the bottom edge of the screen. While it exists
// it reserves its strip of the screen (Screen::SetReservedBottom), so the 3D views are
// laid out above it and never drawn under it; it gives the strip back when it goes.
// Its height follows the window: a fixed share of the height, never below a readable size.

#include "platform/runtime/Component.h"

namespace Platform
{
class RectTransform;

class SdkBannerStrip final : public Component
{
 public:
  static constexpr float HEIGHT_SHARE = 0.08F;
  static constexpr int MIN_HEIGHT_PIXELS = 50;

  static SdkBannerStrip* Create(const std::string& _text);
  // The strip's height in pixels for a screen of this height.
  static int HeightFor(int _screenHeight);

  void Update() override;
  void OnDestroy() override;

 private:
  void Fit();

  RectTransform* m_strip = nullptr;
};
}  // namespace Platform
