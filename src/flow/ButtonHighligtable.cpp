/*
 * Drives a highlight flag on the button's animator and hands out the button itself. The wanted
 * state is kept in m_highlight, so a request made before Awake has found the animator is applied
 * by Start.
 */
#include "flow/ButtonHighligtable.h"

#include "core/DebugUtils.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"

namespace Morvel
{
void ButtonHighligtable::Awake()
{
  m_button = GetComponent<Platform::Button>();
  m_animator = GetComponent<Platform::Animator>();
  DebugUtils::VerifyAnimationParameterExists(m_animator.Get(), HIGHLIGHT_PARAMETER,
                                             Platform::AnimatorParameterType::Bool, GetName());
}

void ButtonHighligtable::Start() { SetHighlight(m_highlight); }

void ButtonHighligtable::SetHighlight(bool _highlight)
{
  m_highlight = _highlight;
  if (Platform::Animator* animator = m_animator.Get())
  {
    animator->SetBool(HIGHLIGHT_PARAMETER, _highlight);
  }
}

Platform::Button* ButtonHighligtable::Button()
{
  // Covers a caller that comes before Awake: the lookup is done here and kept. It may still find
  // nothing, so the result can be null and the caller must check it.
  if (!m_button)
  {
    DebugUtils::LogWarning("The Button for the Highlight is null. Probably is bind while not active", GetName());
    m_button = GetComponent<Platform::Button>();
  }
  if (!m_button)
  {
    DebugUtils::LogError("The Button component in " + TypeNames::SimpleNameOfObject(*this) +
                             " is null! Ensure to use it after the Awake or check it",
                         GetName());
  }
  return m_button.Get();
}
}  // namespace Morvel
