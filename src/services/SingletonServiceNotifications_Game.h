#pragma once
// SingletonServiceNotifications_Game: the game's reminders. On every loss of focus: the
// daily reward one day later and "play again" 2, 5, 7 and 10 days later, each moved into
// waking hours; the play-again body names the player's level at the moment of scheduling.

#include "services/SingletonServiceNotifications.h"

namespace Morvel
{
class SingletonServiceNotifications_Game : public SingletonServiceNotifications<SingletonServiceNotifications_Game>
{
 public:
  static constexpr const char* CATEGORY = "notification.category.playagain";
  static constexpr const char* SMALL_ICON = "ic_stat_icon";
  static constexpr const char* LARGE_ICON = "ic_large_em_logo";
  static constexpr int DAILY_REWARD_DAYS = 1;
  static constexpr int PLAY_AGAIN_DAYS[] = {2, 5, 7, 10};

  static NotificationContent PrepareNotificationContent_PlayAgain();
  static NotificationContent PrepareNotificationContent_DailyReward();

 protected:
  void OnLostFocus_ScheduleNotifications() override;
};
}  // namespace Morvel
