#pragma once
// SingletonPauseManager: stops a race where it is and lets it go on. While the race screen
// is up (from the computer cars' arrival to the podium) the back key (Escape) or the
// gamepad's Start, or the window losing the focus or being minimised, freezes the race:
// the time scale goes to 0, so the race clock, the physics, the countdown and the scores
// stand still; the world's sounds hold where they are (the music plays on); and the pause
// screen comes up over the frozen race screen, which stays beneath it. From there: Resume
// (the back key, the gamepad's B or Start do it too), Restart (the level loaded again and
// its race started at once, without the start screen), Settings (above the pause screen,
// which comes back after them) or Quit to the start screen. On the start screen the back
// key asks before the game is left.
//
// The pause and quit screens have no back button of their own: the keys are read here
// only, so that one press never closes a screen and opens it again in the same frame.
// A persistent manager of the boot scene; all it changes is the time scale and the
// effects' pause, and it gives both back whenever the race it froze goes away.

#include <cstdint>

#include "core/Singleton.h"
#include "flow/ePopup.h"

namespace Morvel
{
class SingletonGameManager;

class SingletonPauseManager : public Singleton<SingletonPauseManager>
{
 public:
  bool IsPaused() const { return m_paused; }
  // Whether a race is under way that a pause would freeze: the race screen is the screen
  // in front, the race between its start and its podium, no advert playing.
  bool CanPause() const;
  // The start screen is up and nothing is in front of it.
  bool OnStartScreen() const;

  // Freezes the race and shows the pause screen; false when there is nothing to pause.
  bool Pause();
  // The race goes on from where it stood.
  void Resume();
  // The same level again, its race started without the start screen.
  void Restart();
  void QuitToStartScreen();
  // The settings screen above the pause screen.
  void OpenSettings();
  // The question on the start screen, and its two answers.
  void AskToQuit();
  void QuitGame();
  void StayInGame();

  void Update() override;
  void OnApplicationFocus(bool _focused) override;
  void OnApplicationPause(bool _paused) override;

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  void ReadKeys();
  // Gives back the time scale and the sounds; the screens are left as they are.
  void Unfreeze();
  void StartRestartedRace();
  void HideIfCurrent(ePopup _popup);
  void NoteChange();

  bool m_paused = false;
  float m_timeScale = 1.0F;  // what the race ran at before the pause
  Platform::Ref<SingletonGameManager> m_pausedRace;
  bool m_restartPending = false;
  Platform::Ref<SingletonGameManager> m_restartFrom;
  int64_t m_changedFrame = -1;  // the frame of the last pause, resume or question
};
}  // namespace Morvel
