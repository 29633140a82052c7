#pragma once
// CanvasGroup: fades and gates a whole subtree of the interface. Its alpha multiplies
// the colour alpha of every graphic below; when not interactable no selectable below
// takes input; when it does not block raycasts the pointer passes through its graphics
// to whatever lies behind. Groups nest (alphas multiply, flags combine with "and") until
// a group that ignores its parents. Only groups that are enabled and active count.

#include "platform/runtime/Component.h"

namespace Platform
{
class GameObject;

class CanvasGroup final : public Component
{
 public:
  float alpha() const { return m_alpha; }
  void SetAlpha(float _alpha);
  bool interactable() const { return m_interactable; }
  void SetInteractable(bool _interactable) { m_interactable = _interactable; }
  bool blocksRaycasts() const { return m_blocksRaycasts; }
  void SetBlocksRaycasts(bool _blocks) { m_blocksRaycasts = _blocks; }
  bool ignoreParentGroups() const { return m_ignoreParentGroups; }
  void SetIgnoreParentGroups(bool _ignore) { m_ignoreParentGroups = _ignore; }

  // What the groups at and above _object say about it.
  static float EffectiveAlpha(const GameObject& _object);
  static bool AllowsInteraction(const GameObject& _object);
  static bool AllowsRaycasts(const GameObject& _object);

 private:
  float m_alpha = 1.0F;
  bool m_interactable = true;
  bool m_blocksRaycasts = true;
  bool m_ignoreParentGroups = false;
};
}  // namespace Platform
