#pragma once
// HighlightAnimationController: makes an element of a screen bounce or jiggle to catch
// the eye, through the bool parameter of its effect ("bounce" or "jiggle") on the
// animator of its object (assets/anim/highlight_animation.json). With m_animateFromStart
// the effect starts when the element is switched on, after m_animateFromStartDelay real
// seconds; switching it off lets the next switch-on animate again.

#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Animator;
}  // namespace Platform

namespace Morvel
{
class HighlightAnimationController : public Platform::Component
{
 public:
  enum class eHighlightAnimation : int32_t
  {
    Bounce = 0,
    Jiggle = 1
  };

  eHighlightAnimation m_animationEffect = eHighlightAnimation::Bounce;
  bool m_animateFromStart = false;
  float m_animateFromStartDelay = 0.0F;
  float m_speed = 1.0F;
  bool m_animate = true;

  void SetHighlight(bool _on);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Platform::Animator* GetAnimator();

  Platform::Ref<Platform::Animator> m_animator;
};

// The names are the animator's parameters.
constexpr auto NameTable(HighlightAnimationController::eHighlightAnimation)
{
  using enum HighlightAnimationController::eHighlightAnimation;
  return Platform::EnumNameTable<HighlightAnimationController::eHighlightAnimation>::Of(
      {{Bounce, "bounce"}, {Jiggle, "jiggle"}});
}
inline const char* ToString(HighlightAnimationController::eHighlightAnimation _effect)
{
  return Platform::EnumName(_effect, "bounce");
}
}  // namespace Morvel
