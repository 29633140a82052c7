/*
 * Shows the saved targeted-advert consent on a switch and writes it back when Play is pressed. The
 * widgets found in Awake are held as references that the other methods check before use, so a
 * missing one costs only its own part of the screen. Moving the switch changes just the note; the
 * record stays as it was until Play.
 */
#include "services/UI_PopupPrivacy.h"

#include "core/SingletonApplication.h"
#include "data/GAMECONSTANTS.h"
#include "flow/SingletonFlowManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/ServicesData.h"
#include "services/SingletonServiceEngineAnalytics.h"
#include "services/SingletonServicesInitialiser.h"
#include "services/ToSHelpers.h"

namespace Morvel
{
void UI_PopupPrivacy::Awake()
{
  Popup::Awake();
  m_btnPlay = Widget<Platform::Button>("Play");
  m_toggleTargetedAds = Widget<Platform::Toggle>("TargetedAds");
  if (Platform::Text* message = Widget<Platform::Text>("TargetedAdsMessage"))
  {
    // The note is kept as its game object, since it is shown and hidden as a whole.
    m_targetedAdsMessage = &message->gameObject();
  }
  m_buttonEngineAnalytics = Widget<Platform::Button>("DataPage");
  m_buttonTOS = Widget<Platform::Button>("TOS");
  m_txtUserID = Widget<Platform::Text>("UserID");
  m_txtVer = Widget<Platform::Text>("Version");
  DebugUtils::VerifyNotNull(m_btnPlay.Get(), this);
  DebugUtils::VerifyNotNull(m_toggleTargetedAds.Get(), this);
  DebugUtils::VerifyNotNull(m_targetedAdsMessage.Get(), this);
  DebugUtils::VerifyNotNull(m_buttonEngineAnalytics.Get(), this);
  DebugUtils::VerifyNotNull(m_buttonTOS.Get(), this);
  DebugUtils::VerifyNotNull(m_txtUserID.Get(), this);
  DebugUtils::VerifyNotNull(m_txtVer.Get(), this);
}

void UI_PopupPrivacy::DeclareButtonActions()
{
  // Play alone passes true here; its press is the one that hides the popup.
  RegisterButtonAction(
      m_btnPlay.Get(), [this] { Play(); }, true);
  RegisterToggleAction(m_toggleTargetedAds.Get(), [this](bool _on) { ShowTargetedAdsMessage(_on); });
  RegisterButtonAction(
      m_buttonEngineAnalytics.Get(),
      []
      {
        if (auto* engineAnalytics = ServicesData::Find<SingletonServiceEngineAnalytics>())
        {
          engineAnalytics->OpenDataURL([](bool, const std::string&) {});
        }
      },
      false);
  RegisterButtonAction(
      m_buttonTOS.Get(),
      []
      {
        if (const DSPrivacy* privacy = ServicesData::Privacy())
        {
          ToSHelpers::OpenToS(GAMECONSTANTS::URL_TERMS, privacy->UserID(), privacy->AreTermsAgreed());
        }
      },
      false);
}

void UI_PopupPrivacy::Setup()
{
  const DSPrivacy* privacy = ServicesData::Privacy();
  // With no privacy data the switch starts on.
  const bool adsOn = privacy == nullptr || DSPrivacy::IsAllowed(privacy->TargetedAdsAgreed());
  if (Platform::Toggle* toggle = m_toggleTargetedAds.Get())
  {
    // Set without notifying, so filling the screen does not run the toggle's action; the note is
    // therefore updated by hand just below.
    toggle->SetIsOnWithoutNotify(adsOn);
  }
  ShowTargetedAdsMessage(adsOn);
  if (Platform::Text* userID = m_txtUserID.Get())
  {
    userID->SetText(privacy != nullptr ? privacy->UserID() : std::string());
  }
  if (Platform::Text* version = m_txtVer.Get())
  {
    version->SetText(SingletonApplication::Version());
  }
}

void UI_PopupPrivacy::ShowTargetedAdsMessage(bool _adsOn)
{
  if (Platform::GameObject* message = m_targetedAdsMessage.Get())
  {
    message->SetActive(!_adsOn);
  }
}

void UI_PopupPrivacy::Play()
{
  const Platform::Toggle* toggle = m_toggleTargetedAds.Get();
  // Without the record or the switch nothing is stored, but the services are still told below.
  if (DSPrivacy* privacy = ServicesData::Privacy(); privacy != nullptr && toggle != nullptr)
  {
    // Stored and saved before ConsentUpdated, so the new answer is already in the record when the
    // services hear of it.
    privacy->SetTargetedAdsAgreed(toggle->isOn());
    privacy->Save();
  }
  SingletonServicesInitialiser* initialiser = ServicesData::Find<SingletonServicesInitialiser>();
  if (initialiser != nullptr)
  {
    initialiser->ConsentUpdated();
  }
  // The popup framework hides the popup on this press.
  if (initialiser != nullptr && initialiser->AreTermsAgreementNotRequired())
  {
    // Reached only when no terms need agreeing. If they still do, for example when this popup was
    // opened from the terms screen, the flow is not told and stays where it is. The status is read
    // after ConsentUpdated, so a change made by that call counts.
    if (SingletonFlowManager* flow = SingletonFlowManager::Get(false))
    {
      flow->TOSClosed();
    }
  }
}
}  // namespace Morvel
