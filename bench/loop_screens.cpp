// What the game loop's screens cost, on the real boot scene with its services on their
// local back ends and a save kept in memory:
//
// - From the boot scene's load to the start screen being shown: frames and milliseconds
//   (frames stepped at 1/60 s as fast as they go; the splash and the level's
//   asynchronous load decide the frames).
// - The level-end screen over the first level with its confetti and ten coins flying to
//   the counter every second: CPU time per frame on the main thread and frames per
//   second, as a ratio to the same level under the start screen, once with the null
//   backend and once with OpenGL at 540 x 960 (Mesa's software renderer under Xvfb).
//
// Run: SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" ./build/bench/bench_loop_screens

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <time.h>
#include <unistd.h>

#include "core/GlobalEvents.h"
#include "core/SingletonConsoleLogger.h"
#include "data/MemoryFileSystem.h"
#include "flow/SingletonPopupManager.h"
#include "game/GameBoot.h"
#include "game/scenes/SceneTable.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Window.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "progression/UI_PopupProgress.h"
#include "race/screens/UI_PopupPlay.h"
#include "services/ServicesSettings.h"

namespace
{
using namespace Morvel;
constexpr float FRAME = 1.0F / 60.0F;
constexpr int MEASURED_FRAMES = 240;
constexpr int COIN_EVERY_FRAMES = 60;
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

double ThreadSeconds()
{
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct FrameCost
{
  double cpu = 0.0;   // seconds of main-thread CPU per frame
  double wall = 0.0;  // seconds per frame
};

struct Run
{
  int bootFrames = 0;
  double bootMilliseconds = 0.0;
  FrameCost startScreen;
  FrameCost levelEnd;
  bool ok = false;
};

template <class T>
T* Shown()
{
  SingletonPopupManager* popups = SingletonPopupManager::TryGet();
  auto* popup = dynamic_cast<T*>(popups != nullptr ? popups->GetCurrentPopup() : nullptr);
  return popup != nullptr && popup->GetStatus() == Popup::eStatus::Shown ? popup : nullptr;
}

template <class T>
T* StepUntilShown(Platform::Engine& _engine, int& _frames)
{
  for (int frame = 0; frame < 60 * 20; ++frame)
  {
    if (T* popup = Shown<T>())
    {
      return popup;
    }
    _engine.StepFrame(FRAME);
    ++_frames;
  }
  return nullptr;
}

FrameCost Measure(Platform::Engine& _engine, const Platform::RectTransform* _coinsFrom)
{
  _engine.StepFrames(30, FRAME);  // warm caches and GPU copies
  const double cpuStart = ThreadSeconds();
  const auto wallStart = std::chrono::steady_clock::now();
  for (int frame = 0; frame < MEASURED_FRAMES; ++frame)
  {
    if (_coinsFrom != nullptr && frame % COIN_EVERY_FRAMES == 0)
    {
      GlobalEvents::OnSignalCoinCollected_Payload payload;
      payload.Num = 10;
      payload.ScreenPos = _coinsFrom->WorldPosition();
      GlobalEvents::OnSignalCoinCollected.Invoke(payload);
    }
    _engine.StepFrame(FRAME);
  }
  FrameCost cost;
  cost.cpu = (ThreadSeconds() - cpuStart) / MEASURED_FRAMES;
  cost.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count() / MEASURED_FRAMES;
  return cost;
}

// The boot up to the start screen, then the start screen and the level-end screen.
Run Play(Platform::Engine& _engine, const std::filesystem::path& _folder)
{
  Run run;
  static MemoryFileSystem save;  // outlives the save owner
  save = MemoryFileSystem();
  ServicesSettings settings;
  settings.SetDataFolder(_folder.string());
  settings.backend.installCrashHandler = false;
  settings.mobile.notifierProgram = "/nonexistent/notify-send";
  settings.mobile.region = Platform::IMobileServicesSdk::eRegion::NotInEEA;
  settings.mobile.ads.fillRate = 0.0F;
  GameBoot::AddBackends(_engine, settings);
  SceneTable::RegisterAll(_engine.Scenes(), {.SaveFileSystem = &save, .Services = true});
  const auto bootStart = std::chrono::steady_clock::now();
  _engine.Scenes().LoadScene("Bootstrap");
  if (SingletonConsoleLogger* console = SingletonConsoleLogger::Get(false))
  {
    console->SetEnabled(false);
  }
  if (StepUntilShown<UI_PopupPlay>(_engine, run.bootFrames) == nullptr)
  {
    return run;
  }
  run.bootMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bootStart).count();
  run.startScreen = Measure(_engine, nullptr);

  SingletonPopupManager::Get(false)->Show(ePopup::Progress, false);
  int frames = 0;
  UI_PopupProgress* end = StepUntilShown<UI_PopupProgress>(_engine, frames);
  if (end == nullptr)
  {
    return run;
  }
  // The confetti of a first place; the coins fly from where the chest is.
  if (auto* confetti = end->Widget<Platform::RectTransform>("Confetti"))
  {
    confetti->gameObject().SetActive(true);
  }
  run.levelEnd = Measure(_engine, end->Widget<Platform::RectTransform>("CoinChest"));
  run.ok = true;
  return run;
}

void Report(const char* _backend, const Run& _run)
{
  if (!_run.ok)
  {
    std::printf("%s: the screens did not come up\n", _backend);
    return;
  }
  std::printf("%s: boot to the start screen: %d frames, %.1f ms\n", _backend, _run.bootFrames, _run.bootMilliseconds);
  std::printf("%s: start screen over the level: %.3f ms CPU per frame (%.1f frames per second)\n", _backend,
              _run.startScreen.cpu * 1e3, 1.0 / _run.startScreen.wall);
  std::printf("%s: level-end screen with confetti and flying coins: %.3f ms CPU per frame (%.1f frames per second)\n",
              _backend, _run.levelEnd.cpu * 1e3, 1.0 / _run.levelEnd.wall);
  std::printf("%s: ratio level-end/start screen CPU per frame: %.2f\n", _backend,
              _run.levelEnd.cpu / _run.startScreen.cpu);
}

std::filesystem::path Folder(const char* _name)
{
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("cannonhill-bench-loop-" + std::to_string(::getpid()) + "-" + _name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}
}  // namespace

int main()
{
  Platform::Screen::SetSize(WIDTH, HEIGHT);
  Run null;
  {
    const std::filesystem::path folder = Folder("null");
    Platform::Engine engine;
    engine.AddSystem(std::make_unique<Platform::RenderSystem>(std::make_unique<Platform::NullRenderBackend>()));
    engine.AddSystem(std::make_unique<Platform::InputSystem>());
    Platform::UISystem::Of(engine);
    null = Play(engine, folder);
    engine.Quit();
    std::filesystem::remove_all(folder);
  }
  Report("null backend", null);

  Platform::WindowSettings window;
  window.width = WIDTH;
  window.height = HEIGHT;
  window.vsync = false;
  std::string why;
  std::unique_ptr<Platform::Window> opened = Platform::Window::Open(window, why);
  if (!opened)
  {
    window.offscreen = true;
    opened = Platform::Window::Open(window, why);
  }
  if (!opened)
  {
    std::printf("opengl backend: not measured, no GL context (%s)\n", why.c_str());
    return 0;
  }
  const std::string version = opened->glVersion();
  const std::filesystem::path folder = Folder("gl");
  Platform::Engine engine;
  Platform::Window& shown = engine.AddSystem(std::move(opened));
  engine.AddSystem(std::make_unique<Platform::InputSystem>());
  Platform::UISystem::Of(engine);
  engine.AddSystem(std::make_unique<Platform::RenderSystem>(std::make_unique<Platform::GLRenderBackend>(shown)));
  const Run gl = Play(engine, folder);
  engine.Quit();
  std::filesystem::remove_all(folder);
  const std::string name = "opengl backend (" + version + ")";
  Report(name.c_str(), gl);
  if (null.ok && gl.ok)
  {
    std::printf("ratio opengl/null level-end CPU per frame: %.2f\n", gl.levelEnd.cpu / null.levelEnd.cpu);
  }
  return 0;
}
