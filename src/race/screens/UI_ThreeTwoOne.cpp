/*
 * Drives the countdown clip through one animator flag and starts the game when the clip reports
 * its end. That report arrives as a message, which ReceiveMessage passes to ANIM_OnComplete.
 */
#include "race/screens/UI_ThreeTwoOne.h"

#include "core/DebugUtils.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"
#include "race/SingletonGameManager.h"

namespace Morvel
{
void UI_ThreeTwoOne::OnEnable()
{
  // Only a fallback: an animator assigned before the object wakes is kept.
  if (!m_animator)
  {
    m_animator = GetComponent<Platform::Animator>();
  }
  DebugUtils::VerifyAnimationParameterExists(m_animator.Get(), m_anim_param_bool_run,
                                             Platform::AnimatorParameterType::Bool, GetName());
}

void UI_ThreeTwoOne::OnDisable() { StopThreeTwoOne(); }

void UI_ThreeTwoOne::StartThreeTwoOne()
{
  if (Platform::Animator* animator = m_animator.Get())
  {
    animator->SetBool(m_anim_param_bool_run, true);
  }
}

void UI_ThreeTwoOne::StopThreeTwoOne()
{
  if (Platform::Animator* animator = m_animator.Get())
  {
    animator->SetBool(m_anim_param_bool_run, false);
  }
}

void UI_ThreeTwoOne::ANIM_OnComplete()
{
  // The flag is lowered first, so the countdown is ready to run again.
  StopThreeTwoOne();
  if (SingletonGameManager* race = SingletonGameManager::Get(false))
  {
    race->StartGame();
  }
}

// Returns true only for the two end events it handles.
bool UI_ThreeTwoOne::ReceiveMessage(std::string_view _message)
{
  // The countdown clip names its end event after what it marks.
  if (_message == "ANIM_OnCountdownComplete" || _message == "ANIM_OnComplete")
  {
    ANIM_OnComplete();
    return true;
  }
  return false;
}
}  // namespace Morvel
