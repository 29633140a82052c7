#pragma once
// SingletonServicesInitialiser: the services' start-up sequence. Once the player data are
// loaded it starts the app-backend services and the mobile-services SDK core, works out
// whether the terms of service must be agreed (from the saved record, else from a region
// check that answers later) and starts the region-gated services (advertising) only when
// the terms are agreed or known not to be required, at most once per run. It also carries
// consent changes to both SDKs and reports the terms agreement once.
//
// Nothing here waits: the region answer is polled once per frame by a routine.

#include <cstdint>

#include "core/Singleton.h"
#include "data/PlayerSave.h"
#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/Routine.h"
#include "platform/sdk/IMobileServicesSdk.h"

namespace Morvel
{
class SingletonServicesInitialiser : public Singleton<SingletonServicesInitialiser>
{
 public:
  enum class eTermsAgreementStatus : int32_t
  {
    Unknown = 0,
    Agreed = 1,
    Required = 2,
    NotRequired = 3,
  };
  using eRegion = Platform::IMobileServicesSdk::eRegion;

  void Init();
  void StartServices();
  void RequestConsent();
  void ConsentUpdated();
  bool AreTermsAgreementNotRequired() const;
  bool AreTermsAgreementRequired() const;
  bool AreTermsAgreementUnknown() const;
  bool IsEEARegionCheckComplete() const { return m_eeaRegionStatus != eRegion::Unknown; }
  bool IsInitialised() const { return m_initialised; }
  bool RestartRequired() const { return m_restartRequired; }
  eTermsAgreementStatus TermsAgreementStatus() const { return m_termsAgreementStatus; }
  bool AreEEAServicesInitialised() const { return m_initialisedEEAServices; }
  bool HasEEARegionBeenChecked() const { return m_eeaRegionChecked; }

  void OnPlayerLoaded(PlayerSave* const& _payload);
  void OnPlayerSaved(PlayerSave* const& /*_payload*/) {}
  void OnApplicationQuit() override;
  void OnDestroy() override { Unregister(); }

  // Scene settings.
  bool m_initFirebase = true;
  bool m_initEasyMobile = true;
  bool m_reCheckEEAIfNotInEEARegion = true;

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  void RefreshTermsAgreementStatus();
  void CheckIfEEARegion();
  void OnRegionResult(eRegion _result);
  void TryStartServicesEEA();
  static Platform::Routine WaitForRegionCheck(Platform::Ref<SingletonServicesInitialiser> _self);
  void Unregister();

  eRegion m_eeaRegionStatus = eRegion::Unknown;
  bool m_eeaRegionChecked = false;
  bool m_initialised = false;
  bool m_initialisedEEAServices = false;
  eTermsAgreementStatus m_termsAgreementStatus = eTermsAgreementStatus::Unknown;
  bool m_serviceStarted = false;
  bool m_restartRequired = false;
  bool m_registered = false;
};

constexpr auto NameTable(SingletonServicesInitialiser::eTermsAgreementStatus)
{
  using enum SingletonServicesInitialiser::eTermsAgreementStatus;
  return Platform::EnumNameTable<SingletonServicesInitialiser::eTermsAgreementStatus>::Of(
      {{Unknown, "Unknown"}, {Agreed, "Agreed"}, {Required, "Required"}, {NotRequired, "NotRequired"}});
}
inline const char* ToString(SingletonServicesInitialiser::eTermsAgreementStatus _value)
{
  return Platform::EnumName(_value, "Unknown");
}
}  // namespace Morvel
