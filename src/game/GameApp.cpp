#include "game/GameApp.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/DebugUtils.h"
#include "data/DataFolder.h"
#include "data/DataFolderLock.h"
#include "data/DesktopSettingsSystem.h"
#include "data/FileSystem.h"
#include "data/PlayerSave.h"
#include "data/SecurityHelpers.h"
#include "game/ExitCodes.h"
#include "game/GameAudio.h"
#include "game/GameBoot.h"
#include "game/GameDataCheck.h"
#include "game/LoopRun.h"
#include "game/RaceRun.h"
#include "game/desktop/DesktopKeys.h"
#include "game/desktop/FrameRateCounter.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayViewer.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/StillFrameSkipper.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FramePacer.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/MotionInterpolation.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/ReplayClock.h"
#include "platform/runtime/Window.h"
#include "platform/ui/UISystem.h"
#include "race/SingletonGameSettings.h"

namespace Morvel
{
namespace
{
// What a windowed run is held to without --fps: smooth on any display, and no faster.
constexpr int DEFAULT_FRAME_RATE = 60;

bool HasDisplay()
{
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Says why the game's data cannot be played; false when nothing is wrong with it.
bool ReportUnplayable(const std::vector<std::string>& _faults)
{
  for (const std::string& fault : _faults)
  {
    Platform::Console::Error("cannonhill: " + fault);
  }
  if (!_faults.empty())
  {
    Platform::Console::Error("cannonhill: the game's data cannot be played (see above), so the game stops here");
  }
  return !_faults.empty();
}

// A headless run on the player's folder tells whoever started it whether its progress
// reached the disk, as a headless race does.
int ReportUnsavedRun(int _exitCode)
{
  PlayerSave* save = Singleton<PlayerSave>::TryGet();
  const std::optional<std::string> problem = save != nullptr ? save->FlushBeforeExit() : std::nullopt;
  if (!problem)
  {
    return _exitCode;
  }
  Platform::Console::Error("cannonhill: the run was not saved to '" + DataFolder::Path() + "': " + *problem);
  return _exitCode == ExitCodes::OK ? ExitCodes::SAVE_NOT_WRITTEN : _exitCode;
}

bool WriteScreenshot(Platform::RenderSystem& _render, const std::string& _path)
{
  const Platform::PixelImage image = _render.CaptureScreenshot();
  if (image.empty() || !image.WritePng(_path))
  {
    Platform::Console::Error("cannonhill: no screenshot written to " + _path);
    return false;
  }
  Platform::Console::Log("cannonhill: screenshot written to " + _path);
  return true;
}

// Opens the window as the desktop settings in use say, or with _offscreen a hidden one on
// SDL's offscreen driver (of the command line's size, else the portrait default: a
// headless picture does not follow the player's window).
std::unique_ptr<Platform::Window> OpenWindow(const LaunchOptions& _options, const DesktopSettings::Values* _desktop,
                                             std::string& _error)
{
  Platform::WindowSettings settings;
  settings.offscreen = _desktop == nullptr;
  if (_desktop != nullptr)
  {
    settings.width = _desktop->windowWidth;
    settings.height = _desktop->windowHeight;
    settings.x = _desktop->windowX;
    settings.y = _desktop->windowY;
    settings.fullscreen = _desktop->fullscreen;
    settings.vsync = _desktop->vsync;
  }
  else
  {
    settings.width = _options.width.value_or(settings.width);
    settings.height = _options.height.value_or(settings.height);
    settings.vsync = false;
  }
  return Platform::Window::Open(settings, _error);
}

DesktopSettingsSystem::Overrides OverridesOf(const LaunchOptions& _options)
{
  DesktopSettingsSystem::Overrides overrides;
  overrides.windowWidth = _options.width;
  overrides.windowHeight = _options.height;
  if (_options.fullscreen || _options.windowed)
  {
    overrides.fullscreen = _options.fullscreen;
  }
  overrides.frameRateCap = _options.fps;
  return overrides;
}

// What the window is held to: the desktop settings in use (with --fps over them).
int TargetFrameRate(const LaunchOptions& _options)
{
  if (const DesktopSettingsSystem* desktop = DesktopSettingsSystem::Current())
  {
    return desktop->TargetFrameRate();
  }
  return _options.fps.value_or(DEFAULT_FRAME_RATE);
}

// Window first, input second, the interface third, rendering last: the window's events
// reach the input and the interface in the same frame, and the GL renderer goes before
// the window's context at shutdown.
Platform::RenderSystem* AddWindowSystems(Platform::Engine& _engine, std::unique_ptr<Platform::Window> _window,
                                         std::string& _error)
{
  Platform::Window& window = _engine.AddSystem(std::move(_window));
  _engine.AddSystem(std::make_unique<Platform::InputSystem>());
  Platform::UISystem::Of(_engine);
  // A player's window draws what moves in fixed steps between two of them.
  Platform::MotionInterpolation::Of(_engine);
  auto backend = std::make_unique<Platform::GLRenderBackend>(window);
  if (!backend->ready())
  {
    _error = "the OpenGL renderer could not start (see the errors above)";
    return nullptr;
  }
  // A still screen is not drawn again: the window keeps showing it.
  auto skipper = std::make_unique<Platform::StillFrameSkipper>(std::move(backend), &window);
  return &_engine.AddSystem(std::make_unique<Platform::RenderSystem>(std::move(skipper)));
}

// What a run plays besides its options: the replay (and the clock that plays its time).
struct ReplaySource
{
  const ReplayFile* file = nullptr;
  const Platform::ReplayClock* clock = nullptr;
};

std::unique_ptr<Platform::IClock> MakeClock(const ReplaySource& _replay, bool _real)
{
  if (_replay.file != nullptr)
  {
    return std::make_unique<Platform::ReplayClock>(_replay.file->clockReadings);
  }
  if (_real)
  {
    return std::make_unique<Platform::RealClock>();
  }
  return std::make_unique<Platform::ManualClock>();
}

void PlayFrames(Platform::Engine& _engine, const LaunchOptions& _options, bool _paced, Platform::Window* _window,
                const RaceRun* _race, const LoopRun* _loop)
{
  Platform::FramePacer pacer;
  // A race runs until it ends (headless) or the window closes, unless a frame count is given.
  const int64_t limit = _options.frames.value_or(-1);
  for (int64_t frame = 0; (limit < 0 || frame < limit) && !_engine.QuitRequested(); ++frame)
  {
    if ((_race != nullptr && !_race->KeepRunning(_engine)) || (_loop != nullptr && !_loop->KeepRunning()))
    {
      break;
    }
    if (_paced)
    {
      const uint64_t presented = _window != nullptr ? _window->presentedFrames() : 0;
      _engine.RunFrame();
      if (_window != nullptr)
      {
        pacer.Wait(Platform::Application::targetFrameRate(), _window->vsync(), _window->refreshRate(),
                   _window->presentedFrames() != presented);
      }
    }
    else
    {
      _engine.StepFrame(HEADLESS_FRAME_SECONDS);
    }
  }
}

// The game starts in its boot scene; the scene loader there brings the rest (with
// --races, the screen autopilot plays beside it).
int BootGame(Platform::Engine& _engine, const LaunchOptions& _options, bool _paced, std::unique_ptr<LoopRun>& _loop)
{
  if (_options.races)
  {
    _loop = std::make_unique<LoopRun>(_options, !_paced);
    _loop->Start(_engine);
  }
  else
  {
    GameBoot::Boot(_engine, _options);
  }
  if (_paced)
  {
    // After the boot scene, whose application settings may name a rate of their own.
    Platform::Application::SetTargetFrameRate(TargetFrameRate(_options));
  }
  const auto* settings = _engine.FindObjectOfType<SingletonGameSettings>();
  if (settings != nullptr && ReportUnplayable(GameDataCheck::Faults(*settings)))
  {
    _engine.Quit();
    return ExitCodes::BAD_GAME_DATA;
  }
  return ExitCodes::OK;
}

int RunFrames(Platform::Engine& _engine, Platform::RenderSystem& _render, const LaunchOptions& _options, bool _paced,
              Platform::Window* _window, const ReplaySource& _replay = {})
{
  // Dates a run stores in the player's folder (save, reminders, events) are read by later
  // real runs: they are today's, while the manual clock still steps the frames.
  auto* manual = dynamic_cast<Platform::ManualClock*>(&_engine.Clock());
  if (manual != nullptr && PlaysOnPlayerData(_options))
  {
    manual->FollowSystemCalendar(true);
  }
  std::unique_ptr<RaceRun> race;
  std::unique_ptr<LoopRun> loop;
  if (_paced)
  {
    Platform::Application::SetTargetFrameRate(TargetFrameRate(_options));
  }
  if (_options.race)
  {
    race = std::make_unique<RaceRun>(_options, !_paced, _replay.file);
    if (const int started = race->Start(_engine); started != ExitCodes::OK)
    {
      return ReportUnplayable(race->DataFaults()) ? ExitCodes::BAD_GAME_DATA : started;
    }
  }
  else if (const int booted = BootGame(_engine, _options, _paced, loop); booted != ExitCodes::OK)
  {
    return booted;
  }
  if (_paced && _window != nullptr && _replay.clock != nullptr)
  {
    ReplayViewer viewer(_engine, *_window, *_replay.clock, _replay.file->clockReadings.front());
    viewer.Run(_options.frames);
  }
  else
  {
    PlayFrames(_engine, _options, _paced, _window, race.get(), loop.get());
  }
  int exitCode = race ? race->Finish() : (loop ? loop->Finish() : ExitCodes::OK);
  if (!race && !loop && !_paced && PlaysOnPlayerData(_options))
  {
    exitCode = ReportUnsavedRun(exitCode);
  }
  if (_options.screenshot && !WriteScreenshot(_render, *_options.screenshot) && exitCode == ExitCodes::OK)
  {
    exitCode = ExitCodes::RUN_FAILED;
  }
  _engine.Quit();
  return exitCode;
}

int RunHeadless(const LaunchOptions& _options, const ReplayFile* _replay)
{
  LaunchOptions options = _options;
  if (!_options.race && !_options.races)
  {
    options.frames = _options.frames.value_or(1);
  }
  ReplaySource replay{_replay};
  if (!_options.screenshot)
  {
    Platform::Engine engine(MakeClock(replay, false));
    replay.clock = dynamic_cast<const Platform::ReplayClock*>(&engine.Clock());
    Platform::RenderSystem& render = AddHeadlessSystems(engine);
    auto& desktop = engine.AddSystem(std::make_unique<DesktopSettingsSystem>(engine, OverridesOf(options)));
    const DesktopSettings::Values values = desktop.Effective();
    GameAudio::Add(engine, true, options.mute, &values);
    desktop.Apply();
    return RunFrames(engine, render, options, false, nullptr, replay);
  }
  // A screenshot needs pixels: draw with GL on SDL's offscreen driver, no display needed.
  std::string error;
  std::unique_ptr<Platform::Window> window = OpenWindow(_options, nullptr, error);
  if (!window)
  {
    Platform::Console::Error(
        "cannonhill: --screenshot in --headless mode needs OpenGL through SDL's offscreen "
        "driver (EGL), which is not available here: " +
        error);
    return ExitCodes::CANNOT_START;
  }
  Platform::Engine engine(MakeClock(replay, false));
  replay.clock = dynamic_cast<const Platform::ReplayClock*>(&engine.Clock());
  Platform::RenderSystem* render = AddWindowSystems(engine, std::move(window), error);
  if (render == nullptr)
  {
    Platform::Console::Error("cannonhill: " + error);
    return ExitCodes::CANNOT_START;
  }
  GameAudio::Add(engine, true, options.mute);
  return RunFrames(engine, *render, options, false, nullptr, replay);
}

int RunWindowed(const LaunchOptions& _options, const ReplayFile* _replay)
{
  ReplaySource replay{_replay};
  Platform::Engine engine(MakeClock(replay, true));
  replay.clock = dynamic_cast<const Platform::ReplayClock*>(&engine.Clock());
  // Before the window: it opens as the settings say.
  auto& desktop = engine.AddSystem(std::make_unique<DesktopSettingsSystem>(engine, OverridesOf(_options)));
  const DesktopSettings::Values values = desktop.Effective();
  std::string error;
  std::unique_ptr<Platform::Window> window = OpenWindow(_options, &values, error);
  if (!window)
  {
    Platform::Console::Error("cannonhill: " + error + ". Run with --headless to play without a window.");
    return ExitCodes::CANNOT_START;
  }
  Platform::Window* raw = window.get();
  Platform::RenderSystem* render = AddWindowSystems(engine, std::move(window), error);
  if (render == nullptr)
  {
    Platform::Console::Error("cannonhill: " + error);
    return ExitCodes::CANNOT_START;
  }
  // The player's window is drawn straight into; a frame is kept for a picture only when
  // one is asked for: every frame with --screenshot (the last is written), else F12's.
  render->KeepFrames(_options.screenshot.has_value());
  // F11 and F12, and their notices over the interface; the frame-rate counter over all.
  engine.AddSystem(std::make_unique<DesktopKeys>(engine, *raw, *render));
  engine.AddSystem(std::make_unique<FrameRateCounter>(engine));
  GameAudio::Add(engine, false, _options.mute, &values);
  desktop.Apply();
  const int exitCode = RunFrames(engine, *render, _options, true, raw, replay);
  desktop.SaveWindowPlacement();
  return exitCode;
}
}  // namespace

Platform::RenderSystem& AddHeadlessSystems(Platform::Engine& _engine)
{
  auto& render =
      _engine.AddSystem(std::make_unique<Platform::RenderSystem>(std::make_unique<Platform::NullRenderBackend>()));
  _engine.AddSystem(std::make_unique<Platform::InputSystem>());
  Platform::UISystem::Of(_engine);
  return render;
}

int RunGame(const LaunchOptions& _options)
{
  if (_options.showVersion)
  {
    std::printf("cannonhill %s\n", Platform::Application::version().c_str());
    return ExitCodes::OK;
  }
  DataFolder::SetOverride(_options.dataDir);
  DebugUtils::ApplyLogLevelFromEnvironment();
  if (_options.logLevel)
  {
    DebugUtils::GlobalMinLogLevel =
        DebugUtils::ParseLogLevel(*_options.logLevel).value_or(DebugUtils::GlobalMinLogLevel);
  }
  if (!SecurityHelpers::IsReady())
  {
    // Playing on would start a new player over a save that may be perfectly good.
    Platform::Console::Error("cannonhill: " + SecurityHelpers::SetupError() +
                             ". Without it no save can be read or written, so the game stops here; "
                             "no file was touched.");
    return ExitCodes::BAD_GAME_DATA;
  }
  std::unique_ptr<DataFolderLock> folderLock;
  if (PlaysOnPlayerData(_options))
  {
    std::string error;
    const DataFolderLock::eResult locked = DataFolderLock::Acquire(DataFolder::Path(), folderLock, error);
    if (locked == DataFolderLock::eResult::Busy)
    {
      Platform::Console::Error("cannonhill: " + error + ". Close it first, or play on another --data-dir.");
      return ExitCodes::DATA_FOLDER_BUSY;
    }
    if (locked == DataFolderLock::eResult::Unusable)
    {
      // Nothing else holds it; the save's own writes will say whether it works.
      Platform::Console::Warning("cannonhill: " + error);
    }
  }
  LaunchOptions options = WithRaceSeed(_options);
  if (options.seed != _options.seed)
  {
    Platform::Console::Log("cannonhill: seed " + std::to_string(*options.seed) + " (--seed plays the same race again)");
  }
  if (options.seed)
  {
    Platform::Random::InitState(*options.seed);
  }
  std::optional<ReplayFile> replay;
  if (_options.replay)
  {
    PosixFileSystem files;
    std::string error;
    replay = ReplayFile::Read(files, *_options.replay, Platform::Application::version(), error);
    if (!replay)
    {
      Platform::Console::Error("cannonhill: the replay " + *_options.replay + " cannot be played: " + error);
      return ExitCodes::BAD_REPLAY;
    }
    options.race = true;
  }
  const ReplayFile* played = replay ? &*replay : nullptr;
  if (_options.headless)
  {
    return RunHeadless(options, played);
  }
  if (!HasDisplay())
  {
    Platform::Console::Error(
        "cannonhill: no display found (DISPLAY and WAYLAND_DISPLAY are unset). "
        "Run with --headless to play without a window.");
    return ExitCodes::CANNOT_START;
  }
  return RunWindowed(options, played);
}
}  // namespace Morvel
