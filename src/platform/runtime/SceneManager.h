#pragma once
// SceneManager: the registry of scenes (each a name and a builder that makes its
// objects) and the list of loaded ones. Loads replace everything (Single: every loaded
// scene goes, surviving objects stay in the persistent scene) or add beside (Additive);
// they happen at once or over several frames. A load asked for during a frame is carried
// out at the frame's end, so no scene disappears under the components being updated.
//
// Notifications: scene loaded (after all its components woke, before any starts), scene
// unloaded (after its objects were destroyed), active scene changed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/AsyncOperation.h"
#include "platform/runtime/EnumNameTable.h"

namespace Platform
{
class Scene;
class GameObject;

enum class LoadSceneMode
{
  Single,
  Additive
};

constexpr auto NameTable(LoadSceneMode)
{
  using enum LoadSceneMode;
  return EnumNameTable<LoadSceneMode>::Of({{Single, "Single"}, {Additive, "Additive"}});
}
inline const char* ToString(LoadSceneMode _mode) { return EnumName(_mode, "Additive"); }

class SceneManager
{
 public:
  using Builder = std::function<void(Scene&)>;
  using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;
  using UnloadedListener = std::function<void(const Scene&)>;
  using ActiveChangedListener = std::function<void(Scene* _previous, Scene& _current)>;

  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // Build index = registration order. Registering a name again replaces its builder.
  void RegisterScene(std::string _name, Builder _builder);
  bool IsRegistered(std::string_view _name) const;
  std::vector<std::string> RegisteredScenes() const;

  // False (with an error) for a scene that is not registered.
  bool LoadScene(std::string_view _name, LoadSceneMode _mode = LoadSceneMode::Single);
  // None (with an error) for a scene that is not registered.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view _name, LoadSceneMode _mode = LoadSceneMode::Single);
  // None when no such scene is loaded, or when it is the last loaded scene.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view _name);

  // An empty loaded scene made on the spot (tools, tests, generated content).
  Scene& CreateScene(std::string _name);

  // The scene list: loaded scenes and those being loaded, in the order they were added.
  int sceneCount() const { return static_cast<int>(m_scenes.size()); }
  Scene* GetSceneAt(int _index) const;
  Scene* GetSceneByName(std::string_view _name) const;
  Scene* GetActiveScene() const { return m_active; }
  bool SetActiveScene(Scene* _scene);
  Scene& PersistentScene() const { return *m_persistent; }

  // Moves the object's whole tree to the persistent scene.
  void MarkPersistent(GameObject& _object);

  // Frames an asynchronous load takes before its scene is in place (at least 1).
  void SetAsyncLoadFrames(int _frames);

  int AddSceneLoadedListener(LoadedListener _listener);
  int AddSceneUnloadedListener(UnloadedListener _listener);
  int AddActiveSceneChangedListener(ActiveChangedListener _listener);
  void RemoveListener(int _id);

  // The frame-end bookkeeping: queued loads, asynchronous progress, unloads.
  void ProcessFrameEnd();
  // Removes every scene, the persistent one last (engine shutdown).
  void UnloadEverything();

 private:
  struct Registration;
  struct PendingLoad;
  struct PendingUnload;

  const Registration* FindRegistration(std::string_view _name) const;
  void LoadNow(const Registration& _registration, LoadSceneMode _mode, Scene* _placeholder);
  void UnloadNow(Scene& _scene);
  void UnloadAllExcept(const Scene* _keep);
  void NotifyLoaded(Scene& _scene, LoadSceneMode _mode);
  void NotifyUnloaded(const Scene& _scene);
  void ChangeActive(Scene* _scene);

  std::vector<Registration> m_registrations;
  std::vector<std::unique_ptr<Scene>> m_scenes;
  std::unique_ptr<Scene> m_persistent;
  Scene* m_active = nullptr;
  std::vector<PendingLoad> m_pendingLoads;
  std::vector<PendingUnload> m_pendingUnloads;
  int m_asyncLoadFrames = 3;
  int m_nextHandle = 1;
  int m_nextListenerID = 1;
  std::vector<std::pair<int, LoadedListener>> m_loadedListeners;
  std::vector<std::pair<int, UnloadedListener>> m_unloadedListeners;
  std::vector<std::pair<int, ActiveChangedListener>> m_activeListeners;
};
}  // namespace Platform
