#pragma once
// LocalAdNetwork: the advert network of the desktop back end. It "loads" an interstitial
// or a rewarded advert in the time a real network takes (the load latency) and fills it
// with the configured probability, drawn from the game's seeded random source; an unfilled
// load is tried again after a pause, as ad networks do. A filled advert is the house
// advert for the game itself, shown through the screens. One advert of a kind is held at a
// time; showing it uses it up.
//
// Time is the engine's real time since start-up (manual in headless runs), so loads finish
// on the same frame in every run of the same seed.

#include <functional>
#include <string>

#include "platform/sdk/ISdkScreens.h"

namespace Platform
{
class LocalAdNetwork
{
 public:
  enum class eSlot
  {
    Interstitial = 0,
    Rewarded = 1,
  };
  struct Settings
  {
    double loadLatencySeconds = 1.5;
    float fillRate = 1.0F;  // 0..1
    double retrySeconds = 30.0;
    float interstitialSeconds = 5.0F;
    float rewardedSeconds = 5.0F;
    std::string title;
    std::string tagline;
    std::string bannerText;
  };

  LocalAdNetwork(Settings _settings, ISdkScreens& _screens);

  void Load(eSlot _slot);
  bool IsReady(eSlot _slot) const;
  // False when none is ready (or a full-screen advert already shows). _onClosed gets
  // whether the advert ran to its end.
  bool Show(eSlot _slot, std::function<void(bool)> _onClosed);
  void ShowBanner();
  void HideBanner();
  bool IsBannerVisible() const;

  // Once per frame: finishes the loads that are due.
  void Tick(double _now);
  const Settings& settings() const { return m_settings; }
  int LoadsRequested() const { return m_loadsRequested; }

 private:
  enum class eState
  {
    Empty,
    Loading,
    Ready,
    Showing,
  };
  struct Slot
  {
    eState state = eState::Empty;
    double dueAt = 0.0;
    bool retrying = false;  // an unfilled load waits for its next try
  };

  Slot& At(eSlot _slot) { return m_slots[static_cast<int>(_slot)]; }
  const Slot& At(eSlot _slot) const { return m_slots[static_cast<int>(_slot)]; }

  Settings m_settings;
  ISdkScreens& m_screens;
  Slot m_slots[2];
  double m_now = 0.0;
  int m_loadsRequested = 0;
};
}  // namespace Platform
