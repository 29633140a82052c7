#pragma once
// DSPrivacy: what the services need between runs: the player's anonymous user id,
// whether (by region) the terms must be accepted, which terms version was accepted and
// when, and the consent answers for analytics, targeted adverts, crash reports and local
// notifications. The service start-up and the terms and privacy popups set it; the
// services read it to decide whether they may run.
//
// A consent never asked (Default) still allows its service; only No refuses.

#include <cstdint>
#include <string>

#include "data/DSENTRY_DateTime.h"
#include "data/Datastore.h"
#include "platform/runtime/EnumNameTable.h"

namespace Morvel
{
class DSPrivacy : public Datastore
{
 public:
  enum class eTermsAgreementRequired : int32_t
  {
    Unknown = 0,
    Yes = 1,
    No = 2,
  };

  enum class eConsentStatus : int32_t
  {
    Default = 0,  // never answered
    Yes = 1,
    No = 2,
    Terms = 3,  // covered by accepting the terms
  };

  static constexpr const char* JK_UserID = "id";
  static constexpr const char* JK_TermsAgreementRequired = "r";
  static constexpr const char* JK_TermsAgreedVersion = "v";
  static constexpr const char* JK_TermsAgreedTimestamp = "t";
  static constexpr const char* JK_AnalyticsAgreed = "a";
  static constexpr const char* JK_TargetedAdsAgreed = "ta";
  static constexpr const char* JK_CrashReportAgreed = "c";
  static constexpr const char* JK_LocalNotification = "ln";

  DSPrivacy() { DeclareData(); }

  static bool IsAllowed(eConsentStatus _status) { return _status != eConsentStatus::No; }
  static bool HasBeenAnswered(eConsentStatus _status) { return _status != eConsentStatus::Default; }

  const std::string& UserID() const { return m_userID; }
  eTermsAgreementRequired TermsAgreementRequired() const { return m_termsAgreementRequired; }
  int TermsAgreedVersion() const { return m_termsAgreedVersion; }
  const DSENTRY_DateTime& TermsAgreedTimestamp() const { return m_termsAgreedTimestamp; }
  eConsentStatus AnalyticsAgreed() const { return m_analyticsAgreed; }
  eConsentStatus TargetedAdsAgreed() const { return m_targetedAdsAgreed; }
  eConsentStatus CrashReportAgreed() const { return m_crashReportAgreed; }
  eConsentStatus LocalNotificationPermission() const { return m_localNotificationPermission; }

  eTermsAgreementRequired IsTermsAgreementRequired() const { return m_termsAgreementRequired; }
  bool AreTermsAgreed() const;
  void UpdateTermsAgreementRequiredIfNeeded(bool _required);
  void SetTermsAgreed(int _version);

  // These do not save: the popup or service that calls them saves afterwards.
  void SetAnalyticsAgreed(bool _agreed);
  void SetTargetedAdsAgreed(bool _agreed);
  void SetCrashReportAgreed(bool _agreed);
  void SetLocalNotificationAsked(bool _asked);

  std::string GetId() const override { return "PRIVACY"; }
  int GetVersion() const override { return 1; }
  void UpdateData() override {}
  void Reset() override;
  std::string_view GetTypeName() const override { return "DSPrivacy"; }

 protected:
  void DeclareData() override;
  Json* SaveData(Json& _data) override;
  bool LoadData(const Json& _data) override;

 private:
  std::string m_userID;
  eTermsAgreementRequired m_termsAgreementRequired = eTermsAgreementRequired::Unknown;
  int32_t m_termsAgreedVersion = 0;
  DSENTRY_DateTime m_termsAgreedTimestamp;
  eConsentStatus m_analyticsAgreed = eConsentStatus::Terms;
  eConsentStatus m_targetedAdsAgreed = eConsentStatus::Default;
  eConsentStatus m_crashReportAgreed = eConsentStatus::Terms;
  eConsentStatus m_localNotificationPermission = eConsentStatus::Default;
};

constexpr auto NameTable(DSPrivacy::eConsentStatus)
{
  using enum DSPrivacy::eConsentStatus;
  return Platform::EnumNameTable<DSPrivacy::eConsentStatus>::Of(
      {{Default, "Default"}, {Yes, "Yes"}, {No, "No"}, {Terms, "Terms"}});
}
}  // namespace Morvel
