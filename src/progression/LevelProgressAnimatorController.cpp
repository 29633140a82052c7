/*
 * Translates between the level-end flow and the progress bar's animator. SetupAnimation parks the
 * bar by writing equal start and end parameters, and Animate then releases it with a new end.
 * Messages come back by name through ReceiveMessageWithArgument, which hands them to the methods
 * that raise the signals.
 */
#include "progression/LevelProgressAnimatorController.h"

#include "core/DebugUtils.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"

namespace Morvel
{
void LevelProgressAnimatorController::Awake() { DebugUtils::VerifyNotNull(m_progressBarAnimator.Get(), this); }

void LevelProgressAnimatorController::SetupAnimation(int _start)
{
  // Dismissed before it animated (continue pressed during the rating prompt): set up again.
  DebugUtils::Assert(!m_isSetup, "Progress animation already setup", this);
  m_isSetup = true;
  m_start = _start;
  m_end = _start;
  if (Platform::Animator* animator = m_progressBarAnimator.Get())
  {
    animator->SetBool("setup", true);
    animator->SetInteger("start", _start);
    animator->SetInteger("end", _start);
  }
}

bool LevelProgressAnimatorController::Animate(int _end)
{
  DebugUtils::Assert(m_isSetup, "Progress animation not setup", this);
  m_end = _end;
  // Without a setup the bar is parked on _end itself, so start equals end and the result is false.
  if (!m_isSetup)
  {
    SetupAnimation(_end);  // nothing moves
  }
  if (Platform::Animator* animator = m_progressBarAnimator.Get())
  {
    animator->SetBool("setup", false);
    animator->SetInteger("end", _end);
  }
  // Cleared so the next SetupAnimation meets its assertion. m_end stays, because the completion
  // message is compared with it later.
  m_isSetup = false;
  return m_start < m_end;
}

bool LevelProgressAnimatorController::ReceiveMessageWithArgument(std::string_view _message,
                                                                 const Platform::MessageArgument& _argument)
{
  // Gives null when the argument holds no int; the box number then falls back to 0.
  const int* box = std::get_if<int>(&_argument);
  if (_message == "ANIM_OnLevelUnlocked")
  {
    ANIM_OnLevelUnlocked(box != nullptr ? *box : 0);
    return true;
  }
  if (_message == "ANIM_OnAnimationComplete")
  {
    ANIM_OnAnimationComplete(box != nullptr ? *box : 0);
    return true;
  }
  return false;
}
}  // namespace Morvel
