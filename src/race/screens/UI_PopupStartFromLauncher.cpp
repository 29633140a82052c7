/*
 * Resolves the cannon offer into exactly one start of the race. Shown closes the offer at once if
 * no advert is ready; otherwise OK or Exit decides, and each path ends in StartRace. m_exited
 * marks the offer as settled, so a later Exit does nothing.
 */
#include "race/screens/UI_PopupStartFromLauncher.h"

#include "platform/ui/Button.h"
#include "race/SingletonGameManager.h"
#include "services/SingletonServiceAds.h"

namespace Morvel
{
namespace
{
SingletonServiceAds* ReadyAds()
{
  SingletonServiceAds* ads = Singleton<SingletonServiceAds>::TryGet();
  return ads != nullptr && ads->IsRewardedAdReady() ? ads : nullptr;
}
}  // namespace

void UI_PopupStartFromLauncher::Awake()
{
  Popup::Awake();
  m_btnOK = Widget<Platform::Button>("OK");
  m_btnExit = Widget<Platform::Button>("Exit");
  DebugUtils::VerifyNotNull(m_btnOK.Get(), this);
  DebugUtils::VerifyNotNull(m_btnExit.Get(), this);
}

void UI_PopupStartFromLauncher::DeclareButtonActions()
{
  RegisterButtonAction(
      m_btnOK.Get(), [this] { OnOK(); }, true);
  RegisterButtonAction(
      m_btnExit.Get(), [this] { Exit(false); }, true);
}

void UI_PopupStartFromLauncher::Shown()
{
  // Cleared before the advert check, because Exit returns at once while the flag is set.
  m_exited = false;
  if (ReadyAds() == nullptr)
  {
    DebugUtils::LogError("No reward Ad found", this);
    Exit(false);
  }
}

void UI_PopupStartFromLauncher::OnOK()
{
  SingletonServiceAds* ads = ReadyAds();
  // The press hides the popup (a copy, gone once hidden) while the advert plays: its end
  // starts the race through the race manager, not through this popup.
  const auto closed = SignalDelegate<bool>::FromFunction("UI_PopupStartFromLauncher.OnAdClosed",
                                                         [](const bool& _completed) { StartRace(_completed); });
  if (ads == nullptr || !ads->ShowRewardedAd(closed))
  {
    DebugUtils::LogError("No reward Ad found (starting anyway from launcher)", this);
    Exit(true);
    return;
  }
  // The advert's end now owns the start, so Exit must not start the race as well.
  m_exited = true;
}

void UI_PopupStartFromLauncher::StartRace(bool _fromLauncher)
{
  SingletonGameManager* race = SingletonGameManager::Get(false);
  if (race == nullptr)
  {
    return;
  }
  if (_fromLauncher)
  {
    // Comes before SetStarting, so the race manager knows about the cannon when the start begins.
    race->StartPlayerFromLauncher();
  }
  race->SetStarting();
}

void UI_PopupStartFromLauncher::Exit(bool _reward)
{
  if (m_exited)
  {
    return;
  }
  m_exited = true;
  // The button press may already have hidden the popup.
  if (IsVisible())
  {
    Hide();
  }
  StartRace(_reward);
}
}  // namespace Morvel
