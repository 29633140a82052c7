#include "support/GLWindowFixture.h"

#include <cstdlib>

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include "platform/render/GLRenderBackend.h"
#include "platform/runtime/Screen.h"

// libdbus's block that SDL leaves behind is suppressed for every test program in
// support/TestMain.cpp: SDL's audio starts libdbus too, with or without a window.

namespace TestSupport
{
namespace
{
// Closing SDL's video unloads Mesa's driver libraries, and the few blocks they keep
// until exit then read as leaks to the sanitizer: hold SDL's video and the drivers
// loaded for the rest of the test run.
void KeepDriversLoaded()
{
  static const bool kept = []
  {
    for (const char* library :
         {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    {
      dlopen(library, RTLD_NOW | RTLD_NODELETE | RTLD_NOLOAD);
      dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }();
  (void)kept;
}
}  // namespace

std::unique_ptr<Platform::Window> GLWindowFixture::OpenTestWindow(int _width, int _height, std::string& _why)
{
  const char* display = std::getenv("DISPLAY");
  const bool hasDisplay = display != nullptr && *display != '\0';
  Platform::WindowSettings settings;
  settings.width = _width;
  settings.height = _height;
  settings.vsync = false;
  settings.resizable = false;
  settings.offscreen = !hasDisplay;
  std::unique_ptr<Platform::Window> opened = Platform::Window::Open(settings, _why);
  if (!opened && hasDisplay)
  {
    settings.offscreen = true;
    opened = Platform::Window::Open(settings, _why);
  }
  return opened;
}

void GLWindowFixture::SetUp()
{
  std::string why;
  std::unique_ptr<Platform::Window> opened = OpenTestWindow(m_width, m_height, why);
  if (!opened)
  {
    GTEST_SKIP() << "no OpenGL 3.3 context (neither X display nor offscreen): " << why;
  }
  KeepDriversLoaded();
  window = &engine.AddSystem(std::move(opened));
  AddSystemsBeforeRender();
  auto backend = std::make_unique<Platform::GLRenderBackend>(*window);
  ASSERT_TRUE(backend->ready());
  render = &engine.AddSystem(std::make_unique<Platform::RenderSystem>(std::move(backend)));
}

void GLWindowFixture::TearDown()
{
  Platform::Screen::SetSize(Platform::Screen::DEFAULT_WIDTH, Platform::Screen::DEFAULT_HEIGHT);
}

Platform::PixelImage GLWindowFixture::Draw()
{
  engine.StepFrame(1.0F / 60.0F);
  return render->CaptureScreenshot();
}
}  // namespace TestSupport
