/*
 * Loads and unloads scenes from registered builders and tracks which one is active. Requests that
 * can't run at once are queued and carried out by ProcessFrameEnd, unloads before loads. Both
 * immediate and queued loads end in LoadNow, which clears the old scenes if asked, runs the
 * builder, picks the active scene and then tells the listeners. m_scenes owns the listed scenes,
 * including placeholders of async loads that are not loaded yet, while the persistent scene is
 * held apart and so escapes scene changes.
 */
#include "platform/runtime/SceneManager.h"

#include <algorithm>

#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"

namespace Platform
{
// Its position in m_registrations equals buildIndex, as entries are only appended or have their
// builder replaced.
struct SceneManager::Registration
{
  std::string name;
  int buildIndex = 0;
  Builder builder;
};

struct SceneManager::PendingLoad
{
  // A position in m_registrations rather than a pointer, so it stays good when that vector grows.
  size_t registration = 0;
  LoadSceneMode mode = LoadSceneMode::Single;
  std::shared_ptr<AsyncOperation> operation;  // none for a load asked to happen at once
  Scene* placeholder = nullptr;               // the listed, not yet loaded scene of an async load
  int framesElapsed = 0;
};

struct SceneManager::PendingUnload
{
  // Not owned, and possibly gone by the time the request is handled; ProcessFrameEnd looks it up
  // in m_scenes before using it.
  Scene* scene = nullptr;
  std::shared_ptr<AsyncOperation> operation;
};

SceneManager::SceneManager() : m_persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1, 0))
{
  m_persistent->SetLoaded(true);
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string _name, Builder _builder)
{
  for (Registration& registration : m_registrations)
  {
    if (registration.name == _name)
    {
      // Registering a name again swaps the builder but keeps the build index, so queued loads of
      // that scene use the new builder.
      registration.builder = std::move(_builder);
      return;
    }
  }
  const int index = static_cast<int>(m_registrations.size());
  m_registrations.push_back({std::move(_name), index, std::move(_builder)});
}

bool SceneManager::IsRegistered(std::string_view _name) const { return FindRegistration(_name) != nullptr; }

std::vector<std::string> SceneManager::RegisteredScenes() const
{
  std::vector<std::string> names;
  for (const Registration& registration : m_registrations)
  {
    names.push_back(registration.name);
  }
  return names;
}

const SceneManager::Registration* SceneManager::FindRegistration(std::string_view _name) const
{
  for (const Registration& registration : m_registrations)
  {
    if (registration.name == _name)
    {
      return &registration;
    }
  }
  return nullptr;
}

