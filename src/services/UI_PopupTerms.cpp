/*
 * Records the player's agreement and passes it on in a fixed order: the record, the services, then
 * the flow. Setup takes a shortcut to the last step when the terms are not required, so both ways
 * out hide the popup and call TOSClosed.
 */
#include "services/UI_PopupTerms.h"

#include "data/GAMECONSTANTS.h"
#include "flow/SingletonFlowManager.h"
#include "flow/SingletonPopupManager.h"
#include "platform/ui/Button.h"
#include "services/ServicesData.h"
#include "services/SingletonServicesInitialiser.h"
#include "services/ToSHelpers.h"

namespace Morvel
{
namespace
{
// A missing initialiser counts as "may be required", so the screen stays up.
bool TermsNotRequired()
{
  const SingletonServicesInitialiser* initialiser = ServicesData::Find<SingletonServicesInitialiser>();
  return initialiser != nullptr && initialiser->AreTermsAgreementNotRequired();
}

// A consent never answered becomes a yes; true when it changed.
template <class Get, class Set>
bool YesIfDefault(DSPrivacy& _privacy, Get _get, Set _set)
{
  // An explicit no is kept; only an unanswered consent is turned into a yes.
  if ((_privacy.*_get)() != DSPrivacy::eConsentStatus::Default)
  {
    return false;
  }
  (_privacy.*_set)(true);
  return true;
}
}  // namespace

void UI_PopupTerms::Awake()
{
  Popup::Awake();
  m_btnAgree = Widget<Platform::Button>("Agree");
  m_btnPrivacy = Widget<Platform::Button>("Privacy");
  m_btnTOS = Widget<Platform::Button>("TOS");
  DebugUtils::VerifyNotNull(m_btnAgree.Get(), this);
  DebugUtils::VerifyNotNull(m_btnPrivacy.Get(), this);
  DebugUtils::VerifyNotNull(m_btnTOS.Get(), this);
}

void UI_PopupTerms::DeclareButtonActions()
{
  // Passes false because Agreed hides the popup itself, after the services have been told.
  RegisterButtonAction(
      m_btnAgree.Get(), [this] { Agreed(); }, false);
  RegisterButtonAction(
      m_btnPrivacy.Get(),
      []
      {
        if (SingletonPopupManager* popups = SingletonPopupManager::Get(false))
        {
          popups->Show(ePopup::Privacy, true);
        }
      },
      false);
  RegisterButtonAction(
      m_btnTOS.Get(), [] { OpenTermsPage(); }, false);
}

void UI_PopupTerms::Setup()
{
  if (TermsNotRequired())
  {
    Hide();
    if (SingletonFlowManager* flow = SingletonFlowManager::Get(false))
    {
      flow->TOSClosed();
    }
  }
}

void UI_PopupTerms::Agreed()
{
  if (DSPrivacy* privacy = ServicesData::Privacy())
  {
    privacy->SetTermsAgreed(m_termsVersion);  // saves
    bool changed = YesIfDefault(*privacy, &DSPrivacy::AnalyticsAgreed, &DSPrivacy::SetAnalyticsAgreed);
    // The call stands before "|| changed" on purpose: the other way round, an earlier true would
    // short-circuit it and leave this consent unanswered.
    changed = YesIfDefault(*privacy, &DSPrivacy::TargetedAdsAgreed, &DSPrivacy::SetTargetedAdsAgreed) || changed;
    changed = YesIfDefault(*privacy, &DSPrivacy::CrashReportAgreed, &DSPrivacy::SetCrashReportAgreed) || changed;
    // SetTermsAgreed has saved already, so a second save is needed only when a consent changed
    // after it.
    if (changed)
    {
      privacy->Save();
    }
  }
  if (SingletonServicesInitialiser* initialiser = ServicesData::Find<SingletonServicesInitialiser>())
  {
    initialiser->ConsentUpdated();
  }
  Hide();
  if (SingletonFlowManager* flow = SingletonFlowManager::Get(false))
  {
    flow->TOSClosed();
  }
}

void UI_PopupTerms::OpenTermsPage()
{
  // With no privacy data there is no user id for the token, so the press does nothing.
  const DSPrivacy* privacy = ServicesData::Privacy();
  if (privacy != nullptr)
  {
    ToSHelpers::OpenToS(GAMECONSTANTS::URL_TERMS, privacy->UserID(), privacy->AreTermsAgreed());
  }
}
}  // namespace Morvel
