#pragma once
// LevelProgressAnimatorController: drives the level-end screen's progress bar through
// its animator (assets/anim/progress_bar.json): set up on a box, then animated to
// another. The bar's clips tell when a box is unlocked and when the run is over; both
// are passed on as signals, made with the component.

#include "core/Signal.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Animator;
}  // namespace Platform

namespace Morvel
{
class LevelProgressAnimatorController : public Platform::Component
{
 public:
  Platform::Ref<Platform::Animator> m_progressBarAnimator;

  Signal<int> OnSignalAnimationLevelUnlocked;  // the box unlocked
  Signal<bool> OnSignalAnimationComplete;      // whether it stopped on the last box

  // Shows the bar on box _start, nothing moving.
  void SetupAnimation(int _start);
  // Moves the bar from the set-up box to _end; true when it moves at all.
  bool Animate(int _end);
  bool IsSetup() const { return m_isSetup; }
  int Start() const { return m_start; }
  int End() const { return m_end; }

  void ANIM_OnLevelUnlocked(int _boxNum) { OnSignalAnimationLevelUnlocked.Invoke(_boxNum); }
  void ANIM_OnAnimationComplete(int _boxNum) { OnSignalAnimationComplete.Invoke(_boxNum == m_end); }

  void Awake() override;
  bool ReceiveMessageWithArgument(std::string_view _message, const Platform::MessageArgument& _argument) override;

 private:
  bool m_isSetup = false;
  int m_start = 0;
  int m_end = 0;
};
}  // namespace Morvel
