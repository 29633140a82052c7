#pragma once
// CanvasSdkScreens: the back ends' screens drawn with the game's screen interface, each
// on its own overlay canvas above every game screen (SdkAdScreen, SdkBannerStrip and the
// review question). The objects are persistent, so a scene change never cuts an advert
// short; a screen destroyed anyway (the engine shutting down) reports nothing.

#include <functional>
#include <string>

#include "platform/runtime/Ref.h"
#include "platform/sdk/ISdkScreens.h"

namespace Platform
{
class GameObject;
class SdkAdScreen;
class SdkBannerStrip;

class CanvasSdkScreens final : public ISdkScreens
{
 public:
  ~CanvasSdkScreens() override;

  void ShowFullScreenAd(const FullScreenAd& _ad, std::function<void(bool)> _onClosed) override;
  bool IsFullScreenShowing() const override;
  void ShowBanner(const std::string& _text) override;
  void HideBanner() override;
  bool IsBannerVisible() const override;
  void ShowReviewQuestion(const std::string& _gameName, std::function<void(eReviewAnswer)> _onAnswer) override;

  // The screens on show, for tests and the window's players alike.
  SdkAdScreen* AdScreen() const { return m_ad.Get(); }
  GameObject* ReviewQuestion() const { return m_review.Get(); }

 private:
  Ref<SdkAdScreen> m_ad;
  Ref<SdkBannerStrip> m_banner;
  Ref<GameObject> m_review;
};
}  // namespace Platform
