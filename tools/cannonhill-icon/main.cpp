// cannonhill-icon: the game's application icon, drawn by the game's own renderer: the
// first car model of the catalogue seen from the front and above, on a clear background,
// for each size of the desktop's icon theme.
//
//   cannonhill-icon --out DIR [--name NAME] [--sizes 16,32,...] [--model car_01]
//
// writes DIR/NxN/apps/NAME.png for every size (the hicolor theme's layout). The car is
// drawn once at a large size with GL on SDL's offscreen driver (no display needed), on a
// black and then on a white background: where the two frames differ the background shows
// through, so each pixel's coverage comes out of the pair whatever the framebuffer's
// alpha. Each size is then an area average of the large frame, so small icons stay smooth.
//
// Exit codes: 0 written, 1 bad command line, 2 no OpenGL here, 3 a file not written.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "game/content/RacePrefabs.h"
#include "platform/render/Camera.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Window.h"

namespace
{
constexpr int EXIT_NO_GL = 2;
constexpr int EXIT_NOT_WRITTEN = 3;
constexpr int DRAWN_SIZE = 512;

struct Frames
{
  Platform::PixelImage onBlack;
  Platform::PixelImage onWhite;
};

Platform::Camera& BuildStage(const std::string& _model, std::string& _error)
{
  Platform::RenderSettings::SetAmbientLight({0.55F, 0.55F, 0.6F, 1.0F});
  Platform::RenderSettings::SetSkybox(nullptr);
  Platform::RenderSettings::SetFog(false);
  Platform::GameObject* sun = Platform::GameObject::Create("Sun");
  sun->transform().SetEulerAngles({45.0F, -35.0F, 0.0F});
  sun->AddComponent<Platform::Light>()->intensity = 0.85F;

  Morvel::RacePrefabs::RegisterAll();
  const Platform::Prefab* car = Platform::Resources::LoadPrefab("cars/prefabs/normal/" + _model, &_error);
  if (car != nullptr)
  {
    Platform::GameObject* shown = car->Instantiate(nullptr);
    // Three quarters from the front: the face of the car and one side.
    shown->transform().SetEulerAngles({0.0F, 215.0F, 0.0F});
  }
  Platform::GameObject* eye = Platform::GameObject::Create("Camera");
  eye->SetTag(Platform::Camera::MAIN_CAMERA_TAG);
  eye->transform().SetPosition({0.0F, 3.6F, -7.6F});
  eye->transform().LookAt({-0.55F, 0.4F, 0.0F});
  auto* camera = eye->AddComponent<Platform::Camera>();
  camera->fieldOfView = 30.0F;
  camera->clearFlags = Platform::Camera::eClearFlags::SolidColor;
  return *camera;
}

// The icon at full size with its coverage: the pair of frames turned into colour and alpha.
Platform::PixelImage Matte(const Frames& _frames)
{
  const int size = _frames.onBlack.width();
  Platform::PixelImage icon(size, size);
  for (int y = 0; y < size; ++y)
  {
    for (int x = 0; x < size; ++x)
    {
      const Platform::Rgba8 black = _frames.onBlack.At(x, y);
      const Platform::Rgba8 white = _frames.onWhite.At(x, y);
      // On black a pixel is colour * alpha; on white, the same plus (1 - alpha) of white.
      const int difference = ((white.r - black.r) + (white.g - black.g) + (white.b - black.b)) / 3;
      const int alpha = std::clamp(255 - difference, 0, 255);
      const auto unpremultiply = [alpha](uint8_t _value)
      { return static_cast<uint8_t>(alpha == 0 ? 0 : std::min(255, _value * 255 / alpha)); };
      icon.Set(x, y,
               {unpremultiply(black.r), unpremultiply(black.g), unpremultiply(black.b), static_cast<uint8_t>(alpha)});
    }
  }
  return icon;
}

// The area average of _icon at _size: colours weighted by their coverage.
Platform::PixelImage Shrink(const Platform::PixelImage& _icon, int _size)
{
  Platform::PixelImage shrunk(_size, _size);
  const double scale = static_cast<double>(_icon.width()) / _size;
  for (int y = 0; y < _size; ++y)
  {
    for (int x = 0; x < _size; ++x)
    {
      double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
      int count = 0;
      for (int sy = static_cast<int>(y * scale); sy < static_cast<int>((y + 1) * scale); ++sy)
      {
        for (int sx = static_cast<int>(x * scale); sx < static_cast<int>((x + 1) * scale); ++sx)
        {
          const Platform::Rgba8 pixel = _icon.At(sx, sy);
          const double weight = pixel.a / 255.0;
          r += pixel.r * weight;
          g += pixel.g * weight;
          b += pixel.b * weight;
          a += weight;
          ++count;
        }
      }
      const auto channel = [a](double _sum) { return static_cast<uint8_t>(a > 0.0 ? std::lround(_sum / a) : 0); };
      shrunk.Set(x, y, {channel(r), channel(g), channel(b), static_cast<uint8_t>(std::lround(255.0 * a / count))});
    }
  }
  return shrunk;
}

bool Draw(const std::string& _model, Frames& _frames, std::string& _error)
{
  Platform::WindowSettings settings;
  settings.width = DRAWN_SIZE;
  settings.height = DRAWN_SIZE;
  settings.offscreen = true;
  settings.vsync = false;
  settings.resizable = false;
  std::unique_ptr<Platform::Window> window = Platform::Window::Open(settings, _error);
  if (!window)
  {
    return false;
  }
  Platform::Engine engine;
  Platform::Window& shown = engine.AddSystem(std::move(window));
  auto backend = std::make_unique<Platform::GLRenderBackend>(shown);
  if (!backend->ready())
  {
    _error = "the OpenGL renderer could not start";
    return false;
  }
  auto& render = engine.AddSystem(std::make_unique<Platform::RenderSystem>(std::move(backend)));
  Platform::Camera& camera = BuildStage(_model, _error);
  if (!_error.empty())
  {
    return false;
  }
  for (Platform::PixelImage* frame : {&_frames.onBlack, &_frames.onWhite})
  {
    const float shade = frame == &_frames.onBlack ? 0.0F : 1.0F;
    camera.backgroundColor = {shade, shade, shade, 1.0F};
    engine.StepFrame(1.0F / 60.0F);
    *frame = render.CaptureScreenshot();
  }
  engine.Quit();
  if (_frames.onBlack.width() != DRAWN_SIZE || _frames.onBlack.height() != DRAWN_SIZE ||
      _frames.onWhite.width() != DRAWN_SIZE)
  {
    _error = "the frame came back empty or of another size";
    return false;
  }
  return true;
}
}  // namespace

