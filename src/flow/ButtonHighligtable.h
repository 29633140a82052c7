#pragma once
// ButtonHighligtable: a button that can be highlighted (the one a screen points the
// player at), through the bool parameter "highlight" of the animator on its object
// (assets/anim/button_highlight.json: the button breathes while it is set). The value
// may be set before the object first wakes; the start step applies it.

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Animator;
class Button;
}  // namespace Platform

namespace Morvel
{
class ButtonHighligtable : public Platform::Component
{
 public:
  static constexpr const char* HIGHLIGHT_PARAMETER = "highlight";

  void SetHighlight(bool _highlight);
  bool IsHighlighted() const { return m_highlight; }
  // The button on this object, looked up again when it was bound while inactive.
  Platform::Button* Button();

  void Awake() override;
  void Start() override;

 private:
  bool m_highlight = false;
  Platform::Ref<Platform::Button> m_button;
  Platform::Ref<Platform::Animator> m_animator;
};
}  // namespace Morvel
