// The desktop mobile-services back end: the region answer, the consent file, the advert
// network and its screens, the banner strip, local notifications and the store-review
// limits.

#include <fstream>

#include <nlohmann/json.hpp>

#include "SdkFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Device.h"
#include "platform/sdk/CanvasSdkScreens.h"
#include "platform/sdk/LocalMobileServices.h"
#include "platform/sdk/LocalWallClock.h"
#include "platform/sdk/SdkAdScreen.h"
#include "platform/sdk/SdkBannerStrip.h"
#include "platform/ui/Button.h"

namespace
{
using Platform::IMobileServicesSdk;
using Platform::LocalMobileServices;
using Platform::MobileServicesSettings;

// Drives LocalMobileServices frame by frame on a manual clock, so advert latencies and countdowns
// are reached by counting frames. Settings gives a base configuration that a test may alter before
// Boot hands it to the engine and starts the back end. Screens and ReviewButton reach into the
// canvas so that tests can press its buttons, and Record turns advert callbacks into strings in
// Events. Files go to m_folder, which outlives the engine, so a second back end on the same folder
// plays the next run of the game.
class MobileServicesTest : public TestSupport::SdkFixture
{
 protected:
  MobileServicesSettings Settings() const
  {
    MobileServicesSettings settings;
    settings.dataFolder = m_folder.Path();
    // One second is 60 of the fixture's default frames, which is why the tests step 70 before they
    // expect an advert.
    settings.ads.loadLatencySeconds = 1.0;
    settings.ads.fillRate = 1.0F;
    settings.ads.rewardedSeconds = 3.0F;
    settings.ads.interstitialSeconds = 2.0F;
    settings.ads.title = "Cannonhill";
    settings.ads.tagline = "Race to the cannon";
    settings.storePageUrl = "https://cannonhill.example/store";
    return settings;
  }
  // The engine owns the back end, so the returned reference ends with m_engine.
  LocalMobileServices& Boot(MobileServicesSettings _settings)
  {
    auto& sdk = Engine().AddSystem(std::make_unique<LocalMobileServices>(std::move(_settings)));
    sdk.InitRuntime();
    return sdk;
  }
  Platform::CanvasSdkScreens& Screens(LocalMobileServices& _sdk)
  {
    // A cast to a reference throws when the screens are of another type, so the test fails here
    // instead of using a wrong pointer.
    return dynamic_cast<Platform::CanvasSdkScreens&>(_sdk.screens());
  }
  // Walks the question's objects by name, so it needs the question on screen: call it after
  // RequestRating.
  Platform::Button* ReviewButton(LocalMobileServices& _sdk, const char* _name)
  {
    Platform::Transform* card = Screens(_sdk).ReviewQuestion()->transform().Find("Shade")->Find("Card");
    return card->Find(_name)->gameObject().GetComponent<Platform::Button>();
  }
  std::vector<std::string> Events;
  // Call after Boot and before an advert is shown. Names are appended in firing order, so
  // comparing the whole vector also catches a doubled or unexpected event.
  void Record(LocalMobileServices& _sdk)
  {
    _sdk.Subscribe(IMobileServicesSdk::eAdEvent::RewardedAdCompleted, [this]() { Events.push_back("completed"); });
    _sdk.Subscribe(IMobileServicesSdk::eAdEvent::RewardedAdSkipped, [this]() { Events.push_back("skipped"); });
    _sdk.Subscribe(IMobileServicesSdk::eAdEvent::InterstitialAdCompleted,
                   [this]() { Events.push_back("interstitial"); });
  }
};

TEST_F(MobileServicesTest, RegionIsAnsweredAFewFramesLaterFromTheSetting)
{
  for (IMobileServicesSdk::eRegion region : {IMobileServicesSdk::eRegion::Unknown, IMobileServicesSdk::eRegion::InEEA,
                                             IMobileServicesSdk::eRegion::NotInEEA})
  {
    SCOPED_TRACE(Platform::ToString(region));
    Platform::Engine engine;
    MobileServicesSettings settings = Settings();
    settings.region = region;
    settings.regionCheckFrames = 3;
    auto& sdk = engine.AddSystem(std::make_unique<LocalMobileServices>(settings));
    // An optional keeps "no answer yet" apart from an answer of Unknown, which is one of the
    // cases.
    std::optional<IMobileServicesSdk::eRegion> answer;
    sdk.CheckEEARegion([&](IMobileServicesSdk::eRegion _r) { answer = _r; });
    // With a setting of 3, three frames pass without an answer and the fourth brings it.
    engine.StepFrames(3, 0.016F);
    EXPECT_FALSE(answer.has_value()) << "not within the first frames";
    engine.StepFrame(0.016F);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, region);
  }
}

