/*
 * Decides when the third-party services may start, based on the player's terms status. Loading the
 * player data starts Firebase and the EasyMobile core, then the status either starts the
 * region-gated services, leaves them to the terms popup, or sends a region check first. Each
 * answer is written to the privacy record and the status is read back from there. Later consent
 * changes come in through ConsentUpdated, which can start the gated services or flag a restart.
 * m_serviceStarted and m_initialisedEEAServices keep each start from running twice.
 */
#include "services/SingletonServicesInitialiser.h"

#include "core/GlobalEvents.h"
#include "flow/SingletonPopupManager.h"
#include "flow/ePopup.h"
#include "services/ServicesData.h"
#include "services/SingletonEasyMobileInitialiser.h"
#include "services/SingletonFirebaseInitialiser.h"
#include "services/SingletonServiceAds.h"
#include "services/SingletonServiceAnalytics_Game.h"

namespace Morvel
{
namespace
{
using Status = SingletonServicesInitialiser::eTermsAgreementStatus;
constexpr const char* PLAYER_NOT_LOADED = "Consent should be asked only after the player data are loaded!";

// Registering and unregistering both build the delegate here, so the two always name the same
// method and owner.
SignalDelegate<PlayerSave*> LoadedListener(SingletonServicesInitialiser* _owner)
{
  return SignalDelegate<PlayerSave*>::Bind<&SingletonServicesInitialiser::OnPlayerLoaded>(_owner);
}
SignalDelegate<PlayerSave*> SavedListener(SingletonServicesInitialiser* _owner)
{
  return SignalDelegate<PlayerSave*>::Bind<&SingletonServicesInitialiser::OnPlayerSaved>(_owner);
}

}  // namespace

void SingletonServicesInitialiser::Init()
{
  // Assert hands back its condition, so it also serves as the guard that stops a second Init from
  // registering the listeners again.
  if (!DebugUtils::Assert(!m_initialised, "ServiceInitialised already Initialised!"))
  {
    return;
  }
  m_initialised = true;
  // The player may have been loaded before Init, in which case waiting for the event could leave
  // the services unstarted. If the event does come later, m_serviceStarted makes OnPlayerLoaded
  // skip it.
  if (ServicesData::IsPlayerLoaded() && !m_serviceStarted)
  {
    StartServices();
  }
  GlobalEvents::OnPlayerLoaded.Register(LoadedListener(this), eSignalRegistrationType::Normal);
  GlobalEvents::OnPlayerSaved.Register(SavedListener(this), eSignalRegistrationType::Normal);
  m_registered = true;
}

void SingletonServicesInitialiser::OnPlayerLoaded(PlayerSave* const& /*_payload*/)
{
  if (!m_serviceStarted)
  {
    StartServices();
  }
}

void SingletonServicesInitialiser::StartServices()
{
  DebugUtils::Log("[Services] Starting Services");
  DebugUtils::Assert(ServicesData::IsPlayerLoaded(), "Services should start only after the player data are loaded!");
  if (!DebugUtils::Assert(!m_serviceStarted, "Attempting to start the services multiple times!"))
  {
    return;
  }
  // Set before any SDK is touched, so a load event raised during the start cannot begin a second
  // one.
  m_serviceStarted = true;
  if (m_initFirebase)
  {
    DebugUtils::Log("[Services] Initialising Firebase");
    SingletonFirebaseInitialiser::Init();
  }
  if (m_initEasyMobile)
  {
    DebugUtils::Log("[Services] Initialising EasyMobile Core");
    SingletonEasyMobileInitialiser::InitCore();
  }
  // The switch below acts on the stored status, so it must first be brought up to date with the
  // loaded player data.
  RefreshTermsAgreementStatus();
  switch (m_termsAgreementStatus)
  {
    case Status::Agreed:
    case Status::NotRequired:
      // The start does not wait for this second check. If the answer comes within the call, as it
      // does without an SDK, TryStartServicesEEA already acts on the refreshed status.
      if (m_termsAgreementStatus == Status::NotRequired && m_reCheckEEAIfNotInEEARegion)
      {
        CheckIfEEARegion();  // its answer only updates the record and the status
      }
      TryStartServicesEEA();
      break;
    case Status::Required:
      // The gated services then start from ConsentUpdated once the terms are agreed.
      break;  // the terms popup comes first
    case Status::Unknown:
      CheckIfEEARegion();
      // The region answer may take several frames, so the start is finished by a coroutine that
      // holds a Ref to this object.
      StartCoroutine(WaitForRegionCheck(Platform::Ref<SingletonServicesInitialiser>(this)));
      break;
  }
}

Platform::Routine SingletonServicesInitialiser::WaitForRegionCheck(Platform::Ref<SingletonServicesInitialiser> _self)
{
  // The owner is looked up again on every frame, because it can be destroyed while the routine is
  // suspended; the routine then ends without starting anything.
  while (_self.Get() != nullptr && !_self.Get()->m_eeaRegionChecked)
  {
    co_await Platform::NextFrame{};
  }
  if (SingletonServicesInitialiser* self = _self.Get())
  {
    DebugUtils::Assert(self->m_termsAgreementStatus != Status::Unknown,
                       "After the region check we should know the EEA Status");
    // If the region turned out to require terms, this call does nothing and the popup has to come
    // first.
    self->TryStartServicesEEA();
  }
}

void SingletonServicesInitialiser::RefreshTermsAgreementStatus()
{
  const DSPrivacy* privacy = ServicesData::Privacy();
  // An agreement outranks the recorded requirement: a player who has agreed is Agreed even where
  // terms were not required.
  if (privacy != nullptr && privacy->AreTermsAgreed())
  {
    m_termsAgreementStatus = Status::Agreed;
  }
  else
  {
    // With no privacy data the requirement is Unknown, which makes StartServices ask for the
    // region.
    const DSPrivacy::eTermsAgreementRequired required =
        privacy != nullptr ? privacy->IsTermsAgreementRequired() : DSPrivacy::eTermsAgreementRequired::Unknown;
    switch (required)
    {
      case DSPrivacy::eTermsAgreementRequired::Yes:
        m_termsAgreementStatus = Status::Required;
        break;
      case DSPrivacy::eTermsAgreementRequired::No:
        m_termsAgreementStatus = Status::NotRequired;
        break;
      case DSPrivacy::eTermsAgreementRequired::Unknown:
        m_termsAgreementStatus = Status::Unknown;
        break;
      // A value outside the enum is logged and handled as Unknown.
      default:
        DebugUtils::LogError("unknown status [" + std::to_string(static_cast<int>(required)) + "]");
        m_termsAgreementStatus = Status::Unknown;
        break;
    }
  }
  DebugUtils::Log(std::string("[Services] Checked Terms Agreement Status: ") + ToString(m_termsAgreementStatus));
}

void SingletonServicesInitialiser::CheckIfEEARegion()
{
  Platform::IMobileServicesSdk* sdk = Platform::IMobileServicesSdk::Current();
  if (sdk == nullptr)
  {
    OnRegionResult(eRegion::Unknown);  // nobody to ask: as if the check could not tell
    return;
  }
  // The answer can arrive after this object is gone; the Ref then yields null and the result is
  // dropped.
  Platform::Ref<SingletonServicesInitialiser> self(this);
  sdk->CheckEEARegion(
      [self](eRegion _result)
      {
        if (SingletonServicesInitialiser* live = self.Get())
        {
          live->OnRegionResult(_result);
        }
      });
}

void SingletonServicesInitialiser::OnRegionResult(eRegion _result)
{
  m_eeaRegionStatus = _result;
  // Set for every answer, including Unknown, since this flag is what ends WaitForRegionCheck.
  m_eeaRegionChecked = true;
  bool required = true;  // an unknown answer counts as required
  switch (_result)
  {
    case eRegion::NotInEEA:
      required = false;
      break;
    case eRegion::InEEA:
    case eRegion::Unknown:
      break;
    default:
      DebugUtils::LogError("unknown result [" + std::to_string(static_cast<int>(_result)) + "]");
      break;
  }
  // The record is updated before the refresh, because RefreshTermsAgreementStatus reads the
  // requirement from the record and not from the region.
  if (DSPrivacy* privacy = ServicesData::Privacy())
  {
    privacy->UpdateTermsAgreementRequiredIfNeeded(required);
  }
  RefreshTermsAgreementStatus();
  DebugUtils::Log(std::string("[Services] Region check complete: ") + Platform::ToString(_result));
}

void SingletonServicesInitialiser::TryStartServicesEEA()
{
  switch (m_termsAgreementStatus)
  {
    case Status::Unknown:
      DebugUtils::Assert(false, "EEA Services should start after the check is complete!");
      return;
    case Status::NotRequired:
    case Status::Agreed:
      DebugUtils::Log("[Services] Initialising EasyMobile EEA Services");
      // StartServices, the region routine and ConsentUpdated can all lead here; only the first to
      // arrive initialises the services.
      if (!DebugUtils::Assert(!m_initialisedEEAServices, "EEA Services already Initialised"))
      {
        return;
      }
      m_initialisedEEAServices = true;
      SingletonEasyMobileInitialiser::InitEEAServices();
      return;
    case Status::Required:
      return;
  }
  // Each named status returns above, so only a value outside the enum gets this far.
  DebugUtils::Assert(false, "Expected to request terms!");
}

// Passes the new consents to both SDK initialisers, then compares the terms status before and
// after the refresh. Going from Required to Agreed logs the licence event and starts the gated
// services; a change made while already Agreed skips that and can only flag a restart.
void SingletonServicesInitialiser::ConsentUpdated()
{
  DebugUtils::Log("[Services] Consent Updated");
  DebugUtils::Assert(ServicesData::IsPlayerLoaded(), PLAYER_NOT_LOADED);
  SingletonFirebaseInitialiser::ConsentUpdated();
  SingletonEasyMobileInitialiser::ConsentUpdated();
  const Status before = m_termsAgreementStatus;
  RefreshTermsAgreementStatus();
  const SingletonEasyMobileInitialiser* mobile = ServicesData::Find<SingletonEasyMobileInitialiser>();
  // Read after the initialisers have handled the change, so that a restart it calls for is
  // included.
  const bool pendingRestart = mobile != nullptr && mobile->RestartRequired();
  if (before != Status::Agreed && m_termsAgreementStatus == Status::Agreed)
  {
    const DSPrivacy* privacy = ServicesData::Privacy();
    SingletonServiceAnalytics_Game* analytics = ServicesData::Find<SingletonServiceAnalytics_Game>();
    if (privacy != nullptr && analytics != nullptr)
    {
      analytics->LogEventLicenseAgreed(privacy->TermsAgreedVersion(), privacy->TermsAgreedTimestamp().Timestamp,
                                       privacy->UserID());
    }
    if (m_initEasyMobile)
    {
      // On a first agreement no restart should be pending. If one is, the gated services are not
      // started in this run and the restart flag is raised instead.
      if (!DebugUtils::Assert(!pendingRestart,
                              "The service should not be initialised but a restart has been flagged as required?!"))
      {
        m_restartRequired = true;
      }
      else
      {
        TryStartServicesEEA();
      }
    }
  }
  if (pendingRestart)
  {
    m_restartRequired = true;
  }
  if (SingletonServiceAds* ads = ServicesData::Find<SingletonServiceAds>())
  {
    if (SingletonServiceAnalytics_Game* analytics = ServicesData::Find<SingletonServiceAnalytics_Game>())
    {
      // Sent on each consent update, whether or not the targeted-ads choice itself changed.
      analytics->LogEventConsentChanged(ads->IsAllowed());
    }
  }
}

// The three assertions only report a wrong moment; their results are ignored and the popup is
// shown regardless.
void SingletonServicesInitialiser::RequestConsent()
{
  DebugUtils::Log("[Services] Requesting Consent");
  DebugUtils::Assert(ServicesData::IsPlayerLoaded(), PLAYER_NOT_LOADED);
  DebugUtils::Assert(m_serviceStarted, "Consent should be asked only if the services have been started!");
  DebugUtils::Assert(m_termsAgreementStatus == Status::Required, "Consent should be asked only if it requested!");
  if (SingletonPopupManager* popups = ServicesData::Find<SingletonPopupManager>())
  {
    popups->Show(ePopup::Terms, true);
  }
}

// While the status is Unknown, both this and AreTermsAgreementRequired return false, so one is not
// the opposite of the other.
bool SingletonServicesInitialiser::AreTermsAgreementNotRequired() const
{
  DebugUtils::Assert(m_serviceStarted, "The Terms should be checked only after the services started");
  return m_termsAgreementStatus == Status::Agreed || m_termsAgreementStatus == Status::NotRequired;
}

bool SingletonServicesInitialiser::AreTermsAgreementRequired() const
{
  DebugUtils::Assert(m_serviceStarted, "The Terms should be checked only after the services started");
  return m_termsAgreementStatus == Status::Required;
}

bool SingletonServicesInitialiser::AreTermsAgreementUnknown() const
{
  DebugUtils::Assert(m_serviceStarted, "The Terms should be checked only after the services started");
  return m_termsAgreementStatus == Status::Unknown;
}

void SingletonServicesInitialiser::Unregister()
{
  // Makes a repeated call, or one without a completed Init, do nothing.
  if (!m_registered)
  {
    return;
  }
  m_registered = false;
  GlobalEvents::OnPlayerLoaded.Unregister(LoadedListener(this));
  GlobalEvents::OnPlayerSaved.Unregister(SavedListener(this));
}

void SingletonServicesInitialiser::OnApplicationQuit()
{
  Unregister();
  Singleton::OnApplicationQuit();
}

}  // namespace Morvel
