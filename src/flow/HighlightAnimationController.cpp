/*
 * Turns a looping cue on or off through one bool parameter of a sibling animator. Enabling the
 * component leads to SetHighlight(), at once or through a delayed action, and m_animate decides
 * whether that happens at all. The animator is looked up again whenever its ref is empty.
 */
#include "flow/HighlightAnimationController.h"

#include "core/DebugUtils.h"
#include "core/ThreadsHelpers.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"

namespace Morvel
{
Platform::Animator* HighlightAnimationController::GetAnimator()
{
  if (!m_animator)
  {
    DebugUtils::Log("Selecting sibling animator", GetName());
    m_animator = GetComponent<Platform::Animator>();
  }
  return m_animator.Get();
}

void HighlightAnimationController::SetHighlight(bool _on)
{
  if (Platform::Animator* animator = GetAnimator())
  {
    animator->SetBool(ToString(m_animationEffect), _on);
    animator->SetSpeed(m_speed);
  }
  // SetHighlight(false) also closes the gate OnEnable() tests, so the effect stays off until
  // OnDisable() opens it again.
  m_animate = _on;
}

void HighlightAnimationController::OnEnable()
{
  if (!m_animateFromStart || !m_animate)
  {
    return;
  }
  if (m_animateFromStartDelay <= 0.0F)
  {
    SetHighlight(true);
    return;
  }
  // The element may be gone when the time is up: the action asks first.
  Platform::Ref<HighlightAnimationController> self(this);
  ThreadsHelpers::Execute(
      this,
      [self]
      {
        if (HighlightAnimationController* alive = self.Get())
        {
          alive->SetHighlight(true);
        }
      },
      m_animateFromStartDelay, ThreadsHelpers::eActionIfInactive::EXECUTE);
}

void HighlightAnimationController::OnDisable() { m_animate = true; }
}  // namespace Morvel
