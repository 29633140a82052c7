#pragma once
// Engine: owns the scenes, the time, the routines and the subsystems, and runs frames
// in a fixed order:
//   input (systems' frame start) -> starts -> fixed steps (accumulator; each: FixedUpdate,
//   systems' fixed step, i.e. physics with its contact callbacks) -> starts -> Update ->
//   routines -> LateUpdate -> render (systems' before-render, render, after-render: what
//   is drawn between fixed steps is set up and taken down around it) -> end-of-frame
//   routines -> deferred destruction ->
//   scene-load bookkeeping.
//
// Engine.cpp holds the frame loop, the application messages and the searches;
// EngineLifecycle.cpp the components' lifecycle: Awake, OnEnable and Start as objects are
// built and switched on, OnDisable and OnDestroy as they are switched off and destroyed.
//
// One engine is current at a time (the most recently made one that still exists); the
// static faces (Time, Object::Destroy, GameObject::Create, Find) reach it. Tests make
// their own engine with a manual clock and step it frame by frame.

#include <iterator>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/BehaviourList.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EngineSystem.h"
#include "platform/runtime/InlineList.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"

namespace Platform
{
// A small number for each system type asked for, in the order first asked.
size_t NextSystemTypeId();
template <class T>
size_t SystemTypeId()
{
  static const size_t id = NextSystemTypeId();
  return id;
}

class Object;
class Component;
class GameObject;
class Scene;
class Prefab;
class Transform;

class Engine
{
 public:
  // Headless by default: a manual clock that moves only when a frame is stepped.
  explicit Engine(std::unique_ptr<IClock> _clock = std::make_unique<ManualClock>());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  // Runs one frame whose real length is read from the clock.
  void RunFrame();
  // Advances the manual clock by _seconds, then runs one frame. With a real clock the
  // frame simply reads the clock.
  void StepFrame(float _seconds);
  void StepFrames(int _count, float _seconds);
  bool IsInFrame() const { return m_inFrame; }

  // Ends the application: every awake component hears OnApplicationQuit (once), then
  // the frame loop of the caller should stop (QuitRequested) and the engine be destroyed.
  void Quit();
  bool QuitRequested() const { return m_quitRequested; }
  void SendApplicationPause(bool _paused);
  void SendApplicationFocus(bool _focused);

  SceneManager& Scenes() { return m_scenes; }
  const SceneManager& Scenes() const { return m_scenes; }
  RoutineScheduler& Routines() { return m_routines; }
  BehaviourList& Behaviours() { return m_behaviours; }
  // How far the frame has come from the last fixed step towards the next, 0 to 1: the
  // fraction of a step that the time accumulated since it makes.
  float FixedStepFraction() const;
  TimeState& GetTimeState() { return m_time; }
  const TimeState& GetTimeState() const { return m_time; }
  IClock& Clock() { return *m_clock; }
  double RealtimeSinceStartup() const
  {
    return m_realtimePerFrame ? m_lastFrameClock - m_clockOrigin : m_clock->MonotonicSeconds() - m_clockOrigin;
  }
  // With _perFrame, real time moves only when a frame starts: every read within a frame
  // (and between frames) gives that frame's reading, and the clock is read once a frame.
  // A run whose frames are recorded needs this, so that the frames' clock readings are
  // all it takes to play it again exactly.
  void SetRealtimePerFrame(bool _perFrame) { m_realtimePerFrame = _perFrame; }
  // The clock's reading at the engine's creation and at the start of the last frame.
  double ClockOrigin() const { return m_clockOrigin; }
  double FrameClockReading() const { return m_lastFrameClock; }

  template <class T>
  T& AddSystem(std::unique_ptr<T> _system);
  template <class T>
  T* GetSystem() const;  // the first system of type T, or none; remembered per type
  // Every system of type T, in the order they were added, into _found (cleared first; its
  // storage is kept, so a caller that asks every frame allocates nothing).
  template <class T>
  void GetSystems(std::vector<T*>& _found) const;

  // Every component of type T on objects active in the hierarchy, in the loaded scenes
  // and the persistent scene, in scene and creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool _includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool _includeInactive = false) const;
  GameObject* FindGameObject(std::string_view _name) const;

  GameObject* Instantiate(const Prefab& _prefab, Transform* _parent = nullptr);
  void MarkPersistent(GameObject& _object) { m_scenes.MarkPersistent(_object); }

  // Runtime plumbing, called by objects and scenes.
  Scene* SceneForNewObjects();
  void QueueDestroy(Object* _object, float _delay);
  void OnGameObjectCreated(GameObject& _object);
  void OnComponentAdded(Component& _component);
  void OnActiveChanged(GameObject& _object);
  void RefreshEnabledState(Component& _component);
  void BeginBuild(Scene& _scene);
  void EndBuild();
  void DestroySceneObjects(Scene& _scene);

