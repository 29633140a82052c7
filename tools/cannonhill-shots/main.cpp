// cannonhill-shots: pictures of one race as a player sees it, at the moments that tell
// whether the race reads at a glance: the start grid, mid-race, the player's car hit, the
// player on the cannon and the podium, plus a strip of consecutive frames to judge the
// evenness of motion. The autopilot drives (the race of --level and --seed), the window
// is drawn offscreen at the size asked for, and what moves in fixed steps is drawn
// between two of them as in the player's window.
//
//   cannonhill-shots --level 1 --seed 42 --width 540 --height 960 --out DIR [--strip 8]
//
// Writes DIR/grid.png, mid.png, hit.png, cannon.png, podium.png (a moment the race never
// came to is left out and named on stderr) and DIR/strip_0.png ... strip_N.png.
//
// Exit codes: 0 written, 1 bad command line, 2 no OpenGL window, 3 the race cannot start,
// 4 a picture could not be written.

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "game/content/RaceSimulation.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/MotionInterpolation.h"
#include "platform/runtime/Window.h"
#include "platform/ui/UISystem.h"
#include "race/Player.h"
#include "race/SingletonGameManager.h"
#include "race/cars/PlayerCar.h"

namespace
{
constexpr int EXIT_USAGE = 1;
constexpr int EXIT_NO_WINDOW = 2;
constexpr int EXIT_NO_RACE = 3;
constexpr int EXIT_NOT_WRITTEN = 4;
constexpr float FRAME = 1.0F / 60.0F;
// How long after each moment begins its picture is taken: the countdown half run, the
// race well under way, the hit's puff out, the cannon view settled, the podium filled.
constexpr double GRID_AFTER = 1.5;
constexpr double MID_AFTER = 3.0;
constexpr double STRIP_AFTER = 2.0;
constexpr double HIT_AFTER = 0.08;
constexpr double CANNON_AFTER = 1.0;
constexpr double PODIUM_AFTER = 2.5;
constexpr double AFTER_END = 5.0;

struct Options
{
  int level = 1;
  uint32_t seed = 42;
  int width = 540;
  int height = 960;
  int strip = 8;
  std::string out;
};

Platform::RenderSystem* OpenSystems(Platform::Engine& _engine, const Options& _options)
{
  Platform::WindowSettings settings;
  settings.width = _options.width;
  settings.height = _options.height;
  settings.offscreen = true;
  settings.vsync = false;
  std::string error;
  std::unique_ptr<Platform::Window> window = Platform::Window::Open(settings, error);
  if (!window)
  {
    Platform::Console::Error("cannonhill-shots: no OpenGL window: " + error);
    return nullptr;
  }
  Platform::Window& added = _engine.AddSystem(std::move(window));
  _engine.AddSystem(std::make_unique<Platform::InputSystem>());
  Platform::UISystem::Of(_engine);
  Platform::MotionInterpolation::Of(_engine);
  auto backend = std::make_unique<Platform::GLRenderBackend>(added);
  if (!backend->ready())
  {
    Platform::Console::Error("cannonhill-shots: the OpenGL renderer could not start");
    return nullptr;
  }
  return &_engine.AddSystem(std::make_unique<Platform::RenderSystem>(std::move(backend)));
}

// Watches the race each frame and says which pictures are due.
class Moments
{
 public:
  explicit Moments(const Options& _options) : m_options(_options) {}

  // The names of the pictures due this frame.
  std::vector<std::string> Due(double _now)
  {
    const Morvel::SingletonGameManager* race = Morvel::SingletonGameManager::TryGet();
    if (race == nullptr)
    {
      return {};
    }
    Mark("grid", race->GameState() == Morvel::eGameState::ThreeTwoOne, _now, GRID_AFTER);
    Mark("mid", race->GameState() == Morvel::eGameState::Playing, _now, MID_AFTER);
    Mark("strip", race->GameState() == Morvel::eGameState::Playing, _now, STRIP_AFTER);
    const Morvel::Player* user = race->GetPlayer();
    const Morvel::PlayerCar* car = user != nullptr ? user->GetPlayerCar() : nullptr;
    Mark("hit", car != nullptr && car->GetStatus() == Morvel::PlayerCar::eStatus::Hit, _now, HIT_AFTER);
    Mark("cannon", race->IsUserOnCannon(), _now, CANNON_AFTER);
    Mark("podium", race->GameState() >= Morvel::eGameState::Podium, _now, PODIUM_AFTER);
    std::vector<std::string> due;
    for (auto& [name, moment] : m_moments)
    {
      if (moment.dueAt && !moment.taken && _now >= *moment.dueAt)
      {
        due.push_back(name);
      }
    }
    return due;
  }

