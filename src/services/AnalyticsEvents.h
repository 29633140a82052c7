#pragma once
// The game's own analytics event and parameter names. Events the analytics back end
// knows by its own names (level end, currencies, content) use Platform::AnalyticsNames.

namespace Morvel::AnalyticsEvents
{
struct EventTerms
{
  static constexpr const char* EVENT_NAME = "Terms";
  static constexpr const char* TermsVersion = "v";
  static constexpr const char* TermsTimestamp = "t";
  static constexpr const char* UserID = "uid";
  static constexpr const char* EVENT_NAME_TOS_VISITED = "ToS";
  static constexpr const char* EVENT_NAME_MAIL_SENT = "Mail";
  static constexpr const char* SessionID = "sid";
  static constexpr const char* Token = "t";
};

struct EventConsent
{
  static constexpr const char* EVENT_NAME = "Consent";
  static constexpr const char* TargetedAds = "ads";
  static constexpr const char* CrashReports = "crash";  // no event sends it
  static constexpr const char* UserID = "uid";
  static constexpr const char* EVENT_NAME_ANALYTICS = "Analytics";
  static constexpr const char* Analytics = "analytics";
};

struct UserProperties
{
  static constexpr const char* INSTALLATION_ID = "InstallationID";
};

namespace Ads
{
// Namespaces, not types: the advert and race parameters share the name Common.
namespace Common
{
inline constexpr const char* NumInterstitialAds = "ni";
inline constexpr const char* NumRewardedAds = "nr";
}  // namespace Common
struct EventInterstitialAd
{
  static constexpr const char* EVENT_NAME = "InterstitialAd";
};
struct EventRewardedAd
{
  static constexpr const char* EVENT_NAME = "RewardedAd";
};
struct EventRewardedAdsLives
{
  static constexpr const char* EVENT_NAME = "RewardedAdLives";  // no event sends it
};
}  // namespace Ads
}  // namespace Morvel::AnalyticsEvents

namespace Morvel::AnalyticsEvents_Game::Gameplay
{
namespace Common
{
inline constexpr const char* CannonBallType = "ball";
inline constexpr const char* Position = "position";
inline constexpr const char* Win = "win";
}  // namespace Common
struct EventRateLevel
{
  static constexpr const char* EVENT_NAME = "RateLevel";
  static constexpr const char* Rating = "rating";
};
}  // namespace Morvel::AnalyticsEvents_Game::Gameplay