 private:
  struct PendingDestroy
  {
    Ref<Object> target;
    double dueTime = 0.0;
  };

  template <class F>
  void ForEachSystem(F&& _call);
  // Calls _call on each object of _objects that is still alive when its turn comes. The
  // list is copied as weak references first: the callbacks may create, destroy or move
  // objects of the very list being walked.
  template <class T, class Range, class F>
  static void ForEachLive(const Range& _objects, F&& _call);
  // Sends an application message (quit, pause, focus) to every awake behaviour whose
  // object is active in the hierarchy.
  template <class F>
  void BroadcastToActive(F&& _message);
  void BeginFrameTime(float _unscaledDelta);
  void RunFixedSteps();
  void ProcessStarts();
  void ProcessDestroys();
  void Wake(Component& _component);
  void Enable(Component& _component);
  void Disable(Component& _component);
  void WakeObject(GameObject& _object);
  void DestroyNow(Object& _object);
  void DestroyGameObjectNow(GameObject& _object);
  void DestroyComponentNow(Component& _component);
  void TearDown(Component& _component);
  std::vector<Scene*> SearchScenes() const;

  Engine* m_previous;
  std::unique_ptr<IClock> m_clock;
  double m_clockOrigin;
  double m_lastFrameClock;
  TimeState m_time;
  double m_fixedAccumulator = 0.0;
  RoutineScheduler m_routines;
  BehaviourList m_behaviours;
  SceneManager m_scenes;
  std::vector<Ref<Component>> m_startQueue;
  std::vector<Ref<Component>> m_startWork;  // the queue being started, kept for its storage
  std::vector<PendingDestroy> m_destroyQueue;
  std::vector<std::unique_ptr<EngineSystem>> m_systems;
  // GetSystem's answers by type (SystemTypeId), forgotten when the systems change: rays,
  // sounds and lookups ask for their system many times a frame.
  struct SystemLookup
  {
    bool known = false;
    void* system = nullptr;  // the T* asked for (T may be an interface a system also is)
  };
  mutable std::vector<SystemLookup> m_systemLookups;
  std::vector<Scene*> m_buildScenes;
  std::vector<Ref<GameObject>> m_buildObjects;
  bool m_inFrame = false;
  bool m_quitRequested = false;
  bool m_realtimePerFrame = false;
};
}  // namespace Platform

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"

namespace Platform
{
template <class T>
T& Engine::AddSystem(std::unique_ptr<T> _system)
{
  static_assert(std::is_base_of_v<EngineSystem, T>);
  T& added = *_system;
  m_systems.push_back(std::move(_system));
  m_systemLookups.clear();
  return added;
}

template <class T>
T* Engine::GetSystem() const
{
  const size_t id = SystemTypeId<T>();
  if (id < m_systemLookups.size() && m_systemLookups[id].known)
  {
    return static_cast<T*>(m_systemLookups[id].system);
  }
  T* found = nullptr;
  for (const auto& system : m_systems)
  {
    if (auto* typed = dynamic_cast<T*>(system.get()))
    {
      found = typed;
      break;
    }
  }
  if (id >= m_systemLookups.size())
  {
    m_systemLookups.resize(id + 1);
  }
  m_systemLookups[id] = SystemLookup{true, static_cast<void*>(found)};
  return found;
}

template <class T>
void Engine::GetSystems(std::vector<T*>& _found) const
{
  _found.clear();
  for (const auto& system : m_systems)
  {
    if (auto* typed = dynamic_cast<T*>(system.get()))
    {
      _found.push_back(typed);
    }
  }
}

template <class T, class Range, class F>
void Engine::ForEachLive(const Range& _objects, F&& _call)
{
  InlineList<Ref<T>, 16> live;
  for (const auto& object : _objects)
  {
    live.Add(Ref<T>(std::to_address(object)));
  }
  live.ForEach(
      [&_call](const Ref<T>& _object)
      {
        if (T* alive = _object.Get())
        {
          _call(*alive);
        }
      });
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool _includeInactive) const
{
  std::vector<T*> found;
  for (const Scene* scene : SearchScenes())
  {
    for (const auto& object : scene->objects())
    {
      if (!_includeInactive && !object->activeInHierarchy())
      {
        continue;
      }
      for (T* component : object->template GetComponents<T>())
      {
        found.push_back(component);
      }
    }
  }
  return found;
}

template <class T>
T* Engine::FindObjectOfType(bool _includeInactive) const
{
  const std::vector<T*> found = FindObjectsOfType<T>(_includeInactive);
  return found.empty() ? nullptr : found.front();
}
}  // namespace Platform
