#pragma once
// Window: the game's SDL window and its OpenGL 3.3 core context. It is an EngineSystem:
// at each frame's start it polls SDL's events, turns the window's own events into the
// runtime's notifications (close -> Engine::Quit, minimised -> pause, focus) and queues
// the rest for the InputSystem, so add it before the InputSystem. The window owns the
// GL context; the GL renderer draws into it and asks it to present.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <SDL2/SDL.h>

#include "platform/runtime/EngineSystem.h"

namespace Platform
{
class Engine;
class InputSystem;

struct WindowSettings
{
  std::string title = "Cannonhill";
  int width = 540;  // portrait, like the phone the game was made for
  int height = 960;
  // Where the window's top-left corner goes; none (or a place on no display, such as
  // one of a screen unplugged since) centres it.
  std::optional<int> x;
  std::optional<int> y;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  // No visible window: SDL's offscreen driver (EGL pbuffer), for headless screenshots.
  bool offscreen = false;
};

class Window final : public EngineSystem
{
 public:
  // Opens SDL's video, the window and its GL context; on failure returns none and
  // fills _error with the reason.
  static std::unique_ptr<Window> Open(const WindowSettings& _settings, std::string& _error);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // What the window's event handling remembers between events.
  struct EventState
  {
    bool minimised = false;
    bool focused = true;
    // Off for a window that only shows a replay: the replay brings the recorded messages.
    bool sendsMessages = true;
    // The desktop showed, uncovered or resized the window: what it shows must be drawn
    // again even if the frame did not change.
    bool needsRedraw = false;
  };

  void OnFrameStart() override;
  // The window's own events; returns false for events that belong to the input.
  static bool HandleWindowEvent(const SDL_Event& _event, Engine& _engine, EventState& _state);

  // A window that shows a replay: its minimise and focus changes reach the game no more,
  // and the player's keys, buttons and pointer go to _viewerInput (the replay's own
  // controls, not the engine's input) instead. None makes it a player's window again.
  void SetSpectator(InputSystem* _viewerInput);
  void SetTitle(const std::string& _title);

  void Present();
  // Frames presented so far: a renderer that found nothing changed may not present.
  uint64_t presentedFrames() const { return m_presented; }
  // Whether the desktop asked for the picture since the last call (see needsRedraw).
  bool TakeRedrawRequest();
  int drawableWidth() const;
  int drawableHeight() const;
  void SetVSync(bool _on);
  bool vsync() const { return m_vsync; }  // asked for; whether the swap waits is another matter
  // The refresh rate of the display the window is on, in Hz; 0 when SDL does not know it.
  int refreshRate() const;
  void SetFullscreen(bool _on);
  bool fullscreen() const;

  // The window's size and place while it is a window (in full screen: before it was).
  struct Placement
  {
    std::optional<int> x;  // none while the desktop has not said where the window is
    std::optional<int> y;
    int width = 0;
    int height = 0;
  };
  Placement windowedPlacement() const { return m_windowed; }
  // A new size for the window (kept for when full screen ends).
  void SetWindowedSize(int _width, int _height);
  // Whether the top strip of a window that wide at that place (its title bar, where it is
  // grabbed) would show on one of the displays.
  static bool OnSomeDisplay(int _x, int _y, int _width);
  const std::string& glVersion() const { return m_glVersion; }

 private:
  Window() = default;
  void NoteWindowedPlacement();

  SDL_Window* m_window = nullptr;
  SDL_GLContext m_context = nullptr;
  bool m_vsync = true;
  EventState m_events;
  InputSystem* m_viewerInput = nullptr;
  int m_appliedVSyncCount = -1;
  uint64_t m_presented = 0;
  Placement m_windowed;
  std::string m_glVersion;
};
}  // namespace Platform
