#include <algorithm>

#include "platform/runtime/Component.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
void Engine::ProcessStarts()
{
  // The queue being started and the queue that fills meanwhile trade places, so both keep
  // their storage from frame to frame.
  while (!m_startQueue.empty())
  {
    std::vector<Ref<Component>> queue;
    queue.swap(m_startWork);
    queue.swap(m_startQueue);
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
    queue.clear();
    m_startWork.swap(queue);
  }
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
  ForEachLive<Component>(_object.GetAllComponents(),
                         [this](Component& _component)
                         {
                           Disable(_component);
                           m_routines.StopAll(&_component);
                         });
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
  // The object is asked again before each Awake and each OnEnable, not once for all: the
  // callbacks run game code, which may switch this object (or a parent) off, or destroy
  // the component itself. The components not yet reached then stay asleep until the
  // object is active again, and a component that its own Awake switched off does not
  // hear OnEnable.
  ForEachLive<Component>(_object.GetAllComponents(),
                         [&](Component& _component)
                         {
                           const Ref<Component> component(&_component);
                           if (_object.activeInHierarchy())
                           {
                             Wake(_component);
                           }
                           if (component && _object.activeInHierarchy())
                           {
                             Enable(_component);
                           }
                         });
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
    ForEachLive<Component>(object->GetAllComponents(), [this](Component& _component) { TearDown(_component); });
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
    Scene::StructureChanged();
  }
}

void Engine::DestroySceneObjects(Scene& _scene)
{
  ForEachLive<GameObject>(_scene.GetRootGameObjects(), [this](GameObject& _root) { DestroyGameObjectNow(_root); });
  // Anything made by the callbacks above goes too.
  while (!_scene.m_objects.empty())
  {
    DestroyGameObjectNow(_scene.m_objects.front()->transform().root().gameObject());
  }
}
}  // namespace Platform
