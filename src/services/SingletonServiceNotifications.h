#pragma once
// SingletonServiceNotifications<T>: local reminders through the mobile-services SDK.
// While the game has focus none of its notifications is pending: gaining focus cancels
// them all, losing it (with the player data loaded) schedules the concrete service's
// series afresh from the current local time. Every trigger time is kept inside waking
// hours (DAY_HOUR_MIN to DAY_HOUR_MAX on the local clock). Always allowed; initialised
// first in the SDK's core start, whatever the terms status.

#include "data/DateTime.h"
#include "services/NotificationContent.h"
#include "services/SingletonService.h"

namespace Morvel
{
template <class T>
class SingletonServiceNotifications : public SingletonService<T>
{
 public:
  static constexpr int DAY_HOUR_MIN = 8;
  static constexpr int DAY_HOUR_MAX = 22;

  void OnApplicationFocus(bool _focused) override;

 protected:
  void OnInit() override;
  bool IsAllowedImp() override { return true; }
  void ScheduleLocalNotification(const DateTime& _triggerDate, const NotificationContent& _content);
  virtual void OnLostFocus_ScheduleNotifications() = 0;

 private:
  void ScheduleLocalNotification(int64_t _delaySeconds, const NotificationContent& _content);
  void CancelAllPending();
};
}  // namespace Morvel

#include "services/SingletonServiceNotifications.inl"
