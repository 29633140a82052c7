/*
 * Draws a text strip on its own canvas and fits it again in each Update(), since the screen height
 * and the canvas scale can change while the banner is up.
 */
#include "platform/sdk/SdkBannerStrip.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/sdk/SdkScreenParts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform
{
SdkBannerStrip* SdkBannerStrip::Create(const std::string& _text)
{
  RectTransform& canvas = SdkScreenParts::CreateCanvas("Banner", SdkScreenParts::SORTING_ORDER);
  RectTransform& strip =
      SdkScreenParts::Panel(canvas, "Strip", {0.0F, 0.0F}, {1.0F, 0.0F}, {0.98F, 0.78F, 0.18F, 1.0F});
  // With the pivot on the bottom edge, the height set in Fit() grows upward from the edge of the
  // screen.
  strip.SetPivot({0.5F, 0.0F});
  SdkScreenParts::Label(strip, "Text", _text, 44.0F).SetColor({0.1F, 0.1F, 0.15F, 1.0F});
  auto* banner = canvas.gameObject().AddComponent<SdkBannerStrip>();
  banner->m_strip = &strip;
  banner->Fit();
  return banner;
}

int SdkBannerStrip::HeightFor(int _screenHeight)
{
  const int share = static_cast<int>(std::lround(static_cast<float>(_screenHeight) * HEIGHT_SHARE));
  // The outer limit leaves at least one pixel row to the views: height 1000 gives 80, 400 gives 50
  // (its share is 32) and 30 gives 29.
  return std::min(std::max(share, MIN_HEIGHT_PIXELS), std::max(_screenHeight - 1, 0));
}

void SdkBannerStrip::Update() { Fit(); }

void SdkBannerStrip::Fit()
{
  const int pixels = HeightFor(Screen::height());
  Screen::SetReservedBottom(pixels);
  const Canvas* canvas = GetComponent<Canvas>();
  const float scale = canvas != nullptr && canvas->scaleFactor() > 0.0F ? canvas->scaleFactor() : 1.0F;
  // The size is in canvas units, so 80 pixels at scale 0.5 need 160.
  m_strip->SetSizeDelta({0.0F, static_cast<float>(pixels) / scale});
}

void SdkBannerStrip::OnDestroy() { Screen::SetReservedBottom(0); }
}  // namespace Platform
