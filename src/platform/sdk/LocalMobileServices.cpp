/*
 * Answers consent, advert, notification and store-review calls from a JSON file, a services
 * database and a screens object. OnFrameStart drives it: queued answers run first, then the
 * adverts tick, then about once a second due notifications go to the desktop notifier. Consent is
 * loaded in the constructor and written back when it changes. Methods that write to the database
 * go through EnsureDatabase, which opens it on first need; the const review queries just read a
 * database that is already open, so InitRuntime or another opening call has to come before them.
 */
#include "platform/sdk/LocalMobileServices.h"

#include <ctime>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/runtime/Console.h"
#include "platform/runtime/Device.h"
#include "platform/sdk/CanvasSdkScreens.h"
#include "platform/sdk/LocalWallClock.h"
#include "platform/sdk/SdkFiles.h"

namespace Platform
{
namespace
{
// These keys are stored in the database, so renaming one makes existing data read as its default,
// as if no request or refusal had been recorded.
constexpr const char* META_REVIEW_DISABLED = "review_disabled";
constexpr const char* META_REVIEW_YEAR = "review_year";
constexpr const char* META_REVIEW_COUNT = "review_count";
constexpr const char* META_REVIEW_LAST = "review_last_utc";
constexpr int64_t SECONDS_PER_DAY = 86400;

const char* ConsentName(IMobileServicesSdk::eConsent _consent)
{
  switch (_consent)
  {
    case IMobileServicesSdk::eConsent::Granted:
      return "granted";
    case IMobileServicesSdk::eConsent::Revoked:
      return "revoked";
    case IMobileServicesSdk::eConsent::Unknown:
      break;
  }
  return "unknown";
}

// Has to mirror ConsentName, whose words are what the file holds. Text other than the two known
// words, including an absent entry, becomes Unknown and never counts as consent.
IMobileServicesSdk::eConsent ConsentFromName(const std::string& _name)
{
  if (_name == "granted")
  {
    return IMobileServicesSdk::eConsent::Granted;
  }
  return _name == "revoked" ? IMobileServicesSdk::eConsent::Revoked : IMobileServicesSdk::eConsent::Unknown;
}

// Takes the year in UTC, so the yearly allowance turns over at the same instant in every time
// zone: 1735689599 gives 2024 and 1735689600 gives 2025.
int64_t UtcYear(int64_t _utcSeconds)
{
  const std::time_t time = static_cast<std::time_t>(_utcSeconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  return utc.tm_year + 1900;
}
}  // namespace

// The initialisers depend on the member order in the class: m_settings is filled first because the
// later ones read it, and m_screens must exist before m_ads receives a reference to it.
LocalMobileServices::LocalMobileServices(MobileServicesSettings _settings, std::unique_ptr<ISdkScreens> _screens)
    : m_settings(std::move(_settings)),
      m_screens(_screens ? std::move(_screens) : std::make_unique<CanvasSdkScreens>()),
      m_ads(m_settings.ads, *m_screens),
      m_notifier(m_settings.notifierProgram)
{
  LoadConsentFile();
}

LocalMobileServices::~LocalMobileServices() = default;

void LocalMobileServices::OnFrameStart()
{
  m_queue.RunDue();
  Engine* engine = Engine::TryCurrent();
  const double now = engine != nullptr ? engine->RealtimeSinceStartup() : 0.0;
  m_ads.Tick(now);
  // With the clock at 12.4 the next check is due at 13.4, and the first frame at or after that
  // does it. This keeps the database query from running each frame.
  if (m_notificationsInitialised && now >= m_nextDeliveryCheck)
  {
    m_nextDeliveryCheck = now + DELIVERY_CHECK_SECONDS;
    DeliverDueNotifications();
  }
  m_notifier.Reap();
}

void LocalMobileServices::InitRuntime()
{
  m_runtimeInitialised = true;
  EnsureDatabase();  // the store-review limits live there
  // The consent file exists from the first start on, saying what is known (maybe nothing).
  SaveConsentFile();
}

void LocalMobileServices::CheckEEARegion(std::function<void(eRegion)> _onResult)
{
  // The region is copied now, so the answer reflects the setting at the time of the question.
  const eRegion region = m_settings.region;
  m_queue.PostAfterFrames(m_settings.regionCheckFrames,
                          [region, onResult = std::move(_onResult)]()
                          {
                            if (onResult)
                            {
                              onResult(region);
                            }
                          });
}

void LocalMobileServices::GrantGlobalConsent()
{
  m_globalConsent = eConsent::Granted;
  SaveConsentFile();
}

void LocalMobileServices::RevokeGlobalConsent()
{
  m_globalConsent = eConsent::Revoked;
  SaveConsentFile();
}

void LocalMobileServices::GrantAdsDataPrivacyConsent()
{
  m_adsConsent = eConsent::Granted;
  SaveConsentFile();
}

void LocalMobileServices::RevokeAdsDataPrivacyConsent()
{
  m_adsConsent = eConsent::Revoked;
  SaveConsentFile();
}

void LocalMobileServices::LoadConsentFile()
{
  std::string error;
  const std::optional<std::string> text = SdkFiles::Read(m_settings.dataFolder + "/" + CONSENT_FILENAME, error);
  // No text and no error leaves both consents Unknown without logging anything.
  if (!text)
  {
    if (!error.empty())
    {
      Console::Error("Consent: " + error);
    }
    return;
  }
  // With exceptions switched off, malformed text yields a discarded value, which fails the object
  // test below just as an array or a number does.
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object())
  {
    // A torn or hand-edited file: consent is unknown again, and asked again.
    const std::string path = m_settings.dataFolder + "/" + CONSENT_FILENAME;
    const std::string aside = SdkFiles::KeepAside(path);
    Console::Error("Consent: " + path + " is not a JSON object; ignored" +
                   (aside.empty() ? std::string() : " and kept as " + aside));
    return;
  }
  m_globalConsent = ConsentFromName(json.value("global", std::string()));
  m_adsConsent = ConsentFromName(json.value("ads", std::string()));
}

// Both answers are written each time, so changing one keeps the other. A failed write is logged,
// and the new answer still holds in memory for this run.
void LocalMobileServices::SaveConsentFile()
{
  const nlohmann::json json = {{"global", ConsentName(m_globalConsent)}, {"ads", ConsentName(m_adsConsent)}};
  std::string error;
  if (!SdkFiles::WriteAtomically(m_settings.dataFolder + "/" + CONSENT_FILENAME, json.dump(2) + "\n", error))
  {
    Console::Error("Consent: " + error);
  }
}

int LocalMobileServices::Subscribe(eAdEvent _event, std::function<void()> _handler)
{
  const int id = m_nextSubscription++;
  m_subscriptions.emplace(id, std::make_pair(_event, std::move(_handler)));
  return id;
}

void LocalMobileServices::Unsubscribe(int _subscription) { m_subscriptions.erase(_subscription); }

// Handlers run in ascending id, which is the order of subscription. Because of the copy, one that
// is unsubscribed during the walk is still called this time, and one added during it waits for the
// next event.
void LocalMobileServices::Raise(eAdEvent _event)
{
  // A handler may subscribe or unsubscribe: walk a copy.
  const auto subscriptions = m_subscriptions;
  for (const auto& [id, entry] : subscriptions)
  {
    if (entry.first == _event && entry.second)
    {
      entry.second();
    }
  }
}

void LocalMobileServices::ShowInterstitialAd()
{
  // The flag is ignored: the completed event is raised whichever value the advert reports, unlike
  // the rewarded advert, where it chooses between completed and skipped.
  m_ads.Show(LocalAdNetwork::eSlot::Interstitial, [this](bool) { Raise(eAdEvent::InterstitialAdCompleted); });
}

void LocalMobileServices::ShowRewardedAd()
{
  m_ads.Show(LocalAdNetwork::eSlot::Rewarded, [this](bool _completed)
             { Raise(_completed ? eAdEvent::RewardedAdCompleted : eAdEvent::RewardedAdSkipped); });
}

void LocalMobileServices::ShowBannerAd(eBannerPosition /*_position*/) { m_ads.ShowBanner(); }

// Returns true only with the database open, and m_notifications is created right after the
// opening, so callers may use the store without a null check. After a failure the next call tries
// again and replaces the error text.
bool LocalMobileServices::EnsureDatabase()
{
  if (m_db.IsOpen())
  {
    return true;
  }
  m_databaseError.clear();
  if (!m_db.Open(ServicesDatabase::PathIn(m_settings.dataFolder), m_databaseError))
  {
    Console::Error("Mobile services: " + m_databaseError);
    return false;
  }
  m_notifications = std::make_unique<NotificationStore>(m_db);
  return true;
}

// Delivery from OnFrameStart starts only if the database opened here; after a failure it stays off
// until this is called again.
void LocalMobileServices::InitLocalNotifications() { m_notificationsInitialised = EnsureDatabase(); }

int64_t LocalMobileServices::ScheduleLocalNotification(int64_t _triggerLocalSeconds,
                                                       const NotificationContent& _content)
{
  // An id of 0 means that nothing was scheduled.
  return EnsureDatabase() ? m_notifications->Add(_triggerLocalSeconds, _content) : 0;
}

void LocalMobileServices::CancelAllPendingLocalNotifications()
{
  if (EnsureDatabase())
  {
    m_notifications->CancelAll();
  }
}

void LocalMobileServices::GetPendingLocalNotifications(std::function<void(std::vector<PendingNotification>)> _callback)
{
  // The list is read now but handed over at the next queue run, so notifications added or
  // cancelled in between do not show in it. If the database cannot be opened, the callback still
  // comes, with an empty list.
  std::vector<PendingNotification> pending =
      EnsureDatabase() ? m_notifications->ListPending() : std::vector<PendingNotification>();
  m_queue.Post(
      [pending = std::move(pending), callback = std::move(_callback)]() mutable
      {
        if (callback)
        {
          callback(std::move(pending));
        }
      });
}

void LocalMobileServices::DeliverDueNotifications()
{
  if (!EnsureDatabase())
  {
    return;
  }
  // TakeDue marks the entries as delivered before they are shown, so each is offered to the
  // notifier once, and the count below covers just those it accepted.
  for (const PendingNotification& due : m_notifications->TakeDue(LocalWallClock::NowLocalSeconds()))
  {
    const std::string body =
        due.content.subtitle.empty() ? due.content.body : due.content.subtitle + "\n" + due.content.body;
    if (m_notifier.Show(NOTIFICATION_APP_NAME, due.content.categoryId, due.content.title, body))
    {
      ++m_notificationsShown;
    }
  }
}

bool LocalMobileServices::IsRatingRequestDisabled() const
{
  return m_db.IsOpen() && m_db.ReadMeta(META_REVIEW_DISABLED, 0) != 0;
}

int LocalMobileServices::GetThisYearRemainingRequests() const
{
  if (!m_db.IsOpen())
  {
    return 0;
  }
  const bool thisYear = m_db.ReadMeta(META_REVIEW_YEAR, 0) == UtcYear(LocalWallClock::NowUtcSeconds());
  // A count from another year is treated as 0, so nothing has to reset it at New Year. With 3
  // allowed and 2 used this year the result is 1; if the setting is later lowered to 1, the clamp
  // gives 0 and not -1.
  const int64_t used = thisYear ? m_db.ReadMeta(META_REVIEW_COUNT, 0) : 0;
  return static_cast<int>(std::max<int64_t>(m_settings.reviewRequestsPerYear - used, 0));
}

bool LocalMobileServices::CanRequestRating() const
{
  if (!m_db.IsOpen() || IsRatingRequestDisabled() || GetThisYearRemainingRequests() <= 0 ||
      m_screens->IsFullScreenShowing())
  {
    return false;
  }
  const std::optional<int64_t> last = GetLastRequestTimeUtc();
  // With the default of 30 days the gap is 2592000 seconds, and a request exactly that old already
  // permits the next. Without an earlier request there is no gap to wait for.
  return !last || LocalWallClock::NowUtcSeconds() - *last >= int64_t{m_settings.reviewMinDaysBetween} * SECONDS_PER_DAY;
}

std::optional<int64_t> LocalMobileServices::GetLastRequestTimeUtc() const
{
  if (!m_db.IsOpen())
  {
    return std::nullopt;
  }
  // The default of -1 marks "never asked", which keeps 0 usable as a real time.
  const int64_t last = m_db.ReadMeta(META_REVIEW_LAST, -1);
  return last >= 0 ? std::optional<int64_t>(last) : std::nullopt;
}

// Does not test the limits itself; CanRequestRating is the question to ask beforehand. The request
// is counted when the question is put up, whatever the player then answers.
void LocalMobileServices::RequestRating()
{
  if (!EnsureDatabase())
  {
    return;
  }
  const int64_t now = LocalWallClock::NowUtcSeconds();
  const int64_t year = UtcYear(now);
  const int64_t used = m_db.ReadMeta(META_REVIEW_YEAR, 0) == year ? m_db.ReadMeta(META_REVIEW_COUNT, 0) : 0;
  // Year, count and time belong together: a new year stored beside the old count would use up the
  // fresh allowance. One transaction keeps all three or none. After 3 requests last year, the
  // first one this year stores a count of 1.
  if (m_db.BeginImmediate())
  {
    const bool ok = m_db.WriteMeta(META_REVIEW_YEAR, year) && m_db.WriteMeta(META_REVIEW_COUNT, used + 1) &&
                    m_db.WriteMeta(META_REVIEW_LAST, now);
    ok ? static_cast<void>(m_db.Commit()) : m_db.Rollback();
  }
  m_screens->ShowReviewQuestion(m_settings.gameName,
                                [this](ISdkScreens::eReviewAnswer _answer) { AnswerReview(_answer); });
}

// Rate opens the store page if an address is configured, and NeverAsk is stored, so it outlasts
// this run. Other answers change nothing here.
void LocalMobileServices::AnswerReview(ISdkScreens::eReviewAnswer _answer)
{
  if (_answer == ISdkScreens::eReviewAnswer::Rate && !m_settings.storePageUrl.empty())
  {
    Device::OpenURL(m_settings.storePageUrl);
  }
  if (_answer == ISdkScreens::eReviewAnswer::NeverAsk && EnsureDatabase())
  {
    m_db.WriteMeta(META_REVIEW_DISABLED, 1);
  }
}
}  // namespace Platform