  void Taken(const std::string& _name) { m_moments[_name].taken = true; }
  bool WasTaken(const std::string& _name) const
  {
    const auto found = m_moments.find(_name);
    return found != m_moments.end() && found->second.taken;
  }

 private:
  struct Moment
  {
    std::optional<double> dueAt;
    bool taken = false;
  };

  void Mark(const std::string& _name, bool _happening, double _now, double _after)
  {
    Moment& moment = m_moments[_name];
    if (_happening && !moment.dueAt)
    {
      moment.dueAt = _now + _after;
    }
  }

  const Options& m_options;
  std::map<std::string, Moment> m_moments;
};

bool Write(Platform::RenderSystem& _render, const std::string& _path)
{
  const Platform::PixelImage image = _render.CaptureScreenshot();
  if (image.empty() || !image.WritePng(_path))
  {
    Platform::Console::Error("cannonhill-shots: no picture written to " + _path);
    return false;
  }
  return true;
}

int Play(Platform::Engine& _engine, Platform::RenderSystem& _render, const Options& _options)
{
  Morvel::RaceSimulation::Options race;
  race.Level = _options.level;
  race.Seed = _options.seed;
  race.FrameSeconds = FRAME;
  Morvel::RaceSimulation simulation(_engine, race);
  if (!simulation.Boot())
  {
    Platform::Console::Error("cannonhill-shots: level " + std::to_string(_options.level) + " cannot be played");
    return EXIT_NO_RACE;
  }
  Moments moments(_options);
  std::optional<double> endAt;
  int stripFrame = -1;
  while (!simulation.OutOfTime() && !(endAt && Platform::Time::time() >= *endAt))
  {
    simulation.Frame();
    const double now = Platform::Time::time();
    if (simulation.Ended() && !endAt)
    {
      endAt = now + AFTER_END;
    }
    for (const std::string& name : moments.Due(now))
    {
      if (name == "strip")
      {
        stripFrame = 0;
        moments.Taken(name);
        continue;
      }
      if (!Write(_render, _options.out + "/" + name + ".png"))
      {
        return EXIT_NOT_WRITTEN;
      }
      moments.Taken(name);
    }
    if (stripFrame >= 0 && stripFrame < _options.strip)
    {
      if (!Write(_render, _options.out + "/strip_" + std::to_string(stripFrame) + ".png"))
      {
        return EXIT_NOT_WRITTEN;
      }
      ++stripFrame;
    }
  }
  for (const char* name : {"grid", "mid", "hit", "cannon", "podium"})
  {
    if (!moments.WasTaken(name))
    {
      Platform::Console::Error(std::string("cannonhill-shots: the race never came to the ") + name +
                               " moment (try another seed)");
    }
  }
  return 0;
}
}  // namespace

int main(int _argc, char** _argv)
{
  Options options;
  CLI::App app{"Pictures of one race at the moments a player reads"};
  app.add_option("--level", options.level, "progress level to race")->check(CLI::Range(1, 1000));
  app.add_option("--seed", options.seed, "seed of the race");
  app.add_option("--width", options.width, "window width in pixels")->check(CLI::Range(64, 8192));
  app.add_option("--height", options.height, "window height in pixels")->check(CLI::Range(64, 8192));
  app.add_option("--strip", options.strip, "consecutive frames to write")->check(CLI::Range(0, 120));
  app.add_option("--out", options.out, "folder to write the pictures to (it must exist)")->required();
  try
  {
    app.parse(_argc, _argv);
  }
  catch (const CLI::ParseError& _error)
  {
    const int code = app.exit(_error);
    return code == 0 ? 0 : EXIT_USAGE;
  }
  Platform::Engine engine;
  Platform::RenderSystem* render = OpenSystems(engine, options);
  if (render == nullptr)
  {
    return EXIT_NO_WINDOW;
  }
  const int code = Play(engine, *render, options);
  engine.Quit();
  return code;
}
