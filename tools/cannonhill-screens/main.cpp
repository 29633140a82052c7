// cannonhill-screens: a screen file or a scene as a player would see it, in a window of
// any size, written to a PNG: the way to look at a layout at 540 x 960 and 1920 x 1080
// without playing up to it.
//
//   cannonhill-screens [--screen screens/kit_sample] [--scene Inventory]
//                      [--width 540] [--height 960] [--seconds 1] --out FILE.png
//
// The game boots as it does (the boot scene with the background popup, the level loaded
// at start-up) on a save kept in memory; --scene then loads that scene of the table the
// way the flow does (single mode, made active), and --screen shows that screen file over
// it, as a popup of its own. Offscreen: no display is needed.
//
// Exit codes: 0 written, 1 bad command line, 2 no OpenGL window, 3 the screen or scene is
// refused, 4 the picture could not be written.

#include <cstdio>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "data/MemoryFileSystem.h"
#include "flow/PopupTemplates.h"
#include "flow/SingletonPopupManager.h"
#include "flow/SingletonSceneLoader.h"
#include "flow/UI_PopupBasic.h"
#include "game/scenes/SceneTable.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Window.h"
#include "platform/ui/UISystem.h"

namespace
{
constexpr int EXIT_USAGE = 1;
constexpr int EXIT_NO_WINDOW = 2;
constexpr int EXIT_REFUSED = 3;
constexpr int EXIT_NOT_WRITTEN = 4;
constexpr float FRAME = 1.0F / 60.0F;

struct Options
{
  std::string screen;
  std::string scene;
  int width = 540;
  int height = 960;
  float seconds = 1.0F;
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
    Platform::Console::Error("cannonhill-screens: no OpenGL window: " + error);
    return nullptr;
  }
  Platform::Window& added = _engine.AddSystem(std::move(window));
  _engine.AddSystem(std::make_unique<Platform::InputSystem>());
  Platform::UISystem::Of(_engine);
  auto backend = std::make_unique<Platform::GLRenderBackend>(added);
  if (!backend->ready())
  {
    Platform::Console::Error("cannonhill-screens: the OpenGL renderer could not start");
    return nullptr;
  }
  return &_engine.AddSystem(std::make_unique<Platform::RenderSystem>(std::move(backend)));
}

void Seconds(Platform::Engine& _engine, float _seconds)
{
  _engine.StepFrames(static_cast<int>(_seconds / FRAME + 0.5F), FRAME);
}

bool LoadScene(Platform::Engine& _engine, const std::string& _name)
{
  for (const Morvel::SceneTable::Entry& entry : Morvel::SceneTable::Entries())
  {
    if (entry.Name == _name)
    {
      Morvel::SingletonSceneLoader::Get(false)->AddScene(entry.Scene, Platform::LoadSceneMode::Single, true, {}, true);
      Seconds(_engine, 0.5F);
      return true;
    }
  }
  Platform::Console::Error("cannonhill-screens: no scene named " + _name + " in the scene table");
  return false;
}

bool ShowScreen(const std::string& _screen)
{
  const Platform::Prefab* screen = Morvel::PopupTemplates::Register<Morvel::UI_PopupBasic>(_screen);
  if (screen == nullptr)
  {
    return false;  // its faults are reported
  }
  Morvel::SingletonPopupManager* manager = Morvel::SingletonPopupManager::Get(false);
  Morvel::Popup* popup = manager->AddDefinition(Morvel::ePopup::NONE, *screen);
  return manager->Show(popup, true) != nullptr;
}
}  // namespace

int main(int _argc, char** _argv)
{
  Options options;
  CLI::App app{"Draws a screen file or a scene of the game into a PNG"};
  app.add_option("--screen", options.screen, "screen file to show, by resource path (screens/kit_sample)");
  app.add_option("--scene", options.scene, "scene of the table to load first (Inventory, Store, TOS, Level02, ...)");
  app.add_option("--width", options.width, "window width in pixels")->check(CLI::Range(64, 8192));
  app.add_option("--height", options.height, "window height in pixels")->check(CLI::Range(64, 8192));
  app.add_option("--seconds", options.seconds, "seconds to play before the picture")->check(CLI::Range(0.0, 60.0));
  app.add_option("--out", options.out, "PNG file to write")->required();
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
  static Morvel::MemoryFileSystem save;  // outlives the save owner
  Morvel::SceneTable::RegisterAll(engine.Scenes(), {.SaveFileSystem = &save});
  engine.Scenes().LoadScene("Bootstrap");
  Seconds(engine, 0.5F);
  int code = 0;
  if ((!options.scene.empty() && !LoadScene(engine, options.scene)) ||
      (!options.screen.empty() && !ShowScreen(options.screen)))
  {
    code = EXIT_REFUSED;
  }
  else
  {
    Seconds(engine, options.seconds);
    const Platform::PixelImage image = render->CaptureScreenshot();
    if (image.empty() || !image.WritePng(options.out))
    {
      Platform::Console::Error("cannonhill-screens: no picture written to " + options.out);
      code = EXIT_NOT_WRITTEN;
    }
  }
  engine.Quit();
  return code;
}
