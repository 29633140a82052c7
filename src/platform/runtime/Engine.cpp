/*
 * Turns clock readings into frames: each frame's delta becomes capped and scaled game time, which
 * feeds an accumulator that pays for fixed steps, and the behaviours, routines and systems are
 * then run in turn. Starts, destruction and scene bookkeeping are done at set points between those
 * calls. Application messages go out over a snapshot of the behaviours, and searches walk the
 * loaded scenes and then the persistent one. The current engine is a plain global that each engine
 * takes on creation and gives back on destruction.
 */
#include "platform/runtime/Engine.h"

#include <algorithm>
#include <atomic>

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
// Tolerance in seconds for rounding, so that deltas adding up to a hair less than one step still
// run it.
constexpr double FIXED_STEP_EPSILON = 1e-7;
constexpr float SMOOTHING = 0.2F;
}  // namespace

// The initialisers rely on the members' declaration order: the clock must be in place before its
// origin is read, and the previous engine is noted before the body replaces it.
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
  // Routines and scenes go while the systems still exist and this engine is still current, so
  // teardown code can reach both.
  m_routines.StopEverything();
  m_scenes.UnloadEverything();
  m_startQueue.clear();
  m_destroyQueue.clear();
  // Last added, first removed: a system may stand on one added before it (the GL renderer
  // on the window's context, the interface on the input's pointer events), so each goes
  // while everything it uses still exists.
  while (!m_systems.empty())
  {
    // Cleared on every round, because a system's destructor may call GetSystem and so cache a
    // pointer to a system that goes next.
    m_systemLookups.clear();
    m_systems.pop_back();
  }
  m_systemLookups.clear();
  g_current = m_previous;
}

size_t NextSystemTypeId()
{
  // Ids are shared by all engines and index m_systemLookups directly, so they run from 0 without
  // gaps.
  static std::atomic<size_t> next{0};
  return next++;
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
  // Subtracts in double and narrows afterwards; a large clock reading held as a float would lose
  // the milliseconds.
  const auto delta = static_cast<float>(now - m_lastFrameClock);
  // Must precede BeginFrameTime, since per-frame real time is computed from this reading.
  m_lastFrameClock = now;

  m_inFrame = true;
  BeginFrameTime(delta);
  ForEachSystem([&](EngineSystem& _system) { _system.OnFrameStart(); });
  ProcessStarts();
  RunFixedSteps();
  // Fixed steps may have added components; this pass lets them start before this frame's Update.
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
  // The cap comes before the scale: with a maximum of 0.1 and a scale of 0.5, a 2 second hitch
  // advances the game by 0.05. The unscaled delta stays uncapped.
  m_time.deltaTime = std::min(m_time.unscaledDeltaTime, m_time.maximumDeltaTime) * m_time.timeScale;
  // Moves a fifth of the way to the new delta: from 0.010 with a delta of 0.020 it becomes 0.012.
  // The first frame has nothing to blend with and takes its delta as it is.
  m_time.smoothDeltaTime = m_time.frameCount == 0
                               ? m_time.deltaTime
                               : m_time.smoothDeltaTime + (m_time.deltaTime - m_time.smoothDeltaTime) * SMOOTHING;
  m_time.time += m_time.deltaTime;
  m_time.unscaledTime = RealtimeSinceStartup();
  m_time.realtimeSinceStartup = m_time.unscaledTime;
  // Counted last, so the test for the first frame above still sees 0.
  ++m_time.frameCount;
}

// Runs as many whole steps as the accumulated time covers and keeps the rest: with a step of 0.02,
// a delta of 0.05 gives two steps and leaves 0.01 for the next frame. The step length is read once
// for the loop and must be above zero for it to end.
void Engine::RunFixedSteps()
{
  m_fixedAccumulator += m_time.deltaTime;
  const double step = m_time.fixedDeltaTime;
  while (m_fixedAccumulator + FIXED_STEP_EPSILON >= step)
  {
    m_fixedAccumulator -= step;
    m_time.inFixedTimeStep = true;
    // Advanced before the dispatch, so FixedUpdate sees the time at the end of its step.
    m_time.fixedTime += step;
    m_behaviours.Dispatch(BehaviourList::Step::FixedUpdate);
    ForEachSystem([&](EngineSystem& _system) { _system.OnFixedStep(m_time.fixedDeltaTime); });
    m_time.inFixedTimeStep = false;
  }
  // The tolerance can let a step run slightly early and leave a tiny negative remainder, which is
  // dropped here.
  m_fixedAccumulator = std::max(m_fixedAccumulator, 0.0);
}

template <class F>
void Engine::BroadcastToActive(F&& _message)
{
  ForEachLive<Component>(m_behaviours.Snapshot(),
                         [&](Component& _component)
                         {
                           // Asked when the component's turn comes, so one switched off by an
                           // earlier receiver is skipped.
                           if (_component.gameObject().activeInHierarchy())
                           {
                             _message(_component);
                           }
                         });
}

void Engine::Quit()
{
  if (m_quitRequested)
  {
    return;
  }
  // Set before the broadcast, so a Quit called from within OnApplicationQuit returns at once.
  m_quitRequested = true;
  BroadcastToActive([](Component& _component) { _component.OnApplicationQuit(); });
}

void Engine::SendApplicationPause(bool _paused)
{
  BroadcastToActive([_paused](Component& _component) { _component.OnApplicationPause(_paused); });
}

void Engine::SendApplicationFocus(bool _focused)
{
  BroadcastToActive([_focused](Component& _component) { _component.OnApplicationFocus(_focused); });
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
  // Comes last, so for equal names FindGameObject prefers an object in a loaded scene to a
  // persistent one.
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

// The innermost build under way decides, then the active scene; with neither, a scene is made, so
// the result is not null.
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
  // A clone with a parent is made in the parent's scene, whichever scene is active.
  Scene& scene = _parent != nullptr ? _parent->gameObject().scene() : *SceneForNewObjects();
  BeginBuild(scene);
  GameObject& root = scene.CreateGameObject(_prefab.name() + "(Clone)");
  root.m_prefab = &_prefab;
  _prefab.Build(root);
  if (_parent != nullptr)
  {
    // Attached before EndBuild, so the build ends with the clone already in its place in the
    // hierarchy.
    root.transform().SetParent(_parent, false);
  }
  EndBuild();
  return &root;
}

}  // namespace Platform
