/*
 * Opens an SDL window with an OpenGL context, pumps its events and remembers where the window
 * stood while not full screen. OnFrameStart drains the SDL queue: HandleWindowEvent takes quit and
 * window events, turning them into engine messages, screen sizes and flags in the event state, and
 * the rest goes to the input system. It then notes the placement and applies a changed vsync
 * count. The noted placement is what SetFullscreen returns to, so it must not be updated while the
 * window is full screen, minimised or maximised.
 */
#include "platform/runtime/Window.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/runtime/Application.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Screen.h"

namespace Platform
{
namespace
{
constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& _settings, std::string& _error)
{
  if (_settings.offscreen)
  {
    // Needs no X server; SDL 2.30 and later no longer pick it on their own.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  // Without this hint SDL may minimise a full-screen window when it loses focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SUBSYSTEMS) != 0)
  {
    _error = std::string("could not start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL;
  flags |= _settings.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  flags |= _settings.resizable ? SDL_WINDOW_RESIZABLE : 0;
  flags |= _settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
  std::unique_ptr<Window> window(new Window());
  const int width = std::max(_settings.width, 1);
  const int height = std::max(_settings.height, 1);
  // A saved position counts only if both coordinates are given and the window could still be
  // grabbed there; otherwise the window is centred, for example after a monitor was removed.
  const bool placed = _settings.x && _settings.y && OnSomeDisplay(*_settings.x, *_settings.y, width);
  const int x = placed ? *_settings.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = placed ? *_settings.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  window->m_window = SDL_CreateWindow(_settings.title.c_str(), x, y, width, height, flags);
  if (window->m_window == nullptr)
  {
    _error = std::string("could not open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SUBSYSTEMS);
    return nullptr;
  }
  window->m_context = SDL_GL_CreateContext(window->m_window);
  if (window->m_context == nullptr)
  {
    _error = std::string("could not create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window and SDL
  }
  SDL_GL_MakeCurrent(window->m_window, window->m_context);
  // glGetString needs a current context, hence the call after SDL_GL_MakeCurrent.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  window->m_glVersion = version != nullptr ? version : "unknown";
  window->SetVSync(_settings.vsync);
  Application::SetVSyncCount(_settings.vsync ? 1 : 0);
  // Read back so that OnFrameStart reacts only to counts changed after this point.
  window->m_appliedVSyncCount = Application::vSyncCount();
  Screen::SetSize(window->drawableWidth(), window->drawableHeight());
  Screen::SetFullScreenFlag(_settings.fullscreen);
  // The requested placement is the fallback: a full-screen or hidden window makes
  // NoteWindowedPlacement return early, and these values remain.
  window->m_windowed = {placed ? _settings.x : std::nullopt, placed ? _settings.y : std::nullopt, width, height};
  window->NoteWindowedPlacement();
  return window;
}

bool Window::OnSomeDisplay(int _x, int _y, int _width)
{
  // Enough of the window to grab it by: its top strip, a title bar's height, must show.
  constexpr int GRIP = 32;
  const SDL_Rect top{_x, _y, std::max(_width, 1), GRIP};
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display)
  {
    SDL_Rect bounds{};
    SDL_Rect overlap{};
    // At least 32 pixels of the strip's width must lie on one display. On a display 1920 wide
    // starting at 0, a window at x 1900 shows 20 and fails, while one at 1800 shows 120 and
    // passes. A window narrower than 32 must show its full width.
    if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_IntersectRect(&top, &bounds, &overlap) == SDL_TRUE &&
        overlap.w >= std::min(GRIP, top.w))
    {
      return true;
    }
  }
  return false;
}

void Window::NoteWindowedPlacement()
{
  if (m_window == nullptr || fullscreen())
  {
    return;
  }
  const Uint32 flags = SDL_GetWindowFlags(m_window);
  if ((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_HIDDEN)) != 0)
  {
    return;  // the size to come back to is the one before
  }
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(m_window, &x, &y);
  // A driver without a desktop (the offscreen one) answers with the "centred" request.
  if (!SDL_WINDOWPOS_ISCENTERED(x) && !SDL_WINDOWPOS_ISUNDEFINED(x) && !SDL_WINDOWPOS_ISCENTERED(y) &&
      !SDL_WINDOWPOS_ISUNDEFINED(y))
  {
    // Both coordinates must be real before either is stored, so the pair always comes from one
    // reading.
    m_windowed.x = x;
    m_windowed.y = y;
  }
  SDL_GetWindowSize(m_window, &m_windowed.width, &m_windowed.height);
}

bool Window::fullscreen() const
{
  // SDL's desktop full-screen flag contains this bit, so the test covers both kinds of full
  // screen.
  return m_window != nullptr && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetWindowedSize(int _width, int _height)
{
  m_windowed.width = std::max(_width, 1);
  m_windowed.height = std::max(_height, 1);
  // In full screen the size is only stored; SetFullscreen applies it on the way back.
  if (m_window != nullptr && !fullscreen())
  {
    SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
  }
}

Window::~Window()
{
  if (m_context != nullptr)
  {
    // The context goes before the window it was created for, and SDL's subsystems last.
    SDL_GL_DeleteContext(m_context);
  }
  if (m_window != nullptr)
  {
    SDL_DestroyWindow(m_window);
  }
  SDL_QuitSubSystem(SUBSYSTEMS);
}

void Window::OnFrameStart()
{
  Engine* engine = Engine::TryCurrent();
  // A spectator's input system, when set, receives the events in place of the current one.
  InputSystem* input = m_viewerInput != nullptr ? m_viewerInput : InputSystem::Current();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0)
  {
    // With no current engine, window events are not interpreted and go to the input system like
    // the others.
    if (engine != nullptr && HandleWindowEvent(event, *engine, m_events))
    {
      continue;
    }
    if (input != nullptr)
    {
      input->QueueEvent(event);
    }
  }
  NoteWindowedPlacement();
  if (Application::vSyncCount() != m_appliedVSyncCount)
  {
    m_appliedVSyncCount = Application::vSyncCount();
    SetVSync(m_appliedVSyncCount > 0);
  }
}

// Returns true when the event is used up. Window events count as used up even when no case
// matches, so they do not reach the input system.
bool Window::HandleWindowEvent(const SDL_Event& _event, Engine& _engine, EventState& _state)
{
  if (_event.type == SDL_QUIT)
  {
    _engine.Quit();
    return true;
  }
  if (_event.type != SDL_WINDOWEVENT)
  {
    return false;
  }
  switch (_event.window.event)
  {
    case SDL_WINDOWEVENT_EXPOSED:
      _state.needsRedraw = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // The flag makes the pause message go out once per minimising, even if SDL repeats the
      // event.
      if (!_state.minimised)
      {
        _state.minimised = true;
        if (_state.sendsMessages)
        {
          _engine.SendApplicationPause(true);
        }
      }
      break;
    // Coming back can raise several of these events; the first clears the flag, so resume is sent
    // once.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      _state.needsRedraw = true;
      if (_state.minimised)
      {
        _state.minimised = false;
        if (_state.sendsMessages)
        {
          _engine.SendApplicationPause(false);
        }
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!_state.focused)
      {
        _state.focused = true;
        if (_state.sendsMessages)
        {
          _engine.SendApplicationFocus(true);
        }
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (_state.focused)
      {
        _state.focused = false;
        // Keys and buttons released while another window has focus never reach us.
        if (InputSystem* input = _engine.GetSystem<InputSystem>())
        {
          // Released even when messages are off, or a held key would stay down after focus
          // returns.
          input->ReleaseAll();
        }
        if (_state.sendsMessages)
        {
          _engine.SendApplicationFocus(false);
        }
      }
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      _state.needsRedraw = true;
      Screen::SetSize(_event.window.data1, _event.window.data2);
      break;
    default:
      break;
  }
  return true;
}

void Window::SetSpectator(InputSystem* _viewerInput)
{
  m_viewerInput = _viewerInput;
  // While spectating, the engine gets no pause or focus messages, but the flags are still tracked,
  // so they are right when messages resume.
  m_events.sendsMessages = _viewerInput == nullptr;
}

void Window::SetTitle(const std::string& _title) { SDL_SetWindowTitle(m_window, _title.c_str()); }

void Window::Present()
{
  SDL_GL_SwapWindow(m_window);
  ++m_presented;
}

bool Window::TakeRedrawRequest()
{
  const bool asked = m_events.needsRedraw;
  // Reading clears the request, so several exposures between two calls lead to one redraw.
  m_events.needsRedraw = false;
  return asked;
}

int Window::drawableWidth() const
{
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(m_window, &width, &height);
  return width;
}

int Window::drawableHeight() const
{
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(m_window, &width, &height);
  return height;
}

int Window::refreshRate() const
{
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(m_window, &mode) != 0)
  {
    // Zero stands for a display mode that could not be read, so callers must not divide by the
    // result unchecked.
    return 0;
  }
  return mode.refresh_rate;
}

void Window::SetVSync(bool _on)
{
  m_vsync = _on;
  // Only a failure to turn vsync on is reported; a failure to turn it off passes silently.
  if (SDL_GL_SetSwapInterval(_on ? 1 : 0) != 0 && _on)
  {
    Console::Warning(std::string("Window: vsync not available: ") + SDL_GetError());
  }
}

void Window::SetFullscreen(bool _on)
{
  if (_on)
  {
    // Must come before the switch: once the window is full screen, NoteWindowedPlacement returns
    // without storing anything.
    NoteWindowedPlacement();
  }
  SDL_SetWindowFullscreen(m_window, _on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  Screen::SetFullScreenFlag(_on);
  if (!_on)
  {
    // Back to the window as it was (some window managers forget a size set meanwhile).
    SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
  }
}
}  // namespace Platform
