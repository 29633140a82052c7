/*
 * Shows one advert from Create() to a single report. Create() builds the widgets and sets the
 * countdown, Update() runs it down, and either Update() or a close press leads to Finish(), which
 * destroys the object and reports the outcome. A rewarded advert ends by itself with true, or with
 * false when closed early; an interstitial waits for the press and reports true.
 */
#include "platform/sdk/SdkAdScreen.h"

#include <cmath>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/sdk/SdkScreenParts.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform
{
namespace
{
const Vector4 BACKDROP{0.05F, 0.07F, 0.16F, 1.0F};
const Vector4 CARD{0.16F, 0.42F, 0.86F, 1.0F};
const Vector4 ROAD{0.28F, 0.28F, 0.32F, 1.0F};
const Vector4 CANNON{0.93F, 0.55F, 0.12F, 1.0F};
const Vector4 CLOSE{0.85F, 0.2F, 0.2F, 1.0F};
}  // namespace

SdkAdScreen* SdkAdScreen::Create(const ISdkScreens::FullScreenAd& _ad, std::function<void(bool)> _onClosed)
{
  // One above the banner's canvas, which uses SORTING_ORDER itself.
  RectTransform& canvas = SdkScreenParts::CreateCanvas("Advert", SdkScreenParts::SORTING_ORDER + 1);
  // The backdrop catches every press, so nothing of the game behind is touched.
  RectTransform& backdrop = SdkScreenParts::Panel(canvas, "Backdrop", {0.0F, 0.0F}, {1.0F, 1.0F}, BACKDROP);
  RectTransform& card = SdkScreenParts::Panel(backdrop, "Card", {0.08F, 0.3F}, {0.92F, 0.78F}, CARD);
  SdkScreenParts::Panel(card, "Road", {0.42F, 0.0F}, {0.58F, 0.55F}, ROAD);
  SdkScreenParts::Panel(card, "Cannon", {0.4F, 0.55F}, {0.6F, 0.68F}, CANNON);
  RectTransform& title = SdkScreenParts::Panel(card, "Title", {0.0F, 0.72F}, {1.0F, 0.95F}, {0.0F, 0.0F, 0.0F, 0.0F});
  SdkScreenParts::Label(title, "Text", _ad.title, 120.0F);
  RectTransform& tagline =
      SdkScreenParts::Panel(backdrop, "Tagline", {0.05F, 0.2F}, {0.95F, 0.29F}, {0.0F, 0.0F, 0.0F, 0.0F});
  SdkScreenParts::Label(tagline, "Text", _ad.tagline, 56.0F);
  RectTransform& countdown =
      SdkScreenParts::Panel(backdrop, "Countdown", {0.05F, 0.82F}, {0.7F, 0.9F}, {0.0F, 0.0F, 0.0F, 0.0F});

  auto* screen = canvas.gameObject().AddComponent<SdkAdScreen>();
  screen->m_kind = _ad.kind;
  // A negative length counts as 0: a rewarded advert then completes on its first Update(), and an
  // interstitial can be closed at once.
  screen->m_remaining = std::max(_ad.seconds, 0.0F);
  screen->m_onClosed = std::move(_onClosed);
  screen->m_countdown = &SdkScreenParts::Label(countdown, "Text", "", 56.0F);
  screen->m_countdown->SetAlignment(TextAnchor::MiddleLeft);
  Ref<SdkAdScreen> self(screen);
  screen->m_close = &SdkScreenParts::ButtonWithLabel(backdrop, "Close", "Close", {0.72F, 0.82F}, {0.95F, 0.9F}, CLOSE,
                                                     [self]()
                                                     {
                                                       if (SdkAdScreen* live = self.Get())
                                                       {
                                                         live->Close();
                                                       }
                                                     });
  // Has to follow the assignment of m_close: this call disables an interstitial's button before
  // the first Update().
  screen->RefreshTexts();
  return screen;
}

void SdkAdScreen::Update()
{
  if (m_finished)
  {
    return;
  }
  m_remaining = std::max(0.0F, m_remaining - Time::unscaledDeltaTime());
  if (m_remaining <= 0.0F && m_kind == ISdkScreens::eFullScreenAd::Rewarded)
  {
    Finish(true);
    return;
  }
  RefreshTexts();
}

void SdkAdScreen::Close()
{
  if (m_finished)
  {
    return;
  }
  // Checked here as well as on the button, because Close() is public and can be called without a
  // press.
  if (m_kind == ISdkScreens::eFullScreenAd::Interstitial && m_remaining > 0.0F)
  {
    return;  // the button is not awake yet
  }
  Finish(m_kind == ISdkScreens::eFullScreenAd::Interstitial);
}

void SdkAdScreen::Finish(bool _completed)
{
  // Set before the callback runs, so a further Close() or Update() returns early and the result is
  // reported once. The callback is moved to a local, so calling it needs nothing from the object
  // handed to Destroy().
  m_finished = true;
  std::function<void(bool)> onClosed = std::move(m_onClosed);
  Object::Destroy(&gameObject());
  if (onClosed)
  {
    onClosed(_completed);
  }
}

void SdkAdScreen::RefreshTexts()
{
  // Rounded up, so 0.2 seconds left still shows as 1. It reaches 0 when m_remaining does, which is
  // also when Close() accepts an interstitial.
  const int seconds = static_cast<int>(std::ceil(m_remaining));
  if (m_kind == ISdkScreens::eFullScreenAd::Rewarded)
  {
    m_countdown->SetText("Reward in " + std::to_string(seconds));
    return;
  }
  m_countdown->SetText(seconds > 0 ? "You can close this in " + std::to_string(seconds) : "");
  if (m_close != nullptr)
  {
    m_close->SetInteractable(seconds <= 0);
  }
}
}  // namespace Platform