int main(int _argc, char** _argv)
{
  CLI::App app{"Draws Cannonhill's application icon with the game's renderer"};
  std::string out;
  std::string name = "cannonhill";
  std::string model = "car_01";
  std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256, 512};
  app.add_option("--out", out, "Folder of the icon theme (DIR/NxN/apps/NAME.png)")->required();
  app.add_option("--name", name, "The icon's name (the application's id)");
  app.add_option("--model", model, "The car model drawn");
  app.add_option("--sizes", sizes, "The sizes, in pixels")->delimiter(',')->check(CLI::Range(1, DRAWN_SIZE));
  CLI11_PARSE(app, _argc, _argv);

  Frames frames;
  std::string error;
  if (!Draw(model, frames, error))
  {
    Platform::Console::Error("cannonhill-icon: " + error);
    return EXIT_NO_GL;
  }
  const Platform::PixelImage icon = Matte(frames);
  for (const int size : sizes)
  {
    const std::filesystem::path folder =
        std::filesystem::path(out) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const std::string path = (folder / (name + ".png")).string();
    if (made || !Shrink(icon, size).WritePng(path))
    {
      Platform::Console::Error("cannonhill-icon: " + path + " was not written");
      return EXIT_NOT_WRITTEN;
    }
  }
  return 0;
}
