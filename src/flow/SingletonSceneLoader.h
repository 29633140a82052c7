#pragma once
// SingletonSceneLoader: the one place that loads and unloads the game's scenes. It names
// every scene by its eScenes identifier, keeps its own record of which scenes are loading
// and loaded, loads the scenes marked LoadAtStart a short real-time delay after it
// starts, and lets a caller wait for a load through a completion callback.
//
// The record follows the engine: a scene is "loading" from AddScene until the engine says
// it was loaded, and "loaded" until the engine says it was unloaded (a single-mode load
// unloads every other scene, and each of them is recorded as unloaded on the way). Where
// the record and the engine disagree (a scene loaded twice, unloaded without having been
// recorded, loaded without having been asked for) the disagreement is reported and the
// record is corrected to the engine's view. Engine scenes that match no entry of the
// table are reported and otherwise ignored.
//
// GetSceneStatus asks the record for Loaded and the engine for the rest: a scene whose
// asynchronous load was asked for but which the engine does not list as loaded yet is
// NotLoaded.
//
// The loads, unloads and the start-up wait are routines on the loader's object, so they
// advance once per frame and stop with it. The table is configured on the boot scene
// (AddSceneData) before the loader wakes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "core/Singleton.h"
#include "data/eScenes.h"
#include "flow/SceneSelector.h"
#include "platform/runtime/AsyncOperation.h"
#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/SceneManager.h"

namespace Morvel
{
class SingletonSceneLoader : public Singleton<SingletonSceneLoader>
{
 public:
  enum class eSceneStatus : int32_t
  {
    ERROR = 0,
    NotLoaded = 1,
    Loading = 2,
    Loaded = 3
  };

  // One entry of the scene table. Shared between the configured list and the table by
  // identifier, so both see the same Loaded flag and unloading signal.
  struct SceneData
  {
    SceneSelector Scene;
    eScenes SceneID = eScenes::NONE;
    bool LoadAtStart = false;  // load additively at start-up
    bool Loaded = false;       // kept up to date by the loader
    // Raised with SceneID just before the scene's unload is started.
    Signal<eScenes> OnSignalSceneUnloading;
  };

  // Called with the scene and the engine's operation once an asynchronous load (or an
  // unload) has finished.
  using SceneCallback = std::function<void(eScenes, Platform::AsyncOperation&)>;

  static constexpr float DEFAULT_INITIAL_LOAD_DELAY = 0.2F;

  // Configuration, set on the boot scene before the loader wakes.
  bool m_bootstrapPendingUnload = false;                  // unload the boot scene once start-up loading is over
  float m_initialLoadDelay = DEFAULT_INITIAL_LOAD_DELAY;  // real seconds
  SceneData& AddSceneData(eScenes _scene, std::string _sceneName, bool _loadAtStart = false);
  const std::vector<std::shared_ptr<SceneData>>& ScenesData() const { return m_scenesData; }

  Instantiation GetDefaultInstantiationType() const override { return Instantiation::Persistent; }

  // Asks for a load. NotLoaded for a scene that is not in the table; Loading otherwise.
  // A scene that is already loading is reported and not loaded a second time. The
  // callback is called for asynchronous loads only, once the scene is loaded (and, with
  // _setActive, the active scene).
  eSceneStatus AddScene(eScenes _scene, Platform::LoadSceneMode _mode, bool _async, SceneCallback _callback = {},
                        bool _setActive = false);
  // Asks for an asynchronous unload; false when the scene is neither loaded nor loading.
  bool UnloadScene(eScenes _scene, SceneCallback _callback = {});
  // Unloads the scene, then loads it again, keeping whether it was the active scene.
  eSceneStatus ReloadScene(eScenes _scene, Platform::LoadSceneMode _mode, bool _async, SceneCallback _callback = {});

  eSceneStatus GetSceneStatus(eScenes _scene) const;
  bool IsSceneLoadedOrLoading(eScenes _scene) const;
  // The selector of a scene of the table; none (reported) for any other.
  const SceneSelector* GetScene(eScenes _scene) const;

  // The listener hears the next unloading of that scene only.
  void RegisterForSceneUnloadingSignal(eScenes _scene, const SignalDelegate<eScenes>& _listener);
  void UnRegisterForSceneUnloadingSignal(eScenes _scene, const SignalDelegate<eScenes>& _listener);

  // Raised when the loader records a scene as loaded or unloaded.
  Signal<eScenes> SignalSceneLoaded;
  Signal<eScenes> SignalSceneUnloaded;

  bool InitialLoadingDelayComplete() const { return m_initialLoadingDelayComplete; }
  const std::set<eScenes>& LoadingScenes() const { return m_loadingScenes; }
  const std::set<eScenes>& ScenesLoaded() const { return m_scenesLoaded; }

  void QuitGame();

  void OnDestroy() override;

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  SceneData* Find(eScenes _scene) const;
  // The scene's engine name, or "" when it is not in the table.
  std::string NameOf(eScenes _scene) const;
  eScenes FindSceneIDByName(const std::string& _name) const;
  static bool EngineListsAsLoaded(const std::string& _name);
  void FillPreExistingScenes();
  void OnSceneManagerSceneLoaded(Platform::Scene& _scene, Platform::LoadSceneMode _mode);
  void OnSceneManagerSceneUnloaded(const Platform::Scene& _scene);
  void SetSceneLoaded(eScenes _scene);
  void CheckBootstrapPendingUnload();

  Platform::Routine InitialLoad(float _delay);
  Platform::Routine LoadRoutine(eScenes _scene, Platform::LoadSceneMode _mode, SceneCallback _callback,
                                bool _setActive);
  Platform::Routine UnloadRoutine(eScenes _scene, SceneCallback _callback);
  Platform::Routine ActivateWhenLoaded(std::string _name);

  std::vector<std::shared_ptr<SceneData>> m_scenesData;
  std::map<eScenes, std::shared_ptr<SceneData>> m_scenes;
  bool m_initialLoadingDelayComplete = false;
  std::set<eScenes> m_loadingScenes;
  std::set<eScenes> m_scenesLoaded;
  int m_loadedListener = 0;
  int m_unloadedListener = 0;
};

constexpr auto NameTable(SingletonSceneLoader::eSceneStatus)
{
  using enum SingletonSceneLoader::eSceneStatus;
  return Platform::EnumNameTable<SingletonSceneLoader::eSceneStatus>::Of(
      {{ERROR, "ERROR"}, {NotLoaded, "NotLoaded"}, {Loading, "Loading"}, {Loaded, "Loaded"}});
}
inline const char* ToString(SingletonSceneLoader::eSceneStatus _status)
{
  return Platform::EnumName(_status, "Unknown");
}
}  // namespace Morvel
