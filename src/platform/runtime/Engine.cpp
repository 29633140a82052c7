#include "platform/runtime/Engine.h"

#include <algorithm>

#include "platform/runtime/Component.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Prefab.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
namespace
{
Engine* g_current = nullptr;
constexpr double FIXED_STEP_EPSILON = 1e-7;
constexpr float SMOOTHING = 0.2F;
}  // namespace

Engine::Engine(std::unique_ptr<IClock> _clock)
    : m_previous(g_current),
      m_clock(std::move(_clock)),
      m_clockOrigin(m_clock->MonotonicSeconds()),
      m_lastFrameClock(m_clockOrigin)
{
  g_current = this;
}

Engine::~Engine()
{
  m_routines.StopEverything();
  m_scenes.UnloadEverything();
  m_startQueue.clear();
  m_destroyQueue.clear();
  while (!m_systems.empty())
  {
    m_systems.pop_back();
  }
  g_current = m_previous;
}

Engine& Engine::Current()
{
  if (g_current == nullptr)
  {
    Console::Error("No engine exists: make a Platform::Engine before using the runtime");
    std::abort();
  }
  return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::StepFrame(float _seconds)
{
  if (auto* manual = dynamic_cast<ManualClock*>(m_clock.get()))
  {
    manual->Advance(_seconds);
  }
  RunFrame();
}

void Engine::StepFrames(int _count, float _seconds)
{
  for (int i = 0; i < _count; ++i)
  {
    StepFrame(_seconds);
  }
}

void Engine::RunFrame()
{
  const double now = m_clock->MonotonicSeconds();
  const auto delta = static_cast<float>(now - m_lastFrameClock);
  m_lastFrameClock = now;

  m_inFrame = true;
  BeginFrameTime(delta);
  ForEachSystem([&](EngineSystem& _system) { _system.OnFrameStart(); });
  ProcessStarts();
  RunFixedSteps();
  ProcessStarts();
  m_behaviours.Dispatch(BehaviourList::Step::Update);
  m_routines.Tick(RoutineScheduler::Phase::Update, m_time.frameCount, m_time.time, RealtimeSinceStartup());
  m_behaviours.Dispatch(BehaviourList::Step::LateUpdate);
  ForEachSystem([&](EngineSystem& _system) { _system.OnRender(); });
  m_routines.Tick(RoutineScheduler::Phase::EndOfFrame, m_time.frameCount, m_time.time, RealtimeSinceStartup());
  ForEachSystem([&](EngineSystem& _system) { _system.OnFrameEnd(); });
  ProcessDestroys();
  m_scenes.ProcessFrameEnd();
  m_inFrame = false;
}

template <class F>
void Engine::ForEachSystem(F&& _call)
{
  // By index: a system may be added while the others run (the first collider of a
  // scene adds the physics world, for example); it joins from the next hook on.
  const size_t count = m_systems.size();
  for (size_t i = 0; i < count; ++i)
  {
    _call(*m_systems[i]);
  }
}

void Engine::BeginFrameTime(float _unscaledDelta)
{
  m_time.unscaledDeltaTime = std::max(_unscaledDelta, 0.0F);
  m_time.deltaTime = std::min(m_time.unscaledDeltaTime, m_time.maximumDeltaTime) * m_time.timeScale;
  m_time.smoothDeltaTime = m_time.frameCount == 0
                               ? m_time.deltaTime
                               : m_time.smoothDeltaTime + (m_time.deltaTime - m_time.smoothDeltaTime) * SMOOTHING;
  m_time.time += m_time.deltaTime;
  m_time.unscaledTime = RealtimeSinceStartup();
  m_time.realtimeSinceStartup = m_time.unscaledTime;
  ++m_time.frameCount;
}

void Engine::RunFixedSteps()
{
  m_fixedAccumulator += m_time.deltaTime;
  const double step = m_time.fixedDeltaTime;
  while (m_fixedAccumulator + FIXED_STEP_EPSILON >= step)
  {
    m_fixedAccumulator -= step;
    m_time.inFixedTimeStep = true;
    m_time.fixedTime += step;
    m_behaviours.Dispatch(BehaviourList::Step::FixedUpdate);
    ForEachSystem([&](EngineSystem& _system) { _system.OnFixedStep(m_time.fixedDeltaTime); });
    m_time.inFixedTimeStep = false;
  }
  m_fixedAccumulator = std::max(m_fixedAccumulator, 0.0);
}

void Engine::ProcessStarts()
{
  while (!m_startQueue.empty())
  {
    std::vector<Ref<Component>> queue = std::move(m_startQueue);
    m_startQueue.clear();
    for (const Ref<Component>& entry : queue)
    {
      Component* component = entry.Get();
      if (component == nullptr || !component->m_startQueued)
      {
        continue;
      }
      component->m_startQueued = false;
      if (component->m_enabledNotified && !component->m_started)
      {
        component->m_started = true;
        component->m_updateReady = true;
        component->Start();
      }
    }
  }
}

void Engine::Quit()
{
  if (m_quitRequested)
  {
    return;
  }
  m_quitRequested = true;
  std::vector<Ref<Component>> targets;
  for (Component* component : m_behaviours.Snapshot())
  {
    targets.emplace_back(component);
  }
  for (const Ref<Component>& target : targets)
  {
    if (target && target->gameObject().activeInHierarchy())
    {
      target->OnApplicationQuit();
    }
  }
}

void Engine::SendApplicationPause(bool _paused)
{
  std::vector<Ref<Component>> targets;
  for (Component* component : m_behaviours.Snapshot())
  {
    targets.emplace_back(component);
  }
  for (const Ref<Component>& target : targets)
  {
    if (target && target->gameObject().activeInHierarchy())
    {
      target->OnApplicationPause(_paused);
    }
  }
}

void Engine::SendApplicationFocus(bool _focused)
{
  std::vector<Ref<Component>> targets;
  for (Component* component : m_behaviours.Snapshot())
  {
    targets.emplace_back(component);
  }
  for (const Ref<Component>& target : targets)
  {
    if (target && target->gameObject().activeInHierarchy())
    {
      target->OnApplicationFocus(_focused);
    }
  }
}

std::vector<Scene*> Engine::SearchScenes() const
{
  std::vector<Scene*> scenes;
  for (int i = 0; i < m_scenes.sceneCount(); ++i)
  {
    Scene* scene = m_scenes.GetSceneAt(i);
    if (scene->isLoaded())
    {
      scenes.push_back(scene);
    }
  }
  scenes.push_back(&m_scenes.PersistentScene());
  return scenes;
}

GameObject* Engine::FindGameObject(std::string_view _name) const
{
  for (const Scene* scene : SearchScenes())
  {
    for (const auto& object : scene->objects())
    {
      if (object->activeInHierarchy() && object->GetName() == _name)
      {
        return object.get();
      }
    }
  }
  return nullptr;
}

Scene* Engine::SceneForNewObjects()
{
  if (!m_buildScenes.empty())
  {
    return m_buildScenes.back();
  }
  if (Scene* active = m_scenes.GetActiveScene())
  {
    return active;
  }
  return &m_scenes.CreateScene("Untitled");
}

GameObject* Engine::Instantiate(const Prefab& _prefab, Transform* _parent)
{
  Scene& scene = _parent != nullptr ? _parent->gameObject().scene() : *SceneForNewObjects();
  BeginBuild(scene);
  GameObject& root = scene.CreateGameObject(_prefab.name() + "(Clone)");
  root.m_prefab = &_prefab;
  _prefab.Build(root);
  if (_parent != nullptr)
  {
    root.transform().SetParent(_parent, false);
  }
  EndBuild();
  return &root;
}

void Engine::QueueDestroy(Object* _object, float _delay)
{
  if (_delay <= 0.0F)
  {
    _object->MarkDestroyRequested();
  }
  m_destroyQueue.push_back({Ref<Object>(_object), m_time.time + std::max(0.0F, _delay)});
}

void Engine::ProcessDestroys()
{
  // OnDestroy may ask for more removals; those due now happen in this frame too.
  for (;;)
  {
    std::vector<Ref<Object>> due;
    std::vector<PendingDestroy> later;
    for (PendingDestroy& entry : m_destroyQueue)
    {
      if (entry.dueTime <= m_time.time)
      {
        due.push_back(entry.target);
      }
      else
      {
        later.push_back(std::move(entry));
      }
    }
    m_destroyQueue = std::move(later);
    if (due.empty())
    {
      return;
    }
    for (const Ref<Object>& target : due)
    {
      if (Object* object = target.Get())
      {
        object->MarkDestroyRequested();
        DestroyNow(*object);
      }
    }
  }
}

void Engine::OnGameObjectCreated(GameObject& _object)
{
  if (!m_buildScenes.empty())
  {
    _object.m_inBuild = true;
    m_buildObjects.emplace_back(&_object);
  }
}

void Engine::OnComponentAdded(Component& _component)
{
  GameObject& object = _component.gameObject();
  if (object.m_inBuild || !object.activeInHierarchy())
  {
    return;  // wakes when its build finishes or its object becomes active
  }
  Wake(_component);
  Enable(_component);
}

void Engine::OnActiveChanged(GameObject& _object)
{
  if (_object.m_inBuild)
  {
    return;
  }
  if (_object.activeInHierarchy())
  {
    WakeObject(_object);
    return;
  }
  std::vector<Ref<Component>> components;
  for (const auto& component : _object.GetAllComponents())
  {
    components.emplace_back(component.get());
  }
  for (const Ref<Component>& component : components)
  {
    if (component)
    {
      Disable(*component);
      m_routines.StopAll(component.Get());
    }
  }
}

void Engine::RefreshEnabledState(Component& _component)
{
  if (!_component.m_awoken || _component.gameObject().m_inBuild)
  {
    return;
  }
  if (_component.m_enabled && _component.gameObject().activeInHierarchy())
  {
    Enable(_component);
  }
  else
  {
    Disable(_component);
  }
}

void Engine::BeginBuild(Scene& _scene) { m_buildScenes.push_back(&_scene); }

void Engine::EndBuild()
{
  m_buildScenes.pop_back();
  if (!m_buildScenes.empty())
  {
    return;
  }
  // Every object of the build exists before the first of them wakes.
  std::vector<Ref<GameObject>> built = std::move(m_buildObjects);
  m_buildObjects.clear();
  for (const Ref<GameObject>& object : built)
  {
    if (object)
    {
      object->m_inBuild = false;
    }
  }
  for (const Ref<GameObject>& object : built)
  {
    if (object && object->activeInHierarchy())
    {
      WakeObject(*object);
    }
  }
}

void Engine::WakeObject(GameObject& _object)
{
  std::vector<Ref<Component>> components;
  for (const auto& component : _object.GetAllComponents())
  {
    components.emplace_back(component.get());
  }
  for (const Ref<Component>& component : components)
  {
    if (component && _object.activeInHierarchy())
    {
      Wake(*component);
    }
    if (component && _object.activeInHierarchy())
    {
      Enable(*component);
    }
  }
}

void Engine::Wake(Component& _component)
{
  if (_component.m_awoken || _component.m_destroyed)
  {
    return;
  }
  _component.m_awoken = true;
  if (!_component.IsBehaviour())
  {
    return;
  }
  m_behaviours.Add(_component);
  _component.Awake();
}

void Engine::Enable(Component& _component)
{
  if (!_component.m_awoken || _component.m_enabledNotified || !_component.m_enabled || _component.m_destroyed ||
      !_component.IsBehaviour() || !_component.gameObject().activeInHierarchy())
  {
    return;
  }
  _component.m_enabledNotified = true;
  _component.m_updateReady = _component.m_started;
  if (!_component.m_started && !_component.m_startQueued)
  {
    _component.m_startQueued = true;
    m_startQueue.emplace_back(&_component);
  }
  _component.OnEnable();
}

void Engine::Disable(Component& _component)
{
  if (!_component.m_enabledNotified)
  {
    return;
  }
  _component.m_enabledNotified = false;
  _component.m_updateReady = false;
  _component.OnDisable();
}

void Engine::DestroyNow(Object& _object)
{
  if (auto* object = dynamic_cast<GameObject*>(&_object))
  {
    DestroyGameObjectNow(*object);
  }
  else if (auto* component = dynamic_cast<Component*>(&_object))
  {
    DestroyComponentNow(*component);
  }
}

void Engine::TearDown(Component& _component)
{
  if (_component.m_destroyed)
  {
    return;
  }
  _component.m_destroyed = true;  // from here on it can be neither enabled nor started
  _component.m_startQueued = false;
  Disable(_component);
  m_routines.StopAll(&_component);
  if (_component.m_awoken && _component.IsBehaviour())
  {
    _component.OnDestroy();
  }
  m_behaviours.Remove(_component);
}

void Engine::DestroyGameObjectNow(GameObject& _object)
{
  std::vector<Ref<GameObject>> tree{Ref<GameObject>(&_object)};
  for (size_t i = 0; i < tree.size(); ++i)
  {
    if (!tree[i])
    {
      continue;
    }
    for (const Transform* child : tree[i]->transform().children())
    {
      tree.emplace_back(&child->gameObject());
    }
  }
  for (const Ref<GameObject>& object : tree)
  {
    if (!object)
    {
      continue;
    }
    object->MarkDestroyRequested();
    std::vector<Ref<Component>> components;
    for (const auto& component : object->GetAllComponents())
    {
      components.emplace_back(component.get());
    }
    for (const Ref<Component>& component : components)
    {
      if (component)
      {
        TearDown(*component);
      }
    }
  }
  _object.transform().DetachFromParent();
  std::vector<std::unique_ptr<GameObject>> owned;
  for (const Ref<GameObject>& object : tree)
  {
    if (object)
    {
      if (std::unique_ptr<GameObject> extracted = object->scene().Extract(*object))
      {
        owned.push_back(std::move(extracted));
      }
    }
  }
  // Deleted children first, so no parent outlives a child that points at it.
  while (!owned.empty())
  {
    owned.pop_back();
  }
}

void Engine::DestroyComponentNow(Component& _component)
{
  if (!_component.IsBehaviour())
  {
    Console::Error("Destroying the transform component is not allowed; destroy the game object instead");
    return;
  }
  TearDown(_component);
  auto& components = _component.gameObject().m_components;
  const auto it =
      std::find_if(components.begin(), components.end(), [&](const auto& _c) { return _c.get() == &_component; });
  if (it != components.end())
  {
    std::unique_ptr<Component> owned = std::move(*it);
    components.erase(it);
  }
}

void Engine::DestroySceneObjects(Scene& _scene)
{
  std::vector<Ref<GameObject>> roots;
  for (GameObject* root : _scene.GetRootGameObjects())
  {
    roots.emplace_back(root);
  }
  for (const Ref<GameObject>& root : roots)
  {
    if (root)
    {
      DestroyGameObjectNow(*root);
    }
  }
  // Anything made by the callbacks above goes too.
  while (!_scene.m_objects.empty())
  {
    DestroyGameObjectNow(_scene.m_objects.front()->transform().root().gameObject());
  }
}
}  // namespace Platform