bool SceneManager::LoadScene(std::string_view _name, LoadSceneMode _mode)
{
  const Registration* registration = FindRegistration(_name);
  if (registration == nullptr)
  {
    Console::Error("Scene '" + std::string(_name) + "' couldn't be loaded because it has not been registered");
    return false;
  }
  // Within a frame the load waits for ProcessFrameEnd, so the current scenes are not torn down
  // under running code. True then means accepted, not yet loaded.
  if (Engine::Current().IsInFrame())
  {
    m_pendingLoads.push_back({static_cast<size_t>(registration - m_registrations.data()), _mode, nullptr, nullptr, 0});
    return true;
  }
  LoadNow(*registration, _mode, nullptr);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view _name, LoadSceneMode _mode)
{
  const Registration* registration = FindRegistration(_name);
  if (registration == nullptr)
  {
    Console::Error("Scene '" + std::string(_name) + "' couldn't be loaded because it has not been registered");
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  // The placeholder is listed at once, so the scene can be found by name or index while isLoaded()
  // is still false.
  m_scenes.push_back(std::make_unique<Scene>(registration->name, registration->buildIndex, m_nextHandle++));
  m_pendingLoads.push_back(
      {static_cast<size_t>(registration - m_registrations.data()), _mode, operation, m_scenes.back().get(), 0});
  return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view _name)
{
  Scene* scene = nullptr;
  for (const auto& candidate : m_scenes)
  {
    if (candidate->isLoaded() && candidate->name() == _name)
    {
      scene = candidate.get();
      break;
    }
  }
  if (scene == nullptr)
  {
    Console::Error("Scene '" + std::string(_name) + "' is not loaded and can't be unloaded");
    return nullptr;
  }
  // Counts loaded scenes only: a placeholder still waiting for its async load does not allow the
  // last real scene to go.
  const auto loaded = std::count_if(m_scenes.begin(), m_scenes.end(), [](const auto& _s) { return _s->isLoaded(); });
  if (loaded <= 1)
  {
    Console::Error("Unloading the last loaded scene '" + scene->name() + "' is not supported");
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  m_pendingUnloads.push_back({scene, operation});
  return operation;
}

Scene& SceneManager::CreateScene(std::string _name)
{
  m_scenes.push_back(std::make_unique<Scene>(std::move(_name), -1, m_nextHandle++));
  Scene& scene = *m_scenes.back();
  scene.SetLoaded(true);
  if (m_active == nullptr)
  {
    ChangeActive(&scene);
  }
  return scene;
}

Scene* SceneManager::GetSceneAt(int _index) const
{
  if (_index < 0 || _index >= sceneCount())
  {
    return nullptr;
  }
  return m_scenes[static_cast<size_t>(_index)].get();
}

Scene* SceneManager::GetSceneByName(std::string_view _name) const
{
  // Returns the first match in list order, which may be a placeholder that is not loaded yet.
  for (const auto& scene : m_scenes)
  {
    if (scene->name() == _name)
    {
      return scene.get();
    }
  }
  return nullptr;
}

bool SceneManager::SetActiveScene(Scene* _scene)
{
  if (_scene == nullptr || !_scene->isLoaded() || _scene == m_persistent.get())
  {
    Console::Error("SceneManager.SetActiveScene failed; the scene is not loaded");
    return false;
  }
  ChangeActive(_scene);
  return true;
}

void SceneManager::MarkPersistent(GameObject& _object)
{
  GameObject& root = _object.transform().root().gameObject();
  if (&root != &_object)
  {
    Console::Warning("Only root objects survive scene changes; keeping the root of '" + _object.GetName() + "'");
  }
  // Moves the whole tree, since a child can't be kept apart from its root. Nothing happens if the
  // root is already persistent.
  root.scene().MoveTreeTo(root, *m_persistent);
}

// At least 1, because ProcessFrameEnd divides by this number.
void SceneManager::SetAsyncLoadFrames(int _frames) { m_asyncLoadFrames = std::max(1, _frames); }

int SceneManager::AddSceneLoadedListener(LoadedListener _listener)
{
  // The three listener lists draw ids from one counter, so an id is unique across them and
  // RemoveListener needs no hint of the kind.
  m_loadedListeners.emplace_back(m_nextListenerID, std::move(_listener));
  return m_nextListenerID++;
}

int SceneManager::AddSceneUnloadedListener(UnloadedListener _listener)
{
  m_unloadedListeners.emplace_back(m_nextListenerID, std::move(_listener));
  return m_nextListenerID++;
}

int SceneManager::AddActiveSceneChangedListener(ActiveChangedListener _listener)
{
  m_activeListeners.emplace_back(m_nextListenerID, std::move(_listener));
  return m_nextListenerID++;
}

void SceneManager::RemoveListener(int _id)
{
  const auto matches = [&](const auto& _entry) { return _entry.first == _id; };
  std::erase_if(m_loadedListeners, matches);
  std::erase_if(m_unloadedListeners, matches);
  std::erase_if(m_activeListeners, matches);
}

void SceneManager::ProcessFrameEnd()
{
  // The queue is taken over before it is worked through, so an unload requested by a listener
  // meanwhile goes into the emptied member and waits for the next frame end.
  std::vector<PendingUnload> unloads = std::move(m_pendingUnloads);
  m_pendingUnloads.clear();
  for (PendingUnload& unload : unloads)
  {
    // Compares addresses without touching the scene, which may already have been removed, for
    // example when its unload was requested twice. The operation completes either way, so nobody
    // waits on it forever.
    const bool listed =
        std::any_of(m_scenes.begin(), m_scenes.end(), [&](const auto& _s) { return _s.get() == unload.scene; });
    if (listed)
    {
      UnloadNow(*unload.scene);
    }
    unload.operation->Complete();
  }

  std::vector<PendingLoad> loads = std::move(m_pendingLoads);
  m_pendingLoads.clear();
  std::vector<PendingLoad> stillLoading;
  bool activatedOne = false;
  for (PendingLoad& load : loads)
  {
    const Registration& registration = m_registrations[load.registration];
    if (!load.operation)
    {
      // Loads without an operation run here regardless of async loads still in progress ahead of
      // them.
      LoadNow(registration, load.mode, nullptr);
      continue;
    }
    ++load.framesElapsed;
    // With 3 load frames, progress goes 0.3, 0.6, 0.9. It then stays at 0.9 for as long as
    // allowSceneActivation is false or an earlier load holds this one back.
    const float share = std::min(1.0F, static_cast<float>(load.framesElapsed) / static_cast<float>(m_asyncLoadFrames));
    load.operation->SetProgress(0.9F * share);
    const bool ready = load.framesElapsed >= m_asyncLoadFrames && load.operation->allowSceneActivation;
    // A non-empty stillLoading means an earlier async load is not done, so a later one waits even
    // if it is ready itself.
    if (ready && !activatedOne && stillLoading.empty())
    {
      activatedOne = true;  // one scene is put in place per frame, in request order
      LoadNow(registration, load.mode, load.placeholder);
      // Completed after LoadNow, so loaded listeners run before the operation counts as done.
      load.operation->Complete();
      continue;
    }
    stillLoading.push_back(std::move(load));
  }
  // Loads asked for while these ran come after the ones still in progress.
  for (PendingLoad& load : m_pendingLoads)
  {
    stillLoading.push_back(std::move(load));
  }
  m_pendingLoads = std::move(stillLoading);
}

void SceneManager::LoadNow(const Registration& _registration, LoadSceneMode _mode, Scene* _placeholder)
{
  if (_mode == LoadSceneMode::Single)
  {
    // Old scenes go before the new one is built. Placeholders of other async loads are not loaded
    // yet and therefore stay.
    UnloadAllExcept(_placeholder);
  }
  Scene* scene = _placeholder;
  if (scene == nullptr)
  {
    m_scenes.push_back(std::make_unique<Scene>(_registration.name, _registration.buildIndex, m_nextHandle++));
    scene = m_scenes.back().get();
  }
  Engine& engine = Engine::Current();
  engine.BeginBuild(*scene);
  if (_registration.builder)
  {
    _registration.builder(*scene);
  }
  scene->SetLoaded(true);
  // Made active before its components wake, so that objects they create belong to it
  // (the first scene of the game would otherwise leave them in a scene of their own).
  if (_mode == LoadSceneMode::Single || m_active == nullptr)
  {
    ChangeActive(scene);
  }
  engine.EndBuild();
  NotifyLoaded(*scene, _mode);
}

void SceneManager::UnloadAllExcept(const Scene* _keep)
{
  // Collected first because UnloadNow erases from m_scenes, which would invalidate a loop over it.
  std::vector<Scene*> doomed;
  for (const auto& scene : m_scenes)
  {
    if (scene.get() != _keep && scene->isLoaded())
    {
      doomed.push_back(scene.get());
    }
  }
  for (Scene* scene : doomed)
  {
    UnloadNow(*scene);
  }
}

void SceneManager::UnloadNow(Scene& _scene)
{
  Engine::Current().DestroySceneObjects(_scene);
  _scene.SetLoaded(false);
  auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& _s) { return _s.get() == &_scene; });
  // Taking ownership keeps the scene alive after it leaves the list, until the unloaded listeners
  // have been called with it.
  std::unique_ptr<Scene> owned = std::move(*it);
  m_scenes.erase(it);
  if (m_active == &_scene)
  {
    // Cleared first, so active-scene listeners get null as the previous scene instead of the one
    // being removed. The first loaded scene in the list takes over; if there is none, no scene is
    // active and those listeners are not called.
    m_active = nullptr;
    for (const auto& scene : m_scenes)
    {
      if (scene->isLoaded())
      {
        ChangeActive(scene.get());
        break;
      }
    }
  }
  NotifyUnloaded(*owned);
}

