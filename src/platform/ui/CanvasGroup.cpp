/*
 * Combines the canvas groups on an object and its ancestors into one answer for alpha, interaction
 * or raycasts. Each query walks the parents afresh through ForEachGroup with its own visitor, so
 * nothing is cached, and an object under no active group gets alpha 1 and is allowed both.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
namespace
{
// Calls _visit for each counting group from _object upwards; stops when _visit says so
// or after a group that ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject& _object, Visit _visit)
{
  for (const Transform* current = &_object.transform(); current != nullptr; current = current->parent())
  {
    for (CanvasGroup* group : current->gameObject().GetComponents<CanvasGroup>())
    {
      if (!group->IsActiveAndEnabled())
      {
        continue;
      }
      // The group is visited before its ignore flag is read, so it still counts itself and cuts
      // off only what follows.
      if (!_visit(*group) || group->ignoreParentGroups())
      {
        return;
      }
    }
  }
}
}  // namespace

void CanvasGroup::SetAlpha(float _alpha) { m_alpha = std::clamp(_alpha, 0.0F, 1.0F); }

float CanvasGroup::EffectiveAlpha(const GameObject& _object)
{
  float alpha = 1.0F;
  ForEachGroup(_object,
               [&alpha](const CanvasGroup& _group)
               {
                 // Alphas multiply: 0.5 inside 0.5 gives 0.25.
                 alpha *= _group.alpha();
                 return true;
               });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& _object)
{
  bool allowed = true;
  ForEachGroup(_object,
               [&allowed](const CanvasGroup& _group)
               {
                 // Returning the answer ends the walk at the first refusal, so a later group
                 // cannot overturn it.
                 allowed = _group.interactable();
                 return allowed;
               });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& _object)
{
  bool allowed = true;
  ForEachGroup(_object,
               [&allowed](const CanvasGroup& _group)
               {
                 allowed = _group.blocksRaycasts();
                 return allowed;
               });
  return allowed;
}
}  // namespace Platform
