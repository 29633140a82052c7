// cannonhill-thumbnails: the level-end screen's level pictures, drawn by the game itself:
// every level of the level table is loaded the way the flow loads it (its scene with
// its sub-level's look), seen through the level's own start camera without any screen
// over it, and written as a small square PNG to the picture path the table names for it.
//
//   cannonhill-thumbnails --out DIR [--size 256]
//
// writes DIR/<Thumbnail>.png for every level (levels/thumbnails/level_01.png, ...). Run at
// build time into the generated assets folder; GL on SDL's offscreen driver, so no
// display is needed.
//
// Exit codes: 0 written, 1 bad command line, 2 no OpenGL here, 3 a level did not load,
// 4 a file not written.

#include <filesystem>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "data/MemoryFileSystem.h"
#include "flow/SingletonFlowManager.h"
#include "game/scenes/SceneTable.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Window.h"
#include "platform/ui/Canvas.h"
#include "race/SingletonGameSettings.h"

namespace
{
constexpr int EXIT_NO_GL = 2;
constexpr int EXIT_NOT_LOADED = 3;
constexpr int EXIT_NOT_WRITTEN = 4;
constexpr float FRAME = 1.0F / 60.0F;
// Game seconds a level may take to load, and to settle once it is in (the start camera
// moves to its place over the first frames).
constexpr float LOAD_SECONDS = 10.0F;
constexpr float SETTLE_SECONDS = 0.5F;

Platform::RenderSystem* OpenRenderer(Platform::Engine& _engine, int _size, std::string& _error)
{
  Platform::WindowSettings settings;
  settings.width = _size;
  settings.height = _size;
  settings.offscreen = true;
  settings.vsync = false;
  settings.resizable = false;
  std::unique_ptr<Platform::Window> window = Platform::Window::Open(settings, _error);
  if (!window)
  {
    return nullptr;
  }
  Platform::Window& shown = _engine.AddSystem(std::move(window));
  auto backend = std::make_unique<Platform::GLRenderBackend>(shown);
  if (!backend->ready())
  {
    _error = "the OpenGL renderer could not start";
    return nullptr;
  }
  return &_engine.AddSystem(std::make_unique<Platform::RenderSystem>(std::move(backend)));
}

// Loads progress level _level as the flow does; whether it is in and playable.
bool LoadLevel(Platform::Engine& _engine, int _level)
{
  Morvel::SingletonFlowManager* flow = Morvel::SingletonFlowManager::Get(false);
  flow->LoadLevel(_level);
  _engine.StepFrame(FRAME);  // the load is under way: the flow has left InGame
  for (int frame = 0; frame < static_cast<int>(LOAD_SECONDS / FRAME); ++frame)
  {
    if (flow->FlowState() == Morvel::eFlowState::InGame && flow->CurrentLevel() == _level)
    {
      _engine.StepFrames(static_cast<int>(SETTLE_SECONDS / FRAME), FRAME);
      return true;
    }
    _engine.StepFrame(FRAME);
  }
  return false;
}

// The screens stay out of the picture: the game canvas is not drawn for the frame (its
// pieces stay as they are, so a screen on its way in or out carries on).
Platform::PixelImage Capture(Platform::Engine& _engine, Platform::RenderSystem& _render)
{
  Platform::GameObject* object = _engine.FindGameObject("GameCanvas");
  Platform::Canvas* canvas = object != nullptr ? object->GetComponent<Platform::Canvas>() : nullptr;
  if (canvas != nullptr)
  {
    canvas->SetEnabled(false);
  }
  _engine.StepFrame(FRAME);
  Platform::PixelImage picture = _render.CaptureScreenshot();
  if (canvas != nullptr)
  {
    canvas->SetEnabled(true);
  }
  return picture;
}
}  // namespace

int main(int _argc, char** _argv)
{
  CLI::App app{"Draws the level pictures of the level-end screen with the game's renderer"};
  std::string out;
  int size = 256;
  app.add_option("--out", out, "Folder the pictures go to (their paths are the level table's)")->required();
  app.add_option("--size", size, "Width and height of a picture, in pixels")->check(CLI::Range(16, 1024));
  CLI11_PARSE(app, _argc, _argv);

  Platform::Engine engine;
  std::string error;
  Platform::RenderSystem* render = OpenRenderer(engine, size, error);
  if (render == nullptr)
  {
    Platform::Console::Error("cannonhill-thumbnails: " + error);
    return EXIT_NO_GL;
  }
  static Morvel::MemoryFileSystem save;  // outlives the save owner
  Morvel::SceneTable::RegisterAll(engine.Scenes(), {.SaveFileSystem = &save});
  engine.Scenes().LoadScene("Bootstrap");
  engine.StepFrames(static_cast<int>(SETTLE_SECONDS / FRAME), FRAME);
  const Morvel::SingletonGameSettings* settings = Morvel::Singleton<Morvel::SingletonGameSettings>::TryGet();
  const int levels = settings != nullptr ? settings->GetTotNumLevels() : 0;
  int code = levels > 0 ? 0 : EXIT_NOT_LOADED;
  for (int level = 1; level <= levels && code == 0; ++level)
  {
    const Morvel::LevelTypeDefinition* definition = settings->GetLevelTypeDefinition(level);
    if (definition == nullptr || definition->Thumbnail.empty())
    {
      continue;  // a level without a picture path keeps its box's colour
    }
    if (!LoadLevel(engine, level))
    {
      Platform::Console::Error("cannonhill-thumbnails: level " + std::to_string(level) + " (" +
                               Morvel::SceneName(definition->Scene) + ") did not load");
      code = EXIT_NOT_LOADED;
      break;
    }
    const std::filesystem::path path = std::filesystem::path(out) / (definition->Thumbnail + ".png");
    std::error_code made;
    std::filesystem::create_directories(path.parent_path(), made);
    const Platform::PixelImage picture = Capture(engine, *render);
    if (made || picture.empty() || !picture.WritePng(path.string()))
    {
      Platform::Console::Error("cannonhill-thumbnails: " + path.string() + " was not written");
      code = EXIT_NOT_WRITTEN;
    }
  }
  if (levels == 0)
  {
    Platform::Console::Error("cannonhill-thumbnails: the game settings name no levels");
  }
  engine.Quit();
  return code;
}
