/*
 * Keeps the user id, the terms agreement and the consent answers in memory and moves them to and
 * from one JSON record. DeclareData, SaveData and LoadData work on the same eight keys, so a new
 * field has to be added to all three and given a starting value in Reset. The two terms operations
 * save by themselves when they change something, while the consent setters only change memory.
 */
#include "data/DSPrivacy.h"

#include <fmt/format.h>

#include "core/DebugUtils.h"
#include "data/GUIDHelpers.h"

namespace Morvel
{
namespace
{
const char* BoolText(bool _value) { return _value ? "True" : "False"; }
}  // namespace

void DSPrivacy::DeclareData()
{
  RegisterData(JK_UserID, eDataStoreKeyType::String);
  RegisterData(JK_TermsAgreementRequired, eDataStoreKeyType::Int);
  RegisterData(JK_TermsAgreedVersion, eDataStoreKeyType::Int);
  RegisterData(JK_TermsAgreedTimestamp, DSENTRY_DateTime::DataStoreKeyType);
  RegisterData(JK_AnalyticsAgreed, eDataStoreKeyType::Int);
  RegisterData(JK_TargetedAdsAgreed, eDataStoreKeyType::Int);
  RegisterData(JK_CrashReportAgreed, eDataStoreKeyType::Int);
  RegisterData(JK_LocalNotification, eDataStoreKeyType::Int);
}

void DSPrivacy::Reset()
{
  // Each reset makes a new id, so the player no longer matches the id used before.
  m_userID = GUIDHelpers::GenerateGUID();
  m_termsAgreementRequired = eTermsAgreementRequired::Unknown;
  m_termsAgreedVersion = 0;
  m_termsAgreedTimestamp = DSENTRY_DateTime();
  // Terms counts as answered in HasBeenAnswered, whereas Default does not; IsAllowed accepts both.
  m_analyticsAgreed = eConsentStatus::Terms;
  m_targetedAdsAgreed = eConsentStatus::Default;
  m_crashReportAgreed = eConsentStatus::Terms;
  m_localNotificationPermission = eConsentStatus::Default;
}

Datastore::Json* DSPrivacy::SaveData(Json& _data)
{
  // The chain stops at the first write that fails, so _data may then hold only part of the record;
  // the null result tells the caller.
  const bool written = Write(_data, JK_UserID, m_userID) != nullptr &&
                       Write(_data, JK_TermsAgreementRequired, static_cast<int32_t>(m_termsAgreementRequired)) &&
                       Write(_data, JK_TermsAgreedVersion, m_termsAgreedVersion) &&
                       Write(_data, JK_TermsAgreedTimestamp, m_termsAgreedTimestamp.Serialize()) &&
                       Write(_data, JK_AnalyticsAgreed, static_cast<int32_t>(m_analyticsAgreed)) &&
                       Write(_data, JK_TargetedAdsAgreed, static_cast<int32_t>(m_targetedAdsAgreed)) &&
                       Write(_data, JK_CrashReportAgreed, static_cast<int32_t>(m_crashReportAgreed)) &&
                       Write(_data, JK_LocalNotification, static_cast<int32_t>(m_localNotificationPermission));
  return written ? &_data : nullptr;
}

bool DSPrivacy::LoadData(const Json& _data)
{
  // The record holds the user id: its size is logged, not its text.
  DebugUtils::Log(fmt::format("Data: [{} bytes]\n", JsonText(_data).size()), this);
  // A missing id keeps the one Reset made.
  bool ok = Read(_data, JK_UserID, m_userID);
  // &= still reads the remaining keys after one is missing, where && would skip them; the result
  // is true only if every key was read.
  ok &= Read(_data, JK_TermsAgreedVersion, m_termsAgreedVersion);

  int64_t timestamp = 0;
  ok &= Read(_data, JK_TermsAgreedTimestamp, timestamp);
  // Version 0 with timestamp 0 is the normal state before any acceptance; only an accepted version
  // without a time is reported, and loading goes on.
  DebugUtils::Assert(!(timestamp == 0 && m_termsAgreedVersion != 0), "The timestamp is 0", this);
  m_termsAgreedTimestamp.Deserialize(timestamp);

  // Missing statuses read as Unknown / Default, not as the Reset values.
  auto readStatus = [&](const char* _key, auto& _field)
  {
    int32_t value = 0;
    const bool read = Read(_data, _key, value);
    // _field is a reference, so its type is stripped to the plain enum before the cast; this lets
    // one lambda serve both enum types.
    _field = static_cast<std::remove_reference_t<decltype(_field)>>(value);
    return read;
  };
  ok &= readStatus(JK_TermsAgreementRequired, m_termsAgreementRequired);
  ok &= readStatus(JK_AnalyticsAgreed, m_analyticsAgreed);
  ok &= readStatus(JK_TargetedAdsAgreed, m_targetedAdsAgreed);
  ok &= readStatus(JK_CrashReportAgreed, m_crashReportAgreed);
  ok &= readStatus(JK_LocalNotification, m_localNotificationPermission);
  return ok;
}

bool DSPrivacy::AreTermsAgreed() const
{
  DebugUtils::Assert(!(m_termsAgreedVersion != 0 && m_termsAgreedTimestamp.Serialize() == 0),
                     "Terms agreed but timestamp is 0", this);
  // Any accepted version counts, even an old one: with version 1 stored this stays true after
  // version 2 of the terms appears.
  return m_termsAgreedVersion > 0;
}

void DSPrivacy::UpdateTermsAgreementRequiredIfNeeded(bool _required)
{
  // Yes is final here: Unknown or No becomes Yes, but a later false leaves Yes in place. No is
  // only reached from Unknown, and a call that changes nothing does not save.
  if (_required)
  {
    if (m_termsAgreementRequired != eTermsAgreementRequired::Yes)
    {
      m_termsAgreementRequired = eTermsAgreementRequired::Yes;
      Save();
    }
    return;
  }
  if (m_termsAgreementRequired == eTermsAgreementRequired::Unknown)
  {
    m_termsAgreementRequired = eTermsAgreementRequired::No;
    Save();
  }
}

void DSPrivacy::SetTermsAgreed(int _version)
{
  // With version 2 stored, accepting 2 or 1 is refused, which keeps the time of the first
  // acceptance.
  if (!DebugUtils::Assert(
          _version > m_termsAgreedVersion,
          fmt::format("Terms version agreed [{0}] is less or equal than a previous version already "
                      "agreed [{1}] (on {2})",
                      _version, m_termsAgreedVersion, m_termsAgreedTimestamp.Timestamp.ToLongDateString()),
          this))
  {
    return;
  }
  m_termsAgreedVersion = _version;
  // Version and time are both set before the save, so the record never pairs a new version with
  // the old time.
  m_termsAgreedTimestamp = DSENTRY_DateTime(DateTime::UtcNow());
  Save();
}

void DSPrivacy::SetAnalyticsAgreed(bool _agreed)
{
  DebugUtils::Log(fmt::format("[DS] Setting Analytics: {0}", BoolText(_agreed)), this);
  m_analyticsAgreed = _agreed ? eConsentStatus::Yes : eConsentStatus::No;
}

void DSPrivacy::SetTargetedAdsAgreed(bool _agreed)
{
  DebugUtils::Log(fmt::format("[DS] Setting Targeted Ads: {0}", BoolText(_agreed)), this);
  m_targetedAdsAgreed = _agreed ? eConsentStatus::Yes : eConsentStatus::No;
}

void DSPrivacy::SetCrashReportAgreed(bool _agreed)
{
  DebugUtils::Log(fmt::format("[DS] Setting Crash Report: {0}", BoolText(_agreed)), this);
  m_crashReportAgreed = _agreed ? eConsentStatus::Yes : eConsentStatus::No;
}

void DSPrivacy::SetLocalNotificationAsked(bool _asked)
{
  DebugUtils::Log(fmt::format("[DS] Setting Local Notification Asked: {0}", BoolText(_asked)), this);
  // Terms here records that the question was put, not what the player replied; No is never stored,
  // so IsAllowed holds either way.
  m_localNotificationPermission = _asked ? eConsentStatus::Terms : eConsentStatus::Default;
}
}  // namespace Morvel
