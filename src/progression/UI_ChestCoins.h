#pragma once
// UI_ChestCoins: the level-end screen's coin chest. The player opens it once; its
// opening animation (assets/anim/chest_coins.json, the "open" bool) ends with
// ANIM_OnOpenComplete, which runs the callback given to Open: that is when the coins are
// paid. The button and the animator are on the chest's own object.

#include <functional>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Animator;
class Button;
class GameObject;
class Image;
}  // namespace Platform

namespace Morvel
{
class UI_ChestCoins : public Platform::Component
{
 public:
  Platform::Ref<Platform::Image> m_chestImage;
  Platform::Ref<Platform::GameObject> m_textContainer;
  Platform::Ref<Platform::Image> m_chestClosed;
  Platform::Ref<Platform::Image> m_chestOpen;

  // Opens the chest once; _onOpenedCallback runs when the opening animation has ended.
  void Open(std::function<void()> _onOpenedCallback);
  bool CanOpen() const { return !m_isOpened; }
  void Reset();
  Platform::Button* Button() const { return m_button.Get(); }

  void ANIM_OnOpenComplete();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  bool ReceiveMessage(std::string_view _message) override;

 private:
  void ApplyOpen();

  Platform::Ref<Platform::Button> m_button;
  Platform::Ref<Platform::Animator> m_animator;
  bool m_started = false;
  bool m_isOpened = false;
  std::function<void()> m_onOpenedCallback;
};
}  // namespace Morvel
