#pragma once
// ISdkScreens: the screens the mobile-services back end puts in front of the player: the
// full-screen adverts, the banner strip and the store-review question. The back end
// decides when; an implementation decides how they look (CanvasSdkScreens draws them with
// the screen interface). At most one full-screen screen shows at a time.

#include <functional>
#include <string>

namespace Platform
{
class ISdkScreens
{
 public:
  enum class eFullScreenAd
  {
    Interstitial,  // closes with its button once its countdown has run out
    Rewarded,      // completes when its countdown runs out; closing it early skips it
  };
  enum class eReviewAnswer
  {
    Rate,      // the player wants to rate: the store page is opened
    Later,     // ask again another time
    NeverAsk,  // never ask again
  };

  struct FullScreenAd
  {
    eFullScreenAd kind = eFullScreenAd::Interstitial;
    float seconds = 5.0F;  // the countdown
    std::string title;
    std::string tagline;
  };

  virtual ~ISdkScreens() = default;

  // _onClosed(true) when the advert ran to its end (rewarded: the reward is earned;
  // interstitial: closed after its countdown), false when it was closed early.
  virtual void ShowFullScreenAd(const FullScreenAd& _ad, std::function<void(bool)> _onClosed) = 0;
  virtual bool IsFullScreenShowing() const = 0;
  virtual void ShowBanner(const std::string& _text) = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerVisible() const = 0;
  virtual void ShowReviewQuestion(const std::string& _gameName, std::function<void(eReviewAnswer)> _onAnswer) = 0;
};
}  // namespace Platform
