/*
 * Runs each advert slot through a small state machine: Load starts it, Tick moves it on by
 * comparing times, Show hands a ready advert to the screens, and closing the advert empties the
 * slot again. Nothing loads by itself after that; the next advert needs another Load. Banners
 * bypass the slots.
 */
#include "platform/sdk/LocalAdNetwork.h"

#include <utility>

#include "platform/runtime/Random.h"

namespace Platform
{
LocalAdNetwork::LocalAdNetwork(Settings _settings, ISdkScreens& _screens)
    : m_settings(std::move(_settings)), m_screens(_screens)
{
}

void LocalAdNetwork::Load(eSlot _slot)
{
  Slot& slot = At(_slot);
  if (slot.state != eState::Empty)
  {
    return;  // already loading, loaded or on screen
  }
  // Counts the loads begun here; the retries made by Tick are not added.
  ++m_loadsRequested;
  slot.state = eState::Loading;
  slot.retrying = false;
  slot.dueAt = m_now + m_settings.loadLatencySeconds;
}

bool LocalAdNetwork::IsReady(eSlot _slot) const { return At(_slot).state == eState::Ready; }

bool LocalAdNetwork::Show(eSlot _slot, std::function<void(bool)> _onClosed)
{
  Slot& slot = At(_slot);
  if (slot.state != eState::Ready || m_screens.IsFullScreenShowing())
  {
    return false;
  }
  slot.state = eState::Showing;
  ISdkScreens::FullScreenAd ad;
  ad.kind = _slot == eSlot::Rewarded ? ISdkScreens::eFullScreenAd::Rewarded : ISdkScreens::eFullScreenAd::Interstitial;
  ad.seconds = _slot == eSlot::Rewarded ? m_settings.rewardedSeconds : m_settings.interstitialSeconds;
  ad.title = m_settings.title;
  ad.tagline = m_settings.tagline;
  m_screens.ShowFullScreenAd(ad,
                             [this, _slot, onClosed = std::move(_onClosed)](bool _completed)
                             {
                               // Emptied before the callback runs, so the callback can call Load
                               // for the next advert.
                               At(_slot).state = eState::Empty;
                               if (onClosed)
                               {
                                 onClosed(_completed);
                               }
                             });
  return true;
}

void LocalAdNetwork::ShowBanner() { m_screens.ShowBanner(m_settings.bannerText); }
void LocalAdNetwork::HideBanner() { m_screens.HideBanner(); }
bool LocalAdNetwork::IsBannerVisible() const { return m_screens.IsBannerVisible(); }

// With a latency of 1.5 s and a retry pause of 30 s, a load asked for at 10.0 is decided at 11.5;
// if unfilled it pauses until 41.5, then loads again and is decided at 43.0.
void LocalAdNetwork::Tick(double _now)
{
  m_now = _now;
  for (Slot& slot : m_slots)
  {
    if (slot.state != eState::Loading || m_now < slot.dueAt)
    {
      continue;
    }
    if (slot.retrying)
    {
      slot.retrying = false;
      slot.dueAt = m_now + m_settings.loadLatencySeconds;
      continue;
    }
    // One draw per finished load: the same seed fills the same loads.
    if (m_settings.fillRate >= 1.0F || (m_settings.fillRate > 0.0F && Random::value() < m_settings.fillRate))
    {
      // A fill rate of 1 or more gets here without using up a random number.
      slot.state = eState::Ready;
    }
    else
    {
      slot.retrying = true;
      slot.dueAt = m_now + m_settings.retrySeconds;
    }
  }
}
}  // namespace Platform
