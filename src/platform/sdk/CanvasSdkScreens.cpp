/*
 * Shows the advert, the banner and the review question, and tracks each through a Ref: a null
 * Get() counts as gone, so the queries need no flags of their own. The advert and the banner come
 * from their own classes, while the review question is put together here from panels and buttons.
 * Hiding the banner also gives back the bottom strip of the screen it had reserved.
 */
#include "platform/sdk/CanvasSdkScreens.h"

#include <memory>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/sdk/SdkAdScreen.h"
#include "platform/sdk/SdkBannerStrip.h"
#include "platform/sdk/SdkScreenParts.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform
{
// The screens themselves are not destroyed here; only the strip reserved at the bottom is
// released.
CanvasSdkScreens::~CanvasSdkScreens()
{
  // The engine may already be gone with its objects; only a live banner gives its strip back.
  if (m_banner.Get() != nullptr)
  {
    Screen::SetReservedBottom(0);
  }
}

// The callback moves into the advert's screen and no copy stays here, so an answer can only come
// from that screen.
void CanvasSdkScreens::ShowFullScreenAd(const FullScreenAd& _ad, std::function<void(bool)> _onClosed)
{
  m_ad = SdkAdScreen::Create(_ad, std::move(_onClosed));
}

bool CanvasSdkScreens::IsFullScreenShowing() const { return m_ad.Get() != nullptr || m_review.Get() != nullptr; }

// While a banner is up, a second call keeps it as it is and its new text is not used.
void CanvasSdkScreens::ShowBanner(const std::string& _text)
{
  if (m_banner.Get() == nullptr)
  {
    m_banner = SdkBannerStrip::Create(_text);
  }
}

void CanvasSdkScreens::HideBanner()
{
  if (SdkBannerStrip* banner = m_banner.Get())
  {
    banner->SetEnabled(false);
    Object::Destroy(&banner->gameObject());
    // At once, not at the end of the frame: this frame's views already use the whole screen.
    Screen::SetReservedBottom(0);
  }
  // Cleared by hand so that IsBannerVisible answers false at once and a ShowBanner later in the
  // same frame builds a new strip.
  m_banner = nullptr;
}

bool CanvasSdkScreens::IsBannerVisible() const { return m_banner.Get() != nullptr; }

// Only one question at a time: a request made while one is up is dropped, and its callback is
// never called.
void CanvasSdkScreens::ShowReviewQuestion(const std::string& _gameName, std::function<void(eReviewAnswer)> _onAnswer)
{
  if (m_review.Get() != nullptr)
  {
    return;
  }
  RectTransform& canvas = SdkScreenParts::CreateCanvas("Review Question", SdkScreenParts::SORTING_ORDER + 2);
  RectTransform& shade = SdkScreenParts::Panel(canvas, "Shade", {0.0F, 0.0F}, {1.0F, 1.0F}, {0.0F, 0.0F, 0.0F, 0.6F});
  RectTransform& card = SdkScreenParts::Panel(shade, "Card", {0.08F, 0.3F}, {0.92F, 0.7F}, {0.97F, 0.97F, 1.0F, 1.0F});
  RectTransform& question =
      SdkScreenParts::Panel(card, "Question", {0.05F, 0.62F}, {0.95F, 0.95F}, {0.0F, 0.0F, 0.0F, 0.0F});
  SdkScreenParts::Label(question, "Text", "Enjoying " + _gameName + "?\nRate it on its store page.", 60.0F)
      .SetColor({0.1F, 0.1F, 0.2F, 1.0F});
  GameObject* root = &canvas.gameObject();
  m_review = root;
  // The three buttons share the one answer; the first press wins and closes the question.
  auto answer = std::make_shared<std::function<void(eReviewAnswer)>>(std::move(_onAnswer));
  // The buttons hold a Ref, not the bare pointer, so a press that arrives after the question is
  // gone finds null and does nothing.
  Ref<GameObject> rootRef(root);
  auto press = [answer, rootRef](eReviewAnswer _answer)
  {
    if (GameObject* live = rootRef.Get(); live != nullptr && *answer)
    {
      // The callback is taken out and the shared one emptied before anything else runs. If Rate
      // and Later are both pressed before the canvas is gone, the second press finds *answer empty
      // and stops. The local copy also keeps the callback alive whatever becomes of the buttons.
      std::function<void(eReviewAnswer)> call = std::move(*answer);
      *answer = nullptr;
      Object::Destroy(live);
      call(_answer);
    }
  };
  SdkScreenParts::ButtonWithLabel(card, "Rate", "Rate now", {0.1F, 0.42F}, {0.9F, 0.58F}, {0.2F, 0.65F, 0.3F, 1.0F},
                                  [press]() { press(eReviewAnswer::Rate); });
  SdkScreenParts::ButtonWithLabel(card, "Later", "Not now", {0.1F, 0.23F}, {0.9F, 0.39F}, {0.6F, 0.6F, 0.65F, 1.0F},
                                  [press]() { press(eReviewAnswer::Later); });
  SdkScreenParts::ButtonWithLabel(card, "Never", "Don't ask again", {0.1F, 0.04F}, {0.9F, 0.2F},
                                  {0.75F, 0.35F, 0.35F, 1.0F}, [press]() { press(eReviewAnswer::NeverAsk); });
}
}  // namespace Platform