TEST_F(MobileServicesTest, ConsentIsKeptInItsFileAcrossRunsAndABadFileReadsAsUnknown)
{
  {
    LocalMobileServices first(Settings());
    EXPECT_EQ(first.GetGlobalConsent(), IMobileServicesSdk::eConsent::Unknown);
    first.InitRuntime();
    EXPECT_TRUE(std::filesystem::exists(m_folder.File("consent.json"))) << "written at the first start";
    // The two consents get opposite values, so the next run would show it if they were mixed up or
    // stored as one.
    first.RevokeGlobalConsent();
    first.GrantAdsDataPrivacyConsent();
  }
  {
    // InitRuntime is not called on this object: the saved consent must be readable, and
    // changeable, without it.
    LocalMobileServices next(Settings());
    EXPECT_EQ(next.GetGlobalConsent(), IMobileServicesSdk::eConsent::Revoked);
    EXPECT_EQ(next.GetAdsDataPrivacyConsent(), IMobileServicesSdk::eConsent::Granted);
    next.GrantGlobalConsent();
  }
  EXPECT_EQ(nlohmann::json::parse(m_folder.Read("consent.json"))["global"], "granted");
  // The temporary stream truncates the file and closes at the end of the statement, so the cut-off
  // JSON is on disk before the next back end reads it.
  std::ofstream(m_folder.File("consent.json")) << "{\"global\": ";
  LocalMobileServices torn(Settings());
  EXPECT_EQ(torn.GetGlobalConsent(), IMobileServicesSdk::eConsent::Unknown);
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
  {
    // rfind from position 0 matches just the start of the name; whatever follows the prefix is
    // left open.
    aside += entry.path().filename().string().rfind("consent.json.unreadable-", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(aside, 1) << "the torn file is kept aside";
  // The bad file was moved, not copied, and no new one took its name, as InitRuntime, which wrote
  // the file in the first block, has not run here.
  EXPECT_FALSE(std::filesystem::exists(m_folder.File("consent.json")));
}

TEST_F(MobileServicesTest, AdvertsLoadAfterTheLatencyAndFillByTheRate)
{
  struct Case
  {
    float fillRate;
    bool filled;
  };
  for (const Case& c : {Case{1.0F, true}, Case{0.0F, false}})
  {
    SCOPED_TRACE(c.fillRate);
    Platform::Engine engine;
    Platform::UISystem::Of(engine);
    MobileServicesSettings settings = Settings();
    settings.ads.fillRate = c.fillRate;
    auto& sdk = engine.AddSystem(std::make_unique<LocalMobileServices>(settings));
    sdk.LoadRewardedAd();
    // 30 frames are 0.5 s of the 1 s latency; the 40 below bring the total to about 1.17 s. With a
    // fill rate of 0 the wait ends just the same, but no advert becomes ready.
    engine.StepFrames(30, 1.0F / 60.0F);
    EXPECT_FALSE(sdk.IsRewardedAdReady()) << "half the latency";
    engine.StepFrames(40, 1.0F / 60.0F);
    EXPECT_EQ(sdk.IsRewardedAdReady(), c.filled);
    EXPECT_FALSE(sdk.IsInterstitialAdReady()) << "only what was loaded";
  }
}

TEST_F(MobileServicesTest, RewardedAdvertCompletesAtTheEndOfItsCountdownOrIsSkippedWhenClosed)
{
  LocalMobileServices& sdk = Boot(Settings());
  Record(sdk);
  sdk.LoadRewardedAd();
  Frames(70);
  ASSERT_TRUE(sdk.IsRewardedAdReady());
  sdk.ShowRewardedAd();
  Platform::SdkAdScreen* screen = Screens(sdk).AdScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(sdk.IsRewardedAdReady()) << "showing uses it up";
  Frames(120);  // 2 of its 3 seconds
  EXPECT_TRUE(Events.empty());
  EXPECT_NEAR(Screens(sdk).AdScreen()->RemainingSeconds(), 1.0F, 0.05F);
  // 181 frames in all, about 3.02 s: one frame over the countdown, which absorbs rounding in the
  // summed frame times.
  Frames(61);
  EXPECT_EQ(Events, (std::vector<std::string>{"completed"}));
  // The event comes first; the screen object is gone a frame later.
  Frames(1);
  EXPECT_EQ(Screens(sdk).AdScreen(), nullptr) << "the screen is gone";

  sdk.LoadRewardedAd();
  Frames(70);
  sdk.ShowRewardedAd();
  // Half a second into the 3, so closing now must count as skipped and add no second "completed".
  Frames(30);
  ASSERT_TRUE(Screens(sdk).AdScreen()->CloseButton()->Press());
  // No frame is run after the press: the event has to fire within it.
  EXPECT_EQ(Events, (std::vector<std::string>{"completed", "skipped"}));
}

TEST_F(MobileServicesTest, InterstitialClosesOnlyWithItsButtonOnceTheCountdownRanOut)
{
  LocalMobileServices& sdk = Boot(Settings());
  Record(sdk);
  sdk.LoadInterstitialAd();
  Frames(70);
  sdk.ShowInterstitialAd();
  Platform::SdkAdScreen* screen = Screens(sdk).AdScreen();
  ASSERT_NE(screen, nullptr);
  Frames(2);
  EXPECT_FALSE(screen->CloseButton()->Press()) << "asleep during the countdown";
  // 202 frames are about 3.4 s, well past the 2 s countdown. The screen pointer may be kept across
  // them because this kind of advert waits for its button.
  Frames(200);
  EXPECT_TRUE(Events.empty()) << "the countdown alone does not close it";
  ASSERT_TRUE(screen->CloseButton()->Press());
  EXPECT_EQ(Events, (std::vector<std::string>{"interstitial"}));
  sdk.ShowInterstitialAd();  // nothing loaded: nothing shows
  Frames(1);
  EXPECT_EQ(Screens(sdk).AdScreen(), nullptr);
}

TEST_F(MobileServicesTest, BannerReservesAStripTheCameraIsNotDrawnUnder)
{
  // The null backend needs no window or GPU; lastFrame still tells what would have been drawn.
  auto& render =
      Engine().AddSystem(std::make_unique<Platform::RenderSystem>(std::make_unique<Platform::NullRenderBackend>()));
  Platform::GameObject* cameraObject = Platform::GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<Platform::Camera>();
  LocalMobileServices& sdk = Boot(Settings());
  Frames(1);
  const int height = Platform::Screen::height();
  EXPECT_EQ(render.lastFrame().passes.at(0).viewportY, 0);
  sdk.ShowBannerAd(IMobileServicesSdk::eBannerPosition::Bottom);
  // The camera's pass is built during a frame, so the new viewport can be read only after one has
  // run.
  Frames(1);
  const int strip = Platform::SdkBannerStrip::HeightFor(height);
  EXPECT_EQ(Platform::Screen::reservedBottom(), strip);
  // Refers into the last frame's list of passes, so it is used up before the next call to Frames.
  const Platform::CameraPass& pass = render.lastFrame().passes.at(0);
  EXPECT_EQ(pass.viewportY, strip);
  // On a screen 960 high with a strip of 100, say, the view would start at row 100 and be 860
  // high, and the aspect below must use 860 too.
  EXPECT_EQ(pass.viewportHeight, height - strip);
  EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(Platform::Screen::width()) / static_cast<float>(height - strip));
  // The viewport's lower edge must map to the top of the strip, or points converted to the screen
  // would be off by the strip's height.
  EXPECT_FLOAT_EQ(camera->ViewportToScreenPoint({0.0F, 0.0F, 1.0F}).y, static_cast<float>(strip));
  sdk.HideBannerAd();
  // Hiding gives the strip back at once; the camera's pass follows with the next frame.
  EXPECT_EQ(Platform::Screen::reservedBottom(), 0);
  Frames(1);
  EXPECT_EQ(render.lastFrame().passes.at(0).viewportHeight, height);
}

TEST_F(MobileServicesTest, NotificationsAreKeptListedCancelledAndHandedToTheDesktopWhenDue)
{
  // A stand-in for notify-send that writes its arguments, one a line, into a file.
  const std::string log = m_folder.File("shown.txt");
  const std::string script = m_folder.File("notify");
  // Quoting "$@" keeps an argument with spaces on one line. The stream closes at the end of the
  // statement, as a program still open for writing cannot be started.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log << "'; done\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  MobileServicesSettings settings = Settings();
  settings.notifierProgram = script;
  LocalMobileServices& sdk = Boot(settings);
  sdk.InitLocalNotifications();
  const int64_t now = Platform::LocalWallClock::NowLocalSeconds();
  // The third text, the body, begins with a dash and holds shell syntax, so it would show up being
  // read as an option or run by a shell.
  const IMobileServicesSdk::NotificationContent content{"More players are waiting for you!",
                                                        "Let's beat that record!",
                                                        "-rf $(rm) ; `x`",
                                                        "notification.category.playagain",
                                                        "ic_stat_icon",
                                                        "ic_large_em_logo"};
  // The later one is scheduled first, so the order checked below cannot come from the order of the
  // calls.
  EXPECT_GT(sdk.ScheduleLocalNotification(now + 86400, content), 0);
  EXPECT_GT(sdk.ScheduleLocalNotification(now + 5, content), 0);
  std::vector<IMobileServicesSdk::PendingNotification> pending;
  // The list arrives through the callback, and a frame is run before it is looked at.
  sdk.GetPendingLocalNotifications([&](auto _list) { pending = std::move(_list); });
  Frames(1);
  ASSERT_EQ(pending.size(), 2U);
  EXPECT_EQ(pending[0].triggerLocalSeconds, now + 5) << "soonest first";
  EXPECT_EQ(pending[1].content.body, "-rf $(rm) ; `x`");

  // 360 frames are 6 s: past the one due in 5 s and far short of the one due in a day.
  Frames(6 * 60);  // past the first one's time
  // The script runs as a process of its own in real time, so this has to wait. Calling
  // OnFrameStart directly keeps the back end working without moving the manual clock. The text
  // looked for is in the last argument, so finding it means the earlier ones are written as well.
  ASSERT_TRUE(TestSupport::WaitFor(
      [&]()
      {
        sdk.OnFrameStart();
        return std::filesystem::exists(log) && sdk.NotificationsShown() == 1 &&
               m_folder.Read("shown.txt").find("`x`") != std::string::npos;
      }));
  // The "--" ends the options, so the body's leading dash is taken as plain text.
  EXPECT_EQ(m_folder.Read("shown.txt"),
            "-a\nCannonhill\n-c\nnotification.category.playagain\n-t\n4000\n--\nMore players are waiting for you!\n"
            "Let's beat that record!\n-rf $(rm) ; `x`\n")
      << "one argument each, nothing run by a shell";
  sdk.GetPendingLocalNotifications([&](auto _list) { pending = std::move(_list); });
  Frames(1);
  EXPECT_EQ(pending.size(), 1U) << "a delivered one is no longer pending";

  sdk.CancelAllPendingLocalNotifications();
  sdk.GetPendingLocalNotifications([&](auto _list) { pending = std::move(_list); });
  Frames(1);
  EXPECT_TRUE(pending.empty());
}

TEST_F(MobileServicesTest, ReviewRequestsKeepTheirLimitsOnDisk)
{
  // The command true does nothing and succeeds, so no browser can open. The opener is a static
  // setting that outlives the engine, hence the reset at the end.
  Platform::Device::SetUrlOpener("true");
  MobileServicesSettings settings = Settings();
  settings.reviewRequestsPerYear = 2;
  settings.reviewMinDaysBetween = 10;
  {
    LocalMobileServices& sdk = Boot(settings);
    EXPECT_TRUE(sdk.CanRequestRating());
    EXPECT_FALSE(sdk.GetLastRequestTimeUtc().has_value());
    sdk.RequestRating();
    ASSERT_NE(Screens(sdk).ReviewQuestion(), nullptr) << "the question shows";
    EXPECT_FALSE(sdk.CanRequestRating()) << "not while it shows";
    Platform::Button* later = ReviewButton(sdk, "Later");
    ASSERT_TRUE(later->Press());
    Frames(1);
    EXPECT_EQ(sdk.GetThisYearRemainingRequests(), 1);
    // The manual clock's start, 2026-01-01 00:00 UTC; the one frame run since adds less than a
    // second.
    EXPECT_EQ(sdk.GetLastRequestTimeUtc(), 1767225600);
    EXPECT_FALSE(sdk.CanRequestRating()) << "too soon after the last";
  }
  // The next run, 11 days later: the limits came from the disk.
  m_engine.reset();
  // The old engine is destroyed first, so what the new back end knows of the first request must
  // come from the folder.
  m_engine = std::make_unique<Platform::Engine>();
  Platform::UISystem::Of(*m_engine);
  // The new engine's clock starts at January 1 again, so it is moved before Boot. Eleven days
  // clear the 10-day gap but stay in the same year, so the request already used still counts.
  Clock().SetUtcNow(std::chrono::system_clock::time_point(std::chrono::seconds(1767225600 + 11 * 86400)));
  LocalMobileServices& sdk = Boot(settings);
  EXPECT_EQ(sdk.GetThisYearRemainingRequests(), 1);
  EXPECT_TRUE(sdk.CanRequestRating());
  sdk.RequestRating();
  Platform::Button* never = ReviewButton(sdk, "Never");
  ASSERT_TRUE(never->Press());
  Frames(1);
  // Two requests would use up the year's limit of 2 anyway, so this check is the one that tells
  // Never from Later.
  EXPECT_TRUE(sdk.IsRatingRequestDisabled());
  EXPECT_EQ(sdk.GetThisYearRemainingRequests(), 0);
  EXPECT_FALSE(sdk.CanRequestRating());
  Platform::Device::SetUrlOpener("xdg-open");
}
}  // namespace
