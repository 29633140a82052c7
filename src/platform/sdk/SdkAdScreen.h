#pragma once
// SdkAdScreen: a full-screen advert on its own overlay canvas: the house advert for the
// game with a countdown and a close button. A rewarded advert completes when its
// countdown runs out and is skipped when closed before; an interstitial's close button
// wakes when its countdown has run out. The countdown runs on real (unscaled) time, so a
// paused game does not freeze the advert. The screen reports once and then removes
// itself.

#include <functional>

#include "platform/runtime/Component.h"
#include "platform/sdk/ISdkScreens.h"

namespace Platform
{
class Button;
class Text;

class SdkAdScreen final : public Component
{
 public:
  // Builds the screen on a new persistent root object.
  static SdkAdScreen* Create(const ISdkScreens::FullScreenAd& _ad, std::function<void(bool)> _onClosed);

  void Update() override;

  float RemainingSeconds() const { return m_remaining; }
  Button* CloseButton() const { return m_close; }
  // The player's close press.
  void Close();

 private:
  void Finish(bool _completed);
  void RefreshTexts();

  ISdkScreens::eFullScreenAd m_kind = ISdkScreens::eFullScreenAd::Interstitial;
  float m_remaining = 0.0F;
  std::function<void(bool)> m_onClosed;
  Text* m_countdown = nullptr;
  Button* m_close = nullptr;
  bool m_finished = false;
};
}  // namespace Platform