// Drops queued requests and removes scenes from the newest to the oldest without notifying
// listeners. The persistent scene is emptied last but stays in existence.
void SceneManager::UnloadEverything()
{
  m_pendingLoads.clear();
  m_pendingUnloads.clear();
  while (!m_scenes.empty())
  {
    Scene& last = *m_scenes.back();
    Engine::Current().DestroySceneObjects(last);
    last.SetLoaded(false);
    std::unique_ptr<Scene> owned = std::move(m_scenes.back());
    m_scenes.pop_back();
    if (m_active == owned.get())
    {
      m_active = nullptr;
    }
  }
  Engine::Current().DestroySceneObjects(*m_persistent);
}

void SceneManager::NotifyLoaded(Scene& _scene, LoadSceneMode _mode)
{
  const auto listeners = m_loadedListeners;  // listeners may remove themselves
  for (const auto& [id, listener] : listeners)
  {
    listener(_scene, _mode);
  }
}

void SceneManager::NotifyUnloaded(const Scene& _scene)
{
  // Iterates over a copy, so a listener may add or remove entries; one removed during the round is
  // still called in it.
  const auto listeners = m_unloadedListeners;
  for (const auto& [id, listener] : listeners)
  {
    listener(_scene);
  }
}

// _scene must not be null when another scene is active, since listeners receive it by reference.
void SceneManager::ChangeActive(Scene* _scene)
{
  if (_scene == m_active)
  {
    return;
  }
  Scene* previous = m_active;
  // Set before the listeners run, so that they already see the new active scene.
  m_active = _scene;
  const auto listeners = m_activeListeners;
  for (const auto& [id, listener] : listeners)
  {
    listener(previous, *_scene);
  }
}
}  // namespace Platform
