// Game-side CPU time of each frame of a headless race (the first argument: the progress
// level, 1 by default; 11 is the heaviest scene): everything the game does for a frame
// (input, the fixed steps with the physics, the updates, the interface, the sound) and,
// within it, the render submission: the RenderSystem building the frame for the null
// backend, which draws nothing, so no GL driver is in the figures. The systems are those
// of `cannonhill --headless --race`; each frame is one fixed step, as in a window at 60.
//
// Printed: per frame p50, p99 and the worst, for the whole frame and the submission, as
// min / median / max over three races; and the submission with culling against the same
// race without it (meshes outside the view still submitted), as a ratio from paired runs.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <time.h>

#include "core/GlobalEvents.h"
#include "core/Singleton.h"
#include "game/GameAudio.h"
#include "game/content/RaceSimulation.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UISystem.h"

namespace
{
double ThreadSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Notes the time the render pass starts (it goes just before the RenderSystem).
class RenderStart final : public Platform::EngineSystem
{
 public:
  void OnRender() override { at = ThreadSeconds(); }
  double at = 0.0;
};

// The null backend, noting when the frame it is handed is finished.
class TimedNullBackend final : public Platform::IRenderBackend
{
 public:
  explicit TimedNullBackend(const RenderStart& _start, std::vector<double>& _out) : m_start(_start), m_out(_out) {}
  const char* name() const override { return m_null.name(); }
  int width() const override { return m_null.width(); }
  int height() const override { return m_null.height(); }
  void Submit(const Platform::RenderFrame& _frame) override
  {
    m_out.push_back(ThreadSeconds() - m_start.at);
    m_null.Submit(_frame);
  }
  Platform::PixelImage Capture() override { return m_null.Capture(); }
  Platform::RenderStats lastStats() const override { return m_null.lastStats(); }

 private:
  const RenderStart& m_start;
  std::vector<double>& m_out;
  Platform::NullRenderBackend m_null;
};

struct Percentiles
{
  double p50 = 0.0;
  double p99 = 0.0;
  double worst = 0.0;
};

Percentiles Of(std::vector<double> _seconds)
{
  if (_seconds.empty())
  {
    return {};
  }
  std::sort(_seconds.begin(), _seconds.end());
  const auto at = [&_seconds](double _q)
  { return _seconds[std::min(_seconds.size() - 1, static_cast<size_t>(_q * static_cast<double>(_seconds.size())))]; };
  return {at(0.50), at(0.99), _seconds.back()};
}

struct Race
{
  Percentiles frame;
  Percentiles render;
  double renderTotal = 0.0;
  size_t frames = 0;
};

Race RunRace(int _level, bool _culling)
{
  Morvel::GlobalEvents::ResetForTests();
  Morvel::Singleton<>::ResetApplicationQuittingForTests();
  std::vector<double> frames;
  std::vector<double> renders;
  frames.reserve(4096);
  renders.reserve(4096);
  Race result;
  {
    Platform::Engine engine;
    // The systems of AddHeadlessSystems, in its order, with the null backend timed.
    const auto& start = engine.AddSystem(std::make_unique<RenderStart>());
    auto& render =
        engine.AddSystem(std::make_unique<Platform::RenderSystem>(std::make_unique<TimedNullBackend>(start, renders)));
    render.SetCulling(_culling);
    engine.AddSystem(std::make_unique<Platform::InputSystem>());
    Platform::UISystem::Of(engine);
    Morvel::GameAudio::Add(engine, true, false);
    Morvel::RaceSimulation race(engine, {_level, 7});
    if (!race.Boot())
    {
      return result;
    }
    while (!race.Ended() && !race.OutOfTime())
    {
      const double before = ThreadSeconds();
      race.Frame();
      frames.push_back(ThreadSeconds() - before);
    }
    engine.Quit();
  }
  for (const double seconds : renders)
  {
    result.renderTotal += seconds;
  }
  result.frames = frames.size();
  result.frame = Of(frames);
  result.render = Of(renders);
  return result;
}

// min / median / max of three figures, in microseconds.
void PrintSpread(const char* _what, double _a, double _b, double _c)
{
  double v[] = {_a, _b, _c};
  std::sort(std::begin(v), std::end(v));
  std::printf("  %-34s %7.1f / %7.1f / %7.1f us\n", _what, v[0] * 1e6, v[1] * 1e6, v[2] * 1e6);
}
}  // namespace

int main(int _argc, char** _argv)
{
  const int level = _argc > 1 ? std::max(1, std::atoi(_argv[1])) : 1;
  Platform::Console::SetSink([](Platform::ConsoleLevel, std::string_view) {});
  RunRace(level, true);  // warm-up: caches, first-use allocations
  Race on[3];
  double ratios[3];
  for (int i = 0; i < 3; ++i)
  {
    on[i] = RunRace(level, true);
    const Race off = RunRace(level, false);
    ratios[i] = off.renderTotal > 0.0 ? on[i].renderTotal / off.renderTotal : 0.0;
  }
  Platform::Console::SetSink({});
  if (on[0].frames == 0)
  {
    std::printf("race_frame_cpu: the race did not run\n");
    return 1;
  }
  std::printf("race_frame_cpu: level %d, %zu frames a race, game-side CPU per frame (min / median / max of 3 races)\n",
              level, on[0].frames);
  PrintSpread("whole frame p50", on[0].frame.p50, on[1].frame.p50, on[2].frame.p50);
  PrintSpread("whole frame p99", on[0].frame.p99, on[1].frame.p99, on[2].frame.p99);
  PrintSpread("whole frame worst", on[0].frame.worst, on[1].frame.worst, on[2].frame.worst);
  PrintSpread("render submission p50", on[0].render.p50, on[1].render.p50, on[2].render.p50);
  PrintSpread("render submission p99", on[0].render.p99, on[1].render.p99, on[2].render.p99);
  PrintSpread("render submission worst", on[0].render.worst, on[1].render.worst, on[2].render.worst);
  double sorted[] = {ratios[0], ratios[1], ratios[2]};
  std::sort(std::begin(sorted), std::end(sorted));
  std::printf("  render submission with culling / without: %.2f / %.2f / %.2f\n", sorted[0], sorted[1], sorted[2]);
  return 0;
}
