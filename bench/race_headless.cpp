// A whole headless race of one progress level (the first argument, 1 by default; 11 is
// the heaviest scene, Level06): autopilot, four computer cars, the finale, the null renderer,
// timed against Bullet's own simulation steps of the same race: the time inside each
// stepSimulation is measured on the race's own world by Bullet's tick callbacks, so the
// two figures come from the same world and the same fixed steps in one run. Everything
// that is not Bullet (the runtime, the game code, pose sync and contact dispatch, the
// null renderer, the input, the interface and the sound) is the overhead; the ratio
// total / Bullet should stay at or below 1.4. The engine has the systems the game's
// headless race run has (AddHeadlessSystems and the game's audio).
//
// Also printed: simulated race seconds per wall-clock second on this core, and the share
// of a frame spent in each layer (physics layer, of it Bullet, rendering, the rest).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "core/GlobalEvents.h"
#include "core/Singleton.h"
#include "game/GameApp.h"
#include "game/GameAudio.h"
#include "game/content/RaceSimulation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Runtime.h"

namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration _d) { return std::chrono::duration<double>(_d).count(); }

struct BulletTimer
{
  Clock::time_point start;
  double total = 0.0;
  long steps = 0;
};

void PreTick(btDynamicsWorld* _world, btScalar /*_step*/)
{
  static_cast<BulletTimer*>(_world->getWorldUserInfo())->start = Clock::now();
}

void PostTick(btDynamicsWorld* _world, btScalar /*_step*/)
{
  auto* timer = static_cast<BulletTimer*>(_world->getWorldUserInfo());
  timer->total += Seconds(Clock::now() - timer->start);
  ++timer->steps;
}

// Marks a point in the engine's system order; the gaps between two marks time the system
// between them.
class Mark final : public Platform::EngineSystem
{
 public:
  explicit Mark(const Mark* _from = nullptr) : m_from(_from) {}
  Clock::time_point fixed;
  Clock::time_point render;
  double fixedSince = 0.0;   // summed time since the previous mark's fixed step
  double renderSince = 0.0;  // summed time since the previous mark's render
  void OnFixedStep(float /*_step*/) override
  {
    fixed = Clock::now();
    fixedSince += m_from != nullptr ? Seconds(fixed - m_from->fixed) : 0.0;
  }
  void OnRender() override
  {
    render = Clock::now();
    renderSince += m_from != nullptr ? Seconds(render - m_from->render) : 0.0;
  }

 private:
  const Mark* m_from;
};

struct Result
{
  double wall = 0.0;
  double physics = 0.0;
  double render = 0.0;
  double bullet = 0.0;
  long steps = 0;
  double raceSeconds = 0.0;
  double boot = 0.0;  // loading the level, before its first frame
  std::string soundDriver;
  bool soundHeard = false;
};

Result RunRace(int _level, uint32_t _seed)
{
  Morvel::GlobalEvents::ResetForTests();
  Morvel::Singleton<>::ResetApplicationQuittingForTests();
  Platform::Engine engine;
  // The systems of `cannonhill --headless --race`, in its order (renderer, input,
  // interface, sound), with marks around the renderer and the physics.
  auto& beforeRender = engine.AddSystem(std::make_unique<Mark>());
  Morvel::AddHeadlessSystems(engine);
  Morvel::GameAudio::Add(engine, true, false);
  Result result;
  if (const auto* audio = engine.GetSystem<Platform::AudioSystem>(); audio != nullptr)
  {
    result.soundDriver = audio->device().driver();
    result.soundHeard = !audio->device().silent();
  }
  auto& afterRender = engine.AddSystem(std::make_unique<Mark>(&beforeRender));
  Platform::PhysicsWorld& physics = Platform::PhysicsWorld::Of(engine);
  auto& afterPhysics = engine.AddSystem(std::make_unique<Mark>(&afterRender));

  BulletTimer bullet;
  physics.BulletWorld().setInternalTickCallback(&PreTick, &bullet, true);
  physics.BulletWorld().setInternalTickCallback(&PostTick, &bullet, false);

  Morvel::RaceSimulation race(engine, {_level, _seed});
  const auto begin = Clock::now();
  if (!race.Boot())
  {
    return result;
  }
  result.boot = Seconds(Clock::now() - begin);
  const double gameStart = Platform::Time::time();
  while (!race.Ended() && !race.OutOfTime())
  {
    race.Frame();
  }
  // In each fixed step afterRender marks just before physics and afterPhysics just after;
  // in each render beforeRender and afterRender bracket the renderer.
  result.physics = afterPhysics.fixedSince;
  result.render = afterRender.renderSince;
  result.wall = Seconds(Clock::now() - begin);
  result.bullet = bullet.total;
  result.steps = bullet.steps;
  result.raceSeconds = Platform::Time::time() - gameStart;
  engine.Quit();
  return result;
}
}  // namespace

int main(int _argc, char** _argv)
{
  const int level = _argc > 1 ? std::max(1, std::atoi(_argv[1])) : 1;
  Platform::Console::SetSink([](Platform::ConsoleLevel, std::string_view) {});
  RunRace(level, 7);  // warm-up: caches, first-use allocations
  const Result r = RunRace(level, 7);
  Platform::Console::SetSink({});
  if (r.bullet <= 0.0)
  {
    std::printf("race_headless: the race did not run\n");
    return 1;
  }
  const double rest = r.wall - r.physics - r.render;
  std::printf("race_headless: level %d, %.1f race seconds, %ld fixed steps, %.3f s wall\n", level, r.raceSeconds,
              r.steps, r.wall);
  std::printf("  Bullet stepSimulation:       %.3f s (%.1f us a step)\n", r.bullet, r.bullet / r.steps * 1e6);
  std::printf("  whole race / Bullet:         %.2f (budget 1.40)\n", r.wall / r.bullet);
  std::printf("  frames of the race / Bullet: %.2f (the level's loading, %.3f s, left out)\n",
              (r.wall - r.boot) / r.bullet, r.boot);
  std::printf(
      "  sound: %s driver, %s\n", r.soundDriver.empty() ? "no" : r.soundDriver.c_str(),
      r.soundHeard ? "mixed every frame" : "not heard, so voices only move on (SDL_AUDIODRIVER picks the driver)");
  std::printf("  race seconds per wall second: %.0fx real time\n", r.raceSeconds / r.wall);
  std::printf(
      "  share of the frame: physics layer %.0f%% (Bullet %.0f%%, sync and contacts %.0f%%), "
      "render, input, interface and sound systems %.0f%%, runtime and game %.0f%%\n",
      100.0 * r.physics / r.wall, 100.0 * r.bullet / r.wall, 100.0 * (r.physics - r.bullet) / r.wall,
      100.0 * r.render / r.wall, 100.0 * rest / r.wall);
  return 0;
}
