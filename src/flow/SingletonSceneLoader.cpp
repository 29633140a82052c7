/*
 * Loads and unloads the game's scenes and keeps a record of which are loading and which are
 * loaded. Entries must be added before OnAwake, which builds the table that lookups use. AddScene
 * marks a scene as loading and asks the engine for it; the engine's loaded event then leads to
 * SetSceneLoaded, which marks it as loaded and raises SignalSceneLoaded. Unloading goes through
 * UnloadRoutine and ends in the engine's unloaded event. The two sets thus follow the engine's
 * events, while the routines take care of waiting, activation and callbacks.
 */
#include "flow/SingletonSceneLoader.h"

#include <fmt/format.h>

#include "core/DebugUtils.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"

namespace Morvel
{
namespace
{
// Needs a running engine. OnDestroy goes through TryCurrent instead, because the engine may be
// gone by then.
Platform::SceneManager& Scenes() { return Platform::Engine::Current().Scenes(); }

std::string NotRegistered(eScenes _scene) { return "Scene '" + SceneName(_scene) + "' not registered!"; }

// The first loaded scene of that name in the engine's list.
Platform::Scene* LoadedSceneNamed(const std::string& _name)
{
  // A scene can be in the engine's list before it has finished loading, so the name alone is not
  // enough and isLoaded is tested too.
  Platform::SceneManager& scenes = Scenes();
  for (int index = 0; index < scenes.sceneCount(); ++index)
  {
    Platform::Scene* scene = scenes.GetSceneAt(index);
    if (scene->isLoaded() && scene->name() == _name)
    {
      return scene;
    }
  }
  return nullptr;
}

bool IsActiveScene(const std::string& _name)
{
  const Platform::Scene* active = Scenes().GetActiveScene();
  return active != nullptr && active->name() == _name;
}
}  // namespace

SingletonSceneLoader::SceneData& SingletonSceneLoader::AddSceneData(eScenes _scene, std::string _sceneName,
                                                                    bool _loadAtStart)
{
  auto data = std::make_shared<SceneData>();
  data->Scene = SceneSelector(std::move(_sceneName));
  data->SceneID = _scene;
  data->LoadAtStart = _loadAtStart;
  m_scenesData.push_back(data);
  // The entry lives on the heap behind a shared pointer, so this reference stays good when
  // m_scenesData grows.
  return *data;
}

void SingletonSceneLoader::OnAwake()
{
  // Built from scratch out of m_scenesData. The table shares the entries with that list, so a
  // Loaded flag changed through one is seen through the other.
  m_scenes.clear();
  for (const std::shared_ptr<SceneData>& data : m_scenesData)
  {
    if (m_scenes.contains(data->SceneID))
    {
      // The first entry of an identifier is the one the loader keeps.
      DebugUtils::LogError("Scene '" + SceneName(data->SceneID) + "' already added", this);
      continue;
    }
    m_scenes.emplace(data->SceneID, data);
  }
}

void SingletonSceneLoader::OnStart()
{
  // Scenes that are already there are recorded first, since the listeners added below hear of
  // later loads and unloads.
  FillPreExistingScenes();
  m_loadedListener = Scenes().AddSceneLoadedListener([this](Platform::Scene& _scene, Platform::LoadSceneMode _mode)
                                                     { OnSceneManagerSceneLoaded(_scene, _mode); });
  m_unloadedListener =
      Scenes().AddSceneUnloadedListener([this](const Platform::Scene& _scene) { OnSceneManagerSceneUnloaded(_scene); });
  // Holds back the unloading of the bootstrap scene until InitialLoad has waited out its delay.
  m_initialLoadingDelayComplete = false;
  StartCoroutine(InitialLoad(m_initialLoadDelay));
}

void SingletonSceneLoader::OnDestroy()
{
  // Both listeners captured this object, so they must be removed before it goes; otherwise a later
  // scene event would call into a destroyed loader.
  if (Platform::Engine* engine = Platform::Engine::TryCurrent())
  {
    engine->Scenes().RemoveListener(m_loadedListener);
    engine->Scenes().RemoveListener(m_unloadedListener);
  }
  m_loadedListener = 0;
  m_unloadedListener = 0;
}

SingletonSceneLoader::SceneData* SingletonSceneLoader::Find(eScenes _scene) const
{
  const auto found = m_scenes.find(_scene);
  return found != m_scenes.end() ? found->second.get() : nullptr;
}

std::string SingletonSceneLoader::NameOf(eScenes _scene) const
{
  const SceneData* data = Find(_scene);
  return data != nullptr ? data->Scene.SceneName() : std::string();
}

eScenes SingletonSceneLoader::FindSceneIDByName(const std::string& _name) const
{
  // Searches the table by scene name. If two identifiers share a name, the one the map yields
  // first is returned; an unknown name gives NONE and a warning.
  for (const auto& [id, data] : m_scenes)
  {
    if (data->Scene.SceneName() == _name)
    {
      return id;
    }
  }
  DebugUtils::LogWarning("Scene '" + _name + "' not recognised", this);
  return eScenes::NONE;
}

bool SingletonSceneLoader::EngineListsAsLoaded(const std::string& _name) { return LoadedSceneNamed(_name) != nullptr; }

void SingletonSceneLoader::FillPreExistingScenes()
{
  DebugUtils::Log("FillPreExistingScenes", this);
  Platform::SceneManager& scenes = Scenes();
  for (int index = 0; index < scenes.sceneCount(); ++index)
  {
    const Platform::Scene* scene = scenes.GetSceneAt(index);
    if (!scene->isLoaded())
    {
      DebugUtils::Log(scene->name() + " - Not Loaded", this);
      continue;
    }
    DebugUtils::Log(scene->name() + " - Loaded", this);
    const eScenes id = FindSceneIDByName(scene->name());
    if (id != eScenes::NONE)
    {
      // Marked as loading first, because SetSceneLoaded warns about a scene that was not loading.
      m_loadingScenes.insert(id);
      SetSceneLoaded(id);
    }
  }
}

Platform::Routine SingletonSceneLoader::InitialLoad(float _delay)
{
  co_await Platform::WaitForSecondsRealtime(_delay);
  // No suspension lies between this and the loop below. With two start scenes, both are marked as
  // loading in one go; when the first is loaded the set still holds the second, so
  // CheckBootstrapPendingUnload waits for both.
  m_initialLoadingDelayComplete = true;
  // A copy: a load started here may be recorded (and change the table's flags) at once.
  const std::vector<std::shared_ptr<SceneData>> table = m_scenesData;
  for (const std::shared_ptr<SceneData>& data : table)
  {
    // A scene that is already there (the game was started from it) is not loaded twice.
    if (data->LoadAtStart && !m_loadingScenes.contains(data->SceneID) && !m_scenesLoaded.contains(data->SceneID))
    {
      // Loaded by identifier, so for a duplicate entry it is the first one's scene name that is
      // used. If both entries ask to be loaded at start, the second is skipped because the first
      // has already marked the identifier.
      AddScene(data->SceneID, Platform::LoadSceneMode::Additive, true, {}, false);
    }
  }
}

SingletonSceneLoader::eSceneStatus SingletonSceneLoader::AddScene(eScenes _scene, Platform::LoadSceneMode _mode,
                                                                  bool _async, SceneCallback _callback, bool _setActive)
{
  const std::string id = SceneName(_scene);
  DebugUtils::Log("Adding Scene: " + id, this);
  const SceneData* data = Find(_scene);
  const bool alreadyLoading = m_loadingScenes.contains(_scene);
  // An unknown scene and a load already under way are both logged before either one returns.
  // Unknown takes precedence in the result: it gives NotLoaded.
  if (data == nullptr)
  {
    DebugUtils::LogError(NotRegistered(_scene), this);
  }
  if (alreadyLoading)
  {
    DebugUtils::LogError("The scene '" + id + "' is already loading", this);
  }
  if (data == nullptr)
  {
    return eSceneStatus::NotLoaded;
  }
  if (alreadyLoading)
  {
    DebugUtils::LogError(fmt::format("Already Loading [{0}]", data->Scene.SceneName()), this);
    // One load per scene at a time: a second one would build the scene twice.
    return eSceneStatus::Loading;
  }
  // Marked before the engine is asked, because the scene may be recorded as loaded at once and
  // SetSceneLoaded expects to find it here. It also makes a second AddScene in the meantime return
  // early.
  m_loadingScenes.insert(_scene);
  if (_async)
  {
    StartCoroutine(LoadRoutine(_scene, _mode, std::move(_callback), _setActive));
    return eSceneStatus::Loading;
  }
  const std::string name = data->Scene.SceneName();
  if (!Scenes().LoadScene(name, _mode))
  {
    m_loadingScenes.erase(_scene);  // the engine refused it (reported): nothing is loading
    return eSceneStatus::NotLoaded;
  }
  // The active scene can be set once the engine lists the scene as loaded, so this is left to a
  // routine that waits for it.
  if (_setActive)
  {
    // Asked for during a frame, the engine builds the scene at the frame's end.
    StartCoroutine(ActivateWhenLoaded(name));
  }
  return eSceneStatus::Loading;
}

// Parameters are taken by value because the routine is suspended and runs on after AddScene has
// returned; a reference to a caller's local would dangle.
Platform::Routine SingletonSceneLoader::LoadRoutine(eScenes _scene, Platform::LoadSceneMode _mode,
                                                    SceneCallback _callback, bool _setActive)
{
  const std::string id = SceneName(_scene);
  if (Find(_scene) == nullptr)
  {
    DebugUtils::LogError(NotRegistered(_scene), this);
  }
  co_await Platform::NextFrame{};
  const std::string name = NameOf(_scene);
  std::shared_ptr<Platform::AsyncOperation> operation = Scenes().LoadSceneAsync(name, _mode);
  if (!operation)
  {
    DebugUtils::LogError(fmt::format("AsyncLoad Scene {0} [{1}] could not be started", id, name), this);
    // No loaded event will come for this scene, so the mark is removed here. Left in place, it
    // would make later calls to AddScene return early and keep m_loadingScenes from becoming
    // empty. The callback is not called.
    m_loadingScenes.erase(_scene);
    co_return;
  }
  while (!operation->isDone())
  {
    DebugUtils::Log(fmt::format("AsyncLoad Scene {0} [{1}] Progress: {2}", id, name, operation->progress()), this);
    co_await Platform::NextFrame{};
  }
  // On success the routine does not touch m_loadingScenes: moving the scene to m_scenesLoaded is
  // the work of SetSceneLoaded, called from the engine's event.
  DebugUtils::Log(fmt::format("AsyncLoad Scene {0} [{1}] Complete: {2}", id, name, operation->progress()), this);
  // A finished operation and a scene listed as loaded are checked separately, because
  // SetActiveScene below is given the result of LoadedSceneNamed, which is null until the scene is
  // listed.
  while (!EngineListsAsLoaded(name))
  {
    co_await Platform::NextFrame{};
  }
  if (_setActive)
  {
    Scenes().SetActiveScene(LoadedSceneNamed(name));
    // Waits for the change to take effect, so that the callback runs with the scene already
    // active.
    while (!IsActiveScene(name))
    {
      co_await Platform::NextFrame{};
    }
  }
  if (_callback)
  {
    _callback(_scene, *operation);
  }
}

// The name is held by value for the whole wait, as the string in AddScene is gone once that call
// returns.
Platform::Routine SingletonSceneLoader::ActivateWhenLoaded(std::string _name)
{
  while (!EngineListsAsLoaded(_name))
  {
    co_await Platform::NextFrame{};
  }
  Scenes().SetActiveScene(LoadedSceneNamed(_name));
}

void SingletonSceneLoader::OnSceneManagerSceneLoaded(Platform::Scene& _scene, Platform::LoadSceneMode _mode)
{
  const std::string mode = Platform::ToString(_mode);
  DebugUtils::Log("OnSceneManagerSceneLoaded '" + _scene.name() + "', mode [" + mode + "]", this);
  const eScenes id = FindSceneIDByName(_scene.name());
  if (id == eScenes::NONE)
  {
    DebugUtils::LogError(
        "The scene '" + _scene.name() + "' has been loaded with mode [" + mode + "], but it is not recognised!", this);
    return;
  }
  // Loads that did not start in AddScene arrive here as well; they are recorded the same way, with
  // a warning that the scene was not loading.
  SetSceneLoaded(id);
}

void SingletonSceneLoader::SetSceneLoaded(eScenes _scene)
{
  const std::string id = SceneName(_scene);
  DebugUtils::Log("Setting scene [" + id + "] as loaded", this);
  SceneData* data = Find(_scene);
  // The checks below log but do not stop the call: the engine has the scene, so the record must
  // say so. Inserting an identifier twice leaves the set unchanged.
  if (data == nullptr)
  {
    DebugUtils::LogError(NotRegistered(_scene), this);
  }
  if (!m_loadingScenes.contains(_scene))
  {
    DebugUtils::LogWarning("The scene '" + id + "' was not loading", this);
  }
  if (m_scenesLoaded.contains(_scene))
  {
    DebugUtils::LogError("The scene '" + id + "' was already recorded as loaded", this);
  }
  m_scenesLoaded.insert(_scene);
  m_loadingScenes.erase(_scene);
  if (data != nullptr)
  {
    data->Loaded = true;
  }
  // Raised after both sets and the flag are up to date, so a listener that asks GetSceneStatus
  // gets Loaded. The bootstrap check comes last: a load that a listener starts here is already
  // marked and puts off the unload.
  SignalSceneLoaded.Invoke(_scene);
  CheckBootstrapPendingUnload();
}

void SingletonSceneLoader::CheckBootstrapPendingUnload()
{
  // Three conditions must meet: the unload is wanted, the initial delay is over and nothing is
  // loading. The flag is cleared first, so the request is made once.
  if (m_bootstrapPendingUnload && m_initialLoadingDelayComplete && m_loadingScenes.empty())
  {
    m_bootstrapPendingUnload = false;
    UnloadScene(eScenes::Bootstrap);
  }
}

bool SingletonSceneLoader::UnloadScene(eScenes _scene, SceneCallback _callback)
{
  const std::string id = SceneName(_scene);
  if (Find(_scene) == nullptr)
  {
    DebugUtils::LogError(NotRegistered(_scene), this);
  }
  const bool loaded = m_scenesLoaded.contains(_scene);
  if (!loaded)
  {
    DebugUtils::LogError("The scene '" + id + "' is not loaded, so it can't be unloaded!", this);
  }
  // A scene that is neither loaded nor loading is refused. One that is still loading is let
  // through despite the error logged above.
  if (!loaded && !m_loadingScenes.contains(_scene))
  {
    return false;
  }
  StartCoroutine(UnloadRoutine(_scene, std::move(_callback)));
  // True means the routine was started, not that the scene is gone; the callback or
  // SignalSceneUnloaded tells that.
  return true;
}

Platform::Routine SingletonSceneLoader::UnloadRoutine(eScenes _scene, SceneCallback _callback)
{
  const std::string id = SceneName(_scene);
  SceneData* data = Find(_scene);
  if (data == nullptr)
  {
    DebugUtils::LogError(NotRegistered(_scene), this);
  }
  co_await Platform::NextFrame{};
  if (data != nullptr)
  {
    // Raised before the engine is asked to unload, so listeners can still reach the scene's
    // objects. It is raised even if the request below then fails.
    data->OnSignalSceneUnloading.Invoke(_scene);
  }
  const std::string name = NameOf(_scene);
  std::shared_ptr<Platform::AsyncOperation> operation = Scenes().UnloadSceneAsync(name);
  if (!operation)
  {
    DebugUtils::LogError(fmt::format("AsyncUnload Scene {0} [{1}] could not be started", id, name), this);
    // Ends without calling the callback; the scene stays recorded as it was, since no unloaded
    // event follows.
    co_return;
  }
  while (!operation->isDone())
  {
    DebugUtils::Log(fmt::format("AsyncUnload Scene {0} [{1}] Progress: {2}", id, name, operation->progress()), this);
    co_await Platform::NextFrame{};
  }
  DebugUtils::Log(fmt::format("AsyncUnload Scene {0} [{1}] Complete: {2}", id, name, operation->progress()), this);
  if (_callback)
  {
    _callback(_scene, *operation);
  }
}

void SingletonSceneLoader::OnSceneManagerSceneUnloaded(const Platform::Scene& _scene)
{
  DebugUtils::Log("OnSceneManagerSceneUnloaded '" + _scene.name() + "'", this);
  const eScenes id = FindSceneIDByName(_scene.name());
  if (id == eScenes::NONE)
  {
    DebugUtils::LogError("The scene '" + _scene.name() + "' has been unloaded, but it is not recognised!", this);
    return;
  }
  const bool recorded = m_scenesLoaded.contains(id);
  if (!recorded)
  {
    DebugUtils::LogError("The scene '" + _scene.name() + "' has been unloaded, but it was not registered as loaded",
                         this);
  }
  const std::string name = SceneName(id);
  DebugUtils::Log("Setting scene [" + name + "] as unloaded", this);
  SceneData* data = Find(id);
  if (data == nullptr)
  {
    DebugUtils::LogError(NotRegistered(id), this);
  }
  if (!recorded)
  {
    DebugUtils::LogError("The scene '" + name + "' has been unloaded, but it was not recorded as loaded", this);
  }
  // Removed from both sets, because UnloadScene also accepts a scene that is still marked as
  // loading. The signal below is raised after this, so its listeners see the record without the
  // scene.
  m_scenesLoaded.erase(id);
  m_loadingScenes.erase(id);
  if (data != nullptr)
  {
    data->Loaded = false;
  }
  SignalSceneUnloaded.Invoke(id);
}

SingletonSceneLoader::eSceneStatus SingletonSceneLoader::GetSceneStatus(eScenes _scene) const
{
  const SceneData* data = Find(_scene);
  if (data == nullptr)
  {
    DebugUtils::LogError(NotRegistered(_scene), this);
    return eSceneStatus::ERROR;
  }
  // The loader's own record is asked first and the engine's list only when the record has no such
  // scene. An unregistered scene has already been answered with ERROR.
  if (m_scenesLoaded.contains(_scene))
  {
    return eSceneStatus::Loaded;
  }
  // The engine has it and the record does not yet.
  return EngineListsAsLoaded(data->Scene.SceneName()) ? eSceneStatus::Loading : eSceneStatus::NotLoaded;
}

bool SingletonSceneLoader::IsSceneLoadedOrLoading(eScenes _scene) const
{
  const eSceneStatus status = GetSceneStatus(_scene);
  // ERROR counts as no, so an unregistered scene gives false, after the error that GetSceneStatus
  // logs.
  return status == eSceneStatus::Loading || status == eSceneStatus::Loaded;
}

const SceneSelector* SingletonSceneLoader::GetScene(eScenes _scene) const
{
  const SceneData* data = Find(_scene);
  if (data == nullptr)
  {
    DebugUtils::LogError(NotRegistered(_scene), this);
    return nullptr;
  }
  // Points into the shared entry, so it is good for as long as the loader keeps that entry.
  return &data->Scene;
}

SingletonSceneLoader::eSceneStatus SingletonSceneLoader::ReloadScene(eScenes _scene, Platform::LoadSceneMode _mode,
                                                                     bool _async, SceneCallback _callback)
{
  // Read before the unload, since afterwards the scene can no longer be the active one. It is
  // handed to AddScene so that a scene that was active becomes active again.
  const bool wasActive = IsActiveScene(NameOf(_scene));
  // Runs some frames later as the unload callback, so everything is captured by value. The
  // callback is copied, not moved, because the fallback at the end of this method still needs it.
  const auto reload = [this, _scene, _mode, _async, _callback, wasActive](eScenes _unloaded, Platform::AsyncOperation&)
  {
    if (_unloaded != _scene)
    {
      DebugUtils::LogError("Reload bug: Requested reload for '" + SceneName(_scene) + "' and received unload of '" +
                               SceneName(_unloaded) + "'",
                           this);
    }
    AddScene(_unloaded, _mode, _async, _callback, wasActive);
  };
  if (UnloadScene(_scene, reload))
  {
    // Loading is returned although the unload comes first; the load starts when the unload has
    // finished.
    return eSceneStatus::Loading;
  }
  DebugUtils::LogError("Failed to unload scene '" + SceneName(_scene) + "' (for reload)?!?!", this);
  // Reached when the scene was neither loaded nor loading: there is nothing to unload, so it is
  // simply loaded.
  return AddScene(_scene, _mode, _async, std::move(_callback), wasActive);
}

void SingletonSceneLoader::RegisterForSceneUnloadingSignal(eScenes _scene, const SignalDelegate<eScenes>& _listener)
{
  SceneData* data = Find(_scene);
  if (data == nullptr)
  {
    DebugUtils::LogError(fmt::format("Scene '{0}' unknown", SceneName(_scene)), this);
    return;
  }
  // This signal belongs to one scene, unlike SignalSceneUnloaded, which carries the identifier of
  // whichever scene went. An unknown scene has no entry to register on, so the listener is not
  // kept.
  data->OnSignalSceneUnloading.Register(_listener, eSignalRegistrationType::ClearOnInvocation);
}

void SingletonSceneLoader::UnRegisterForSceneUnloadingSignal(eScenes _scene, const SignalDelegate<eScenes>& _listener)
{
  SceneData* data = Find(_scene);
  if (data == nullptr)
  {
    DebugUtils::LogError(fmt::format("Scene '{0}' unknown", SceneName(_scene)), this);
    return;
  }
  // The delegate passed here must equal the one given at registration, bound to the same method
  // and object.
  data->OnSignalSceneUnloading.Unregister(_listener);
}

void SingletonSceneLoader::QuitGame() { Platform::Engine::Current().Quit(); }
}  // namespace Morvel
