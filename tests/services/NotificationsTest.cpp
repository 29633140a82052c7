// Reminders on the local back end: the five notifications of a loss of focus at their
// waking-hours times, the level in the body, cancelling on focus, and the store-review
// request within its limits.

#include "ServicesFixture.h"
#include "platform/sdk/CanvasSdkScreens.h"
#include "services/RateAppHelpers.h"

namespace
{
using Pending = Platform::IMobileServicesSdk::PendingNotification;

// Checks the reminders that the game leaves behind when it loses focus. A test sets the clock,
// sends a change of focus through the engine and reads the pending notifications back from the
// local back end. Losing focus replaces the whole set of five, while gaining focus or starting a
// new run clears it. The service must have started before a loss of focus has this effect. The
// store-review request is checked here too, against its yearly limit.
class NotificationsTest : public TestSupport::ServicesFixture
{
 protected:
  // The list comes through a callback that writes to a local variable, so a frame is run to let it
  // arrive before the function returns.
  std::vector<Pending> PendingNow()
  {
    std::vector<Pending> pending;
    Mobile().GetPendingLocalNotifications([&](std::vector<Pending> _list) { pending = std::move(_list); });
    Frames(1);
    return pending;
  }
  static std::string Local(int64_t _seconds)
  {
    return Morvel::NotificationTime::FromLocalSeconds(_seconds).ToIsoString();
  }
  // Sets the UTC clock. The expected times rely on local time being the same in these tests.
  void SetLocalNow(int _year, int _month, int _day, int _hour, int _minute)
  {
    Clock().SetUtcNow(std::chrono::sys_days{std::chrono::year{_year} / _month / _day} + std::chrono::hours{_hour} +
                      std::chrono::minutes{_minute});
  }
};

TEST_F(NotificationsTest, LosingFocusSchedulesFiveRemindersInsideWakingHours)
{
  struct Case
  {
    const char* name;
    int day;  // of January 2029; the 1st is a Monday
    int hour;
    int minute;
    std::vector<std::string> expected;  // daily reward first, then play again
  };
  // The reminders fall 1, 2, 5, 7 and 10 days later at the same time of day, as the 14:00 case
  // shows. Times outside waking hours move on to the eight o'clock hour and keep their minutes. So
  // 23:30 on the 2nd becomes 08:30 on the 3rd, a day later, while 06:15 on the 2nd becomes 08:15
  // on the same day.
  const Case cases[] = {
      {"23:30 on a Monday",
       1,
       23,
       30,
       {"2029-01-03T08:30:00", "2029-01-04T08:30:00", "2029-01-07T08:30:00", "2029-01-09T08:30:00",
        "2029-01-12T08:30:00"}},
      {"06:15",
       1,
       6,
       15,
       {"2029-01-02T08:15:00", "2029-01-03T08:15:00", "2029-01-06T08:15:00", "2029-01-08T08:15:00",
        "2029-01-11T08:15:00"}},
      {"14:00",
       1,
       14,
       0,
       {"2029-01-02T14:00:00", "2029-01-03T14:00:00", "2029-01-06T14:00:00", "2029-01-08T14:00:00",
        "2029-01-11T14:00:00"}},
  };
  Boot(Region::NotInEEA);
  // The cases share one boot, so each has to end with nothing pending or the next would count too
  // many.
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    SetLocalNow(2029, 1, c.day, c.hour, c.minute);
    m_engine->SendApplicationFocus(false);
    const std::vector<Pending> pending = PendingNow();
    ASSERT_EQ(pending.size(), 5U);
    std::vector<std::string> times;
    for (const Pending& p : pending)
    {
      times.push_back(Local(p.triggerLocalSeconds));
    }
    EXPECT_EQ(times, c.expected);
    EXPECT_EQ(pending[0].content.title, "Your daily reward is ready!");
    m_engine->SendApplicationFocus(true);
    EXPECT_TRUE(PendingNow().empty()) << "gaining focus cancels them all";
  }
  EXPECT_TRUE(m_log->Contains("Scheduled notification for 2029/01/02 11:30:00")) << "12-hour, before sanitising";
}

TEST_F(NotificationsTest, PlayAgainNamesThePlayersLevelAndLosingFocusAgainStartsAfresh)
{
  Boot(Region::NotInEEA);
  // Raises the level to 12 from wherever the new record starts, so that the number in the text is
  // known.
  while (Progress().Level() < 12)
  {
    Progress().IncreaseLevel();
  }
  m_engine->SendApplicationFocus(false);
  // A second loss of focus with no gain between them: adding to the first set would leave ten.
  m_engine->SendApplicationFocus(false);
  const std::vector<Pending> pending = PendingNow();
  ASSERT_EQ(pending.size(), 5U) << "re-created, not added to";
  // Starts at 1 because the first entry is the daily reward, which has a text of its own.
  for (size_t i = 1; i < pending.size(); ++i)
  {
    EXPECT_EQ(pending[i].content.body, "Can you pass level 12?");
    EXPECT_EQ(pending[i].content.categoryId, "notification.category.playagain");
    EXPECT_EQ(pending[i].content.smallIcon, "ic_stat_icon");
  }
  // The start of the next run cancels what the last loss of focus left.
  Restart();
  // Five reminders were still pending when the last run ended, and focus is not sent again, so the
  // start itself must clear them.
  Boot(Region::NotInEEA);
  EXPECT_TRUE(PendingNow().empty());
  EXPECT_EQ(Privacy().LocalNotificationPermission(), Morvel::DSPrivacy::eConsentStatus::Terms);
}

TEST_F(NotificationsTest, FocusBeforeTheServiceStartsOnlyLogs)
{
  // Focus is lost before a frame has run, so the service is not ready. The ten frames below show
  // that the early loss is not made up for later.
  Place(Settings(Region::NotInEEA));
  m_engine->SendApplicationFocus(false);
  EXPECT_TRUE(m_log->Contains("OnApplicationFocus False - not initialised"));
  Frames(10);
  EXPECT_TRUE(PendingNow().empty());
}

TEST_F(NotificationsTest, TheStoreReviewIsAskedWithinItsLimits)
{
  Morvel::ServicesSettings settings = Settings(Region::NotInEEA);
  // A limit of one lets the second request run into it at once.
  settings.mobile.reviewRequestsPerYear = 1;
  Boot(settings);
  EXPECT_TRUE(Morvel::RateAppHelpers::ShowRateAppDialogIfPossible());
  // The remaining number is the one before this request is taken off.
  EXPECT_TRUE(m_log->Contains("Attempting to show Rate App Dialog (last request: 00010101000000, remaining: 1)"));
  auto& screens = dynamic_cast<Platform::CanvasSdkScreens&>(Mobile().screens());
  ASSERT_NE(screens.ReviewQuestion(), nullptr);
  EXPECT_FALSE(Morvel::RateAppHelpers::ShowRateAppDialogIfPossible()) << "none left this year";
}
}  // namespace
