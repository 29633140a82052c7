/*
 * Looks the stored name up in the current engine's scene list; without an engine there is none.
 */
#include "flow/SceneSelector.h"

#include "platform/runtime/Engine.h"

namespace Morvel
{
Platform::Scene* SceneSelector::Scene() const
{
  Platform::Engine* engine = Platform::Engine::TryCurrent();
  return engine != nullptr ? engine->Scenes().GetSceneByName(m_sceneName) : nullptr;
}
}  // namespace Morvel
