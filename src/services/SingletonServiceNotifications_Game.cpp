/*
 * Writes the reminder texts and picks their days. Each loss of focus rebuilds both contents and
 * passes them with their dates to the base class, which moves the times into waking hours.
 */
#include "services/SingletonServiceNotifications_Game.h"

#include <fmt/format.h>

namespace Morvel
{
NotificationContent SingletonServiceNotifications_Game::PrepareNotificationContent_PlayAgain()
{
  const DSGameProgress* progress = ServicesData::Progress();
  // Without progress data the text falls back to level 1; at level 7 it reads "Can you pass level
  // 7?".
  const int level = progress != nullptr ? progress->Level() : 1;
  return {"More players are waiting for you!",
          "Let's beat that record!",
          fmt::format("Can you pass level {0}?", level),
          CATEGORY,
          SMALL_ICON,
          LARGE_ICON};
}

NotificationContent SingletonServiceNotifications_Game::PrepareNotificationContent_DailyReward()
{
  return {"Your daily reward is ready!",
          "Come back to claim it.",
          "Come back today to claim your reward before it's too late!",
          CATEGORY,
          SMALL_ICON,
          LARGE_ICON};
}

void SingletonServiceNotifications_Game::OnLostFocus_ScheduleNotifications()
{
  const NotificationContent playAgain = PrepareNotificationContent_PlayAgain();
  const NotificationContent dailyReward = PrepareNotificationContent_DailyReward();
  // One reading of the clock serves the whole series: leaving on the 1st gives the daily reward on
  // the 2nd and play again on the 3rd, 6th, 8th and 11th.
  const DateTime now = NotificationTime::LocalNow();
  ScheduleLocalNotification(now.AddDays(DAILY_REWARD_DAYS), dailyReward);
  for (int days : PLAY_AGAIN_DAYS)
  {
    ScheduleLocalNotification(now.AddDays(days), playAgain);
  }
}
}  // namespace Morvel
