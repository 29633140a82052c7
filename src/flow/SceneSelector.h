#pragma once
// SceneSelector: names one engine scene of the scene table. The loader and the flow
// speak of scenes by their eScenes identifier; the selector is where the identifier
// meets the engine's name for the scene ("Level01"). Wherever a string is expected it
// converts to that name.

#include <string>
#include <utility>

namespace Platform
{
class Scene;
}  // namespace Platform

namespace Morvel
{
class SceneSelector
{
 public:
  SceneSelector() = default;
  explicit SceneSelector(std::string _sceneName) : m_sceneName(std::move(_sceneName)) {}

  const std::string& SceneName() const { return m_sceneName; }
  operator const std::string&() const { return m_sceneName; }  // NOLINT(google-explicit-constructor)

  // The engine scene of that name in the current engine's scene list (a scene being
  // loaded is listed too, not yet loaded), or none.
  Platform::Scene* Scene() const;

 private:
  std::string m_sceneName;
};
}  // namespace Morvel
