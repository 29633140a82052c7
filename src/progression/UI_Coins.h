#pragma once
// UI_Coins: the coin counter of the screens. It shows the coin total at once (plain, no
// separators) and the VIP badge, and flies small coin icons to its icon from where coins
// were earned (at most ten for a reward, each a little sooner after the one before) or
// from its icon to where coins were spent. A coin earned from a moving thing starts where
// that thing is on the screen when its flight starts (through the main camera), smaller
// the farther away it is. The coins are lent by the pool (category Coin) and given back
// when they land.

#include "core/GlobalEvents.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Canvas;
class GameObject;
class RectTransform;
class Text;
}  // namespace Platform

namespace Morvel
{
class UI_Coins : public Platform::Component
{
 public:
  static constexpr int MAX_COINS_FLYING = 10;

  Platform::Ref<Platform::RectTransform> m_coinIconTranform;
  Platform::Ref<Platform::Text> m_coinsText;
  Platform::Ref<Platform::GameObject> m_SectionVIP;

  int NumFlightsStarted() const { return m_flightsStarted; }
  // The delays of n flights, from the reward's moment (seconds).
  static std::vector<float> FlightDelays(int _count);
  // Makes a kit counter (its "Icon" and "Value" pieces) the coin counter, with _vip as
  // the VIP badge; none (reported) when the counter lacks them.
  static UI_Coins* AddTo(Platform::RectTransform* _counter, Platform::GameObject* _vip);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateCoinsAmount();
  void OnCoinChanged(const int32_t& _coins);
  void OnCoinCollected(const GlobalEvents::OnSignalCoinCollected_Payload& _payload);
  void OnCoinSpent(const GlobalEvents::OnSignalCoinSpent_Payload& _payload);
  // One coin from the screen point _from (z: its depth) to the centre of _target.
  void ExecuteCollectionAnimation(const Platform::Vector3& _from, Platform::RectTransform& _target);

  Platform::Ref<Platform::Canvas> m_parentCanvas;
  bool m_started = false;
  int m_flightsStarted = 0;
};
}  // namespace Morvel
