// The advertising service on the local advert network: the flow's allowed kinds, the
// banner, interstitial and rewarded adverts with their signals, callbacks and events, and
// the readiness signal.

#include "ServicesFixture.h"
#include "platform/sdk/CanvasSdkScreens.h"
#include "platform/sdk/SdkAdScreen.h"
#include "platform/ui/Button.h"

namespace
{
using Morvel::GlobalEvents;
using Morvel::SignalDelegate;

// Drives the advertising service against the local advert network, pressing the buttons on its
// screens and letting time pass. The outcome of an advert is read from several sides: the global
// signals recorded here, the callback handed over with the request, and the analytics event that
// carries a running count. Adverts need time to load, so tests wait before they ask for one. The
// flags set by SetAllowedAds decide which kinds may be shown, whatever is loaded.
class AdsServiceTest : public TestSupport::ServicesFixture
{
 protected:
  // The handlers only record what arrives, in order, so that a signal sent twice or not at all
  // shows up when the lists are compared.
  void SetUp() override
  {
    Boot(Region::NotInEEA);
    GlobalEvents::OnSignalInterstitialAdStarted.Register(
        SignalDelegate<int32_t>::FromFunction("started", [this](const int32_t& _n) { m_started.push_back(_n); }));
    GlobalEvents::OnSignalRewardedAdComplete.Register(
        SignalDelegate<bool>::FromFunction("complete", [this](const bool& _r) { m_rewarded.push_back(_r); }));
    GlobalEvents::OnSignalRewardedAdReady.Register(
        SignalDelegate<bool>::FromFunction("ready", [this](const bool&) { ++m_readySignals; }));
  }
  // The cast to a reference throws if the screens are of another kind. Callers check the returned
  // pointer, since no advert may be open.
  Platform::SdkAdScreen* Screen() { return dynamic_cast<Platform::CanvasSdkScreens&>(Mobile().screens()).AdScreen(); }
  // Waits 1.1 s before pressing the close button, then runs one frame. A failed assertion in here
  // ends this helper but not the test that called it.
  void CloseInterstitial()
  {
    Seconds(1.1F);
    ASSERT_NE(Screen(), nullptr);
    ASSERT_TRUE(Screen()->CloseButton()->Press());
    Frames(1);
  }

