// The template members of SingletonServiceNotifications<T>.

#include "platform/sdk/IMobileServicesSdk.h"
#include "services/NotificationTime.h"
#include "services/ServicesData.h"

namespace Morvel
{
template <class T>
void SingletonServiceNotifications<T>::OnInit()
{
  if (Platform::IMobileServicesSdk* sdk = Platform::IMobileServicesSdk::Current())
  {
    sdk->InitLocalNotifications();
  }
  DebugUtils::Log("Local Notifications Init");
  DSPrivacy* privacy = ServicesData::Privacy();
  if (privacy != nullptr && !DSPrivacy::HasBeenAnswered(privacy->LocalNotificationPermission()))
  {
    privacy->SetLocalNotificationAsked(true);
    privacy->Save();
  }
  CancelAllPending();
}

template <class T>
void SingletonServiceNotifications<T>::CancelAllPending()
{
  if (Platform::IMobileServicesSdk* sdk = Platform::IMobileServicesSdk::Current())
  {
    sdk->CancelAllPendingLocalNotifications();
  }
}

template <class T>
void SingletonServiceNotifications<T>::OnApplicationFocus(bool _focused)
{
  const std::string prefix = std::string("OnApplicationFocus ") + (_focused ? "True" : "False");
  DebugUtils::Log(prefix + " - start");
  if (!this->IsInitialised())
  {
    DebugUtils::Log(prefix + " - not initialised");
    return;
  }
  if (_focused)
  {
    DebugUtils::Log(prefix + " - canceling pending notifications");
    CancelAllPending();
    return;
  }
  if (!ServicesData::IsPlayerLoaded())
  {
    DebugUtils::Log(prefix + " - no player");
    return;
  }
  DebugUtils::Log(prefix + " - canceling pending notifications");
  CancelAllPending();
  OnLostFocus_ScheduleNotifications();
  DebugUtils::Log(prefix + " - end");
}

template <class T>
void SingletonServiceNotifications<T>::ScheduleLocalNotification(const DateTime& _triggerDate,
                                                                 const NotificationContent& _content)
{
  const DateTime sanitised = NotificationTime::Sanitise(_triggerDate, DAY_HOUR_MIN, DAY_HOUR_MAX);
  if (Platform::IMobileServicesSdk* sdk = Platform::IMobileServicesSdk::Current())
  {
    sdk->ScheduleLocalNotification(NotificationTime::ToLocalSeconds(sanitised),
                                   {_content.title, _content.subtitle, _content.body, _content.categoryId,
                                    _content.smallIcon, _content.largeIcon});
  }
  DebugUtils::Log("Scheduled notification for " + NotificationTime::Format12(_triggerDate));
}

template <class T>
void SingletonServiceNotifications<T>::ScheduleLocalNotification(int64_t _delaySeconds,
                                                                 const NotificationContent& _content)
{
  ScheduleLocalNotification(NotificationTime::LocalNow().AddTicks(_delaySeconds * DateTime::TICKS_PER_SECOND),
                            _content);
}
}  // namespace Morvel
