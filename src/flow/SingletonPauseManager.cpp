/*
 * Freezes a race by setting the time scale to 0 and pausing the effects group, and undoes both in
 * Unfreeze, which every way out goes through. Pause remembers the old time scale and the race it
 * froze. Update keeps a fixed order: it releases a freeze whose race is gone, then tries to start
 * a restarted race, then reads the keys. NoteChange records the frame of a change, so that
 * ReadKeys ignores the press that caused it.
 */
#include "flow/SingletonPauseManager.h"

#include "core/SingletonTimeManager.h"
#include "flow/SingletonFlowManager.h"
#include "flow/SingletonPopupManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Time.h"
#include "race/SingletonGameManager.h"

namespace Morvel
{
namespace
{
constexpr const char* CONTEXT = "SingletonPauseManager";

SingletonPopupManager* Popups() { return Singleton<SingletonPopupManager>::TryGet(); }

// The popup of that type is the one in front and fully shown.
bool IsUp(ePopup _popup)
{
  const SingletonPopupManager* popups = Popups();
  const Popup* current = popups != nullptr ? popups->GetCurrentPopup() : nullptr;
  return current != nullptr && current->GetStatus() == Popup::eStatus::Shown && popups->IsShowing(_popup);
}

// Relies on the order of eGameState: every value from Starting to Podium, both included, counts as
// under way.
bool RaceUnderWay(eGameState _state) { return _state >= eGameState::Starting && _state <= eGameState::Podium; }

void SetTimeScale(float _scale)
{
  // Through the time manager when there is one, or it would glide the scale back.
  if (SingletonTimeManager* time = Singleton<SingletonTimeManager>::TryGet())
  {
    time->SetGameTimeScale(_scale, false);
  }
  else
  {
    Platform::Time::SetTimeScale(_scale);
  }
}

void PauseEffects(bool _paused)
{
  if (Platform::AudioSystem* audio = Platform::AudioSystem::Current())
  {
    audio->SetGroupPaused(Platform::eAudioGroup::Effects, _paused);
  }
}
}  // namespace

bool SingletonPauseManager::CanPause() const
{
  const SingletonFlowManager* flow = Singleton<SingletonFlowManager>::TryGet();
  const SingletonGameManager* race = Singleton<SingletonGameManager>::TryGet();
  return !m_paused && flow != nullptr && flow->FlowState() == eFlowState::InGame && !flow->PlayingAd() &&
         race != nullptr && RaceUnderWay(race->GameState()) && IsUp(ePopup::Gameplay);
}

bool SingletonPauseManager::OnStartScreen() const
{
  const SingletonFlowManager* flow = Singleton<SingletonFlowManager>::TryGet();
  const SingletonGameManager* race = Singleton<SingletonGameManager>::TryGet();
  return flow != nullptr && flow->FlowState() == eFlowState::InGame && race != nullptr &&
         race->GameState() == eGameState::PressPlayToStart && IsUp(ePopup::PressPlayToStart);
}

bool SingletonPauseManager::Pause()
{
  if (!CanPause())
  {
    return false;
  }
  // CanPause has already proved that the popup manager exists, since IsUp needs it. The screen
  // comes first: if it cannot be shown, nothing has been frozen yet and the race runs on.
  if (Popups()->ShowOver(ePopup::Pause) == nullptr)
  {
    return false;
  }
  m_paused = true;
  m_pausedRace = Singleton<SingletonGameManager>::TryGet();
  // Read before the scale goes to 0, or Unfreeze would give back 0. A race running at 0.5 gets 0.5
  // back.
  m_timeScale = Platform::Time::timeScale();
  SetTimeScale(0.0F);
  PauseEffects(true);
  NoteChange();
  DebugUtils::Log("Race paused", CONTEXT);
  return true;
}

void SingletonPauseManager::Unfreeze()
{
  if (!m_paused)
  {
    return;
  }
  m_paused = false;
  m_pausedRace.Reset();
  SetTimeScale(m_timeScale);
  PauseEffects(false);
  NoteChange();
}

void SingletonPauseManager::Resume()
{
  if (!m_paused)
  {
    return;
  }
  HideIfCurrent(ePopup::Pause);
  Unfreeze();
  DebugUtils::Log("Race resumed", CONTEXT);
}

void SingletonPauseManager::Restart()
{
  // Copied before Unfreeze empties m_pausedRace; StartRestartedRace needs it to tell the old
  // level's race from the new one.
  m_restartFrom = m_pausedRace;
  Unfreeze();
  SingletonFlowManager* flow = Singleton<SingletonFlowManager>::TryGet();
  if (flow == nullptr)
  {
    return;
  }
  m_restartPending = true;
  DebugUtils::Log("Race restarted", CONTEXT);
  flow->LoadPlayerLevel(false);
}

void SingletonPauseManager::QuitToStartScreen()
{
  // Time runs again before the load, and a restart still waiting is dropped, so that the new level
  // stops at its start screen.
  Unfreeze();
  m_restartPending = false;
  if (SingletonFlowManager* flow = Singleton<SingletonFlowManager>::TryGet())
  {
    DebugUtils::Log("Race left for the start screen", CONTEXT);
    flow->LoadPlayerLevel(false);
  }
}

void SingletonPauseManager::OpenSettings()
{
  if (SingletonPopupManager* popups = Popups(); popups != nullptr && m_paused)
  {
    popups->Show(ePopup::Store, true);  // the pause screen comes back after them
  }
}

void SingletonPauseManager::AskToQuit()
{
  if (SingletonPopupManager* popups = Popups(); popups != nullptr && OnStartScreen())
  {
    popups->ShowOver(ePopup::QuitQuestion);
    NoteChange();
  }
}

void SingletonPauseManager::QuitGame()
{
  DebugUtils::Log("Quit from the start screen", CONTEXT);
  Platform::Application::Quit();
}

void SingletonPauseManager::StayInGame()
{
  HideIfCurrent(ePopup::QuitQuestion);
  NoteChange();
}

void SingletonPauseManager::HideIfCurrent(ePopup _popup)
{
  SingletonPopupManager* popups = Popups();
  Popup* current = popups != nullptr ? popups->GetCurrentPopup() : nullptr;
  if (current != nullptr && popups->IsShowing(_popup))
  {
    current->Hide();
  }
}

void SingletonPauseManager::NoteChange() { m_changedFrame = Platform::Time::frameCount(); }

void SingletonPauseManager::Update()
{
  // The reference turns empty when the race manager is destroyed, for example by the flow
  // manager's reload after a long absence; without this the next level would begin at time scale
  // 0.
  if (m_paused && !m_pausedRace)
  {
    Unfreeze();  // the frozen level went away (a reload): whatever comes next runs
  }
  if (m_restartPending)
  {
    StartRestartedRace();
  }
  ReadKeys();
}

void SingletonPauseManager::ReadKeys()
{
  if (Platform::Time::frameCount() == m_changedFrame)
  {
    return;  // the press that changed things this frame is used up
  }
  const bool escape = Platform::Input::GetKeyDown(Platform::KeyCode::Escape);
  const bool start = Platform::Input::GetKeyDown(Platform::KeyCode::JoystickStart);
  if (m_paused)
  {
    // With another screen above the pause screen IsUp is false, so the press does not resume the
    // race underneath.
    if ((Platform::Input::backPressed() || start) && IsUp(ePopup::Pause))
    {
      Resume();
    }
    return;
  }
  if ((escape || start) && Pause())
  {
    return;
  }
  if (!Platform::Input::backPressed())
  {
    return;
  }
  // The gamepad's B can close the quit question but not open it: only Escape leads to AskToQuit.
  if (IsUp(ePopup::QuitQuestion))
  {
    StayInGame();
  }
  else if (escape)
  {
    AskToQuit();
  }
}

void SingletonPauseManager::StartRestartedRace()
{
  SingletonGameManager* race = Singleton<SingletonGameManager>::TryGet();
  if (m_restartFrom || race == nullptr)
  {
    return;  // the old level is still there, or the new one is not yet
  }
  // The pending flag stays set until the start screen is fully shown, so Update tries again each
  // frame.
  if (race->GameState() != eGameState::PressPlayToStart || !IsUp(ePopup::PressPlayToStart))
  {
    return;
  }
  m_restartPending = false;
  race->SetStarting();
}

// Only losing the focus acts; when it returns, the race stays paused until the player resumes. If
// OnApplicationPause follows for the same event, its Pause finds m_paused set and changes nothing.
void SingletonPauseManager::OnApplicationFocus(bool _focused)
{
  if (!_focused && Pause())
  {
    DebugUtils::Log("The window lost the focus: race paused", CONTEXT);
  }
}

void SingletonPauseManager::OnApplicationPause(bool _paused)
{
  if (_paused)
  {
    Pause();
  }
}
}  // namespace Morvel
