/*
 * Runs the settings screen, with switches for vibration and impact effects, a way to the privacy
 * popup and an exit that depends on where the screen was opened. The save is the one source of
 * truth: a press flips the saved value, and RefreshToggles then copies it back to the switches.
 * The switch's own new state is ignored, so the two cannot drift apart.
 */
#include "progression/UI_PopupStore.h"

#include "data/DSGameProgress.h"
#include "data/PlayerSave.h"
#include "flow/SingletonFlowManager.h"
#include "flow/SingletonPauseManager.h"
#include "flow/SingletonPopupManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/kit/UIButtonLook.h"
#include "race/SingletonVibrationManager.h"

namespace Morvel
{
namespace
{
DSGameProgress* Progress()
{
  PlayerSave* save = Singleton<PlayerSave>::TryGet();
  return save != nullptr && save->Has<DSGameProgress>() ? save->Get<DSGameProgress>() : nullptr;
}
}  // namespace

void UI_PopupStore::Awake()
{
  Popup::Awake();
  m_btnPrivacy = Widget<Platform::Button>("Privacy");
  m_btnToggleVibration = Widget<Platform::Toggle>("Vibration");
  m_btnToggleImpactEffects = Widget<Platform::Toggle>("ImpactEffects");
  m_btnExit = Widget<Platform::Button>("Exit");
  DebugUtils::VerifyNotNull(m_btnPrivacy.Get(), this);
  DebugUtils::VerifyNotNull(m_btnToggleVibration.Get(), this);
  DebugUtils::VerifyNotNull(m_btnToggleImpactEffects.Get(), this);
  DebugUtils::VerifyNotNull(m_btnExit.Get(), this);
  FindDesktopRows();
}

void UI_PopupStore::DeclareButtonActions()
{
  RegisterButtonAction(
      m_btnExit.Get(), [this] { OnBtnExit(); }, false);
  RegisterToggleAction(m_btnToggleVibration.Get(), [this](bool) { OnBtnToggleVibration(); });
  RegisterToggleAction(m_btnToggleImpactEffects.Get(), [this](bool) { OnBtnToggleImpactEffects(); });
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
  DeclareDesktopActions();
}

// Runs after Awake has found the widgets. The exit label follows the same OverPausedRace test as
// OnBtnExit, so the two must change together. An exit button without a look or a label keeps its
// text.
void UI_PopupStore::Setup()
{
  RefreshToggles();
  RefreshDesktopRows();
  const Platform::Button* exit = m_btnExit.Get();
  const auto* look = exit != nullptr ? exit->GetComponent<Platform::UIButtonLook>() : nullptr;
  if (look != nullptr && look->label)
  {
    look->label->SetText(OverPausedRace() ? "BACK" : "BACK TO THE RACE");
  }
}

// The switches say what the save holds, whatever a press did to them on its own.
void UI_PopupStore::RefreshToggles()
{
  const DSGameProgress* progress = Progress();
  if (Platform::Toggle* vibration = m_btnToggleVibration.Get())
  {
    // Set without notifying, because a notification would run the toggle's action, which flips the
    // saved value again. With no progress the switch shows off.
    vibration->SetIsOnWithoutNotify(progress != nullptr && progress->Vibration());
  }
  if (Platform::Toggle* effects = m_btnToggleImpactEffects.Get())
  {
    effects->SetIsOnWithoutNotify(progress != nullptr && progress->ImpactEffects());
  }
}

// Opened over a paused race, the settings give the pause screen back; from the start
// screen they lead back to the race's level.
bool UI_PopupStore::OverPausedRace()
{
  const SingletonPauseManager* pause = Singleton<SingletonPauseManager>::TryGet();
  return pause != nullptr && pause->IsPaused();
}

// The screen hides on both paths. Over a paused race that is all, because loading the level here
// would throw the paused race away.
void UI_PopupStore::OnBtnExit()
{
  Hide();
  if (OverPausedRace())
  {
    return;
  }
  if (SingletonFlowManager* flow = SingletonFlowManager::Get(false))
  {
    flow->LoadPlayerLevel(false);
  }
}

void UI_PopupStore::OnBtnToggleVibration()
{
  DSGameProgress* progress = Progress();
  if (progress == nullptr)
  {
    return;
  }
  // The saved value is flipped before Refresh, so the manager is refreshed with the new setting in
  // place. The test that follows reads the new value: going from off to on vibrates, going from on
  // to off does not.
  progress->SetVibration(!progress->Vibration());  // saves
  if (SingletonVibrationManager* vibration = Singleton<SingletonVibrationManager>::TryGet())
  {
    vibration->Refresh();
    if (progress->Vibration())
    {
      vibration->Vibrate();  // the player feels what was switched on
    }
  }
  RefreshToggles();
}

void UI_PopupStore::OnBtnToggleImpactEffects()
{
  if (DSGameProgress* progress = Progress())
  {
    progress->SetImpactEffects(!progress->ImpactEffects());  // saves
  }
  RefreshToggles();
}
}  // namespace Morvel