  std::vector<int32_t> m_started;
  std::vector<bool> m_rewarded;
  int m_readySignals = 0;
};

TEST_F(AdsServiceTest, TheFlowsFlagsShowNoBannerOrInterstitialButKeepRewardedAds)
{
  // The game's start passed (false, false, true), as the flow does for the VIP player.
  Seconds(1.0F);
  EXPECT_FALSE(Ads().ShowBannerAd());
  EXPECT_FALSE(Ads().IsInterstitialAdReady());
  // An empty delegate means that the caller wants no callback. The refusal shows in the return
  // value and in the log.
  EXPECT_FALSE(Ads().ShowInterstitialAd({}));
  EXPECT_TRUE(m_log->Contains("Requested interstitial ad when not enabled/initialised!"));
  EXPECT_TRUE(Ads().IsRewardedAdReady());
  EXPECT_FALSE(Mobile().screens().IsBannerVisible());
}

TEST_F(AdsServiceTest, ForbiddingBannersHidesAVisibleBannerAtOnce)
{
  // The flags stand for banner, interstitial and rewarded adverts, in this order.
  Ads().SetAllowedAds(true, true, true);
  ASSERT_TRUE(Ads().ShowBannerAd());
  EXPECT_FALSE(Ads().ShowBannerAd()) << "already visible";
  Frames(1);
  // A visible banner takes a strip at the bottom of the screen. One frame is run first so that the
  // reserved height is up to date.
  EXPECT_GT(Platform::Screen::reservedBottom(), 0);
  Ads().SetAllowedAds(false, true, true);
  // No frame runs after the change of flags: the banner and its reserved strip must be gone by the
  // time the call returns.
  EXPECT_FALSE(Ads().IsBannerVisible());
  EXPECT_FALSE(Mobile().screens().IsBannerVisible());
  EXPECT_EQ(Platform::Screen::reservedBottom(), 0);
}

TEST_F(AdsServiceTest, InterstitialsCountInTheirSignalAndTheirEvent)
{
  Ads().SetAllowedAds(false, true, true);
  std::vector<int32_t> completed;
  int owner = 0;
  // Both rounds register a callback that writes to the same list. If the first one stayed
  // registered after its advert, the list would read 1, 2, 2.
  for (int i = 0; i < 2; ++i)
  {
    // Gives the next advert time to load, which takes 0.5 s.
    Seconds(0.6F);
    ASSERT_TRUE(Ads().IsInterstitialAdReady());
    ASSERT_TRUE(Ads().ShowInterstitialAd(
        SignalDelegate<int32_t>::FromFunction(&owner, "closed", [&](const int32_t& _n) { completed.push_back(_n); })));
    CloseInterstitial();
  }
  EXPECT_EQ(m_started, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(completed, (std::vector<int32_t>{1, 2})) << "each callback once";
  const auto events = EventsNamed("InterstitialAd");
  ASSERT_EQ(events.size(), 2U);
  EXPECT_EQ(events[0].params["ni"], 1);
  EXPECT_EQ(events[1].params["ni"], 2);
  // The count goes on across calls and does not depend on a callback being given.
  Seconds(0.6F);
  Ads().ShowInterstitialAd({});
  CloseInterstitial();
  EXPECT_EQ(EventsNamed("InterstitialAd").back().params["ni"], 3) << "the third advert of the run";
}

TEST_F(AdsServiceTest, SkippedRewardedAdReportsFalseAndASecondShowIsRefused)
{
  Seconds(1.0F);
  std::vector<bool> callback;
  int owner = 0;
  ASSERT_TRUE(Ads().ShowRewardedAd(
      SignalDelegate<bool>::FromFunction(&owner, "closed", [&](const bool& _r) { callback.push_back(_r); })));
  // The refused request must not disturb the advert on screen, whose callback still arrives below.
  EXPECT_FALSE(Ads().ShowRewardedAd({}));
  EXPECT_TRUE(m_log->Contains("Requested to show rewarded ad while already in progress!"));
  // Ten frames end well before the countdown does, so closing now counts as skipped and earns
  // nothing.
  Frames(10);
  ASSERT_TRUE(Screen()->CloseButton()->Press());
  // Checked straight after the press: the callback and the global signal have both been sent by
  // then.
  EXPECT_EQ(callback, (std::vector<bool>{false}));
  EXPECT_EQ(m_rewarded, (std::vector<bool>{false}));
  EXPECT_FALSE(Ads().IsShowingRewardedAd());
  EXPECT_EQ(EventsNamed("RewardedAd").back().params["nr"], 1);

  Seconds(1.0F);
  ASSERT_TRUE(Ads().ShowRewardedAd({}));
  Seconds(2.1F);  // the whole countdown
  EXPECT_EQ(m_rewarded, (std::vector<bool>{false, true}));
  EXPECT_EQ(callback.size(), 1U) << "the first callback was removed after its call";
}

TEST_F(AdsServiceTest, DeregisteredCallbackIsNotCalled)
{
  Seconds(1.0F);
  int calls = 0;
  int owner = 0;
  // The delegate is kept in a variable because the same one is needed to deregister it.
  const auto callback = SignalDelegate<bool>::FromFunction(&owner, "closed", [&](const bool&) { ++calls; });
  ASSERT_TRUE(Ads().ShowRewardedAd(callback));
  // Taken away while the advert is showing. The global signal is separate from the callback, so it
  // still reports the reward.
  Ads().DeregisterRewardedAdClosedCallback(callback);
  Seconds(2.1F);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(m_rewarded, (std::vector<bool>{true}));
}

TEST_F(AdsServiceTest, ReadinessIsSignalledAgainOnlyAfterACheckFoundNone)
{
  // The routine checks every 5 s from the advertising start; the first advert loads in 0.5 s.
  Seconds(5.0F);
  // The first check finds the advert that has loaded and signals once.
  EXPECT_EQ(m_readySignals, 1);
  Seconds(5.0F);
  EXPECT_EQ(m_readySignals, 1) << "still the same stretch of readiness";
  ASSERT_TRUE(Ads().ShowRewardedAd({}));
  Seconds(2.1F);   // watched; the next one loads 0.5 s later, before the next check
  Seconds(10.0F);  // two checks found one ready: no check saw none
  EXPECT_EQ(m_readySignals, 1);
  // Forbidden for one check: that check finds none ready.
  Ads().SetAllowedAds(false, false, false);
  // Five seconds cover one check. Finding nothing ready ends the stretch of readiness, so the next
  // check that finds an advert may signal again.
  Seconds(5.0F);
  Ads().SetAllowedAds(false, false, true);
  // Two more checks fall in these ten seconds, but the second one adds no signal, so the total is
  // 2 and not 3.
  Seconds(10.0F);
  EXPECT_EQ(m_readySignals, 2);
}

TEST_F(AdsServiceTest, TargetedAdsOffStillShowsAdvertsWithConsentRevoked)
{
  SetTargetedAds(false);
  EXPECT_EQ(Mobile().GetAdsDataPrivacyConsent(), Platform::IMobileServicesSdk::eConsent::Revoked);
  EXPECT_TRUE(m_log->Contains("Revoking EasyMobile Ads Consent"));
  // Revoked consent bears on targeting; the advert still loads and is shown.
  Seconds(1.0F);
  EXPECT_TRUE(Ads().ShowRewardedAd({}));
}
}  // namespace
