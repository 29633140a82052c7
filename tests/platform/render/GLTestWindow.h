#pragma once
// Opening a small GL window for pixel tests: under Xvfb (or any X display) when DISPLAY
// is set, else through SDL's offscreen driver; none (with the reason) when neither works.

#include <cstdlib>
#include <memory>
#include <string>

#include <dlfcn.h>

#include "platform/runtime/Window.h"

namespace RenderTest
{
inline std::unique_ptr<Platform::Window> OpenTestWindow(int _width, int _height, std::string& _why)
{
  const char* display = std::getenv("DISPLAY");
  const bool hasDisplay = display != nullptr && *display != '\0';
  Platform::WindowSettings settings;
  settings.width = _width;
  settings.height = _height;
  settings.vsync = false;
  settings.resizable = false;
  settings.offscreen = !hasDisplay;
  std::unique_ptr<Platform::Window> window = Platform::Window::Open(settings, _why);
  if (!window && hasDisplay)
  {
    settings.offscreen = true;
    window = Platform::Window::Open(settings, _why);
  }
  return window;
}

// Closing SDL's video unloads Mesa's driver libraries, and the few blocks they keep
// until exit then read as leaks to the sanitizer: hold SDL's video and the drivers
// loaded for the rest of the test run.
inline void KeepDriversLoaded()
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
}  // namespace RenderTest
