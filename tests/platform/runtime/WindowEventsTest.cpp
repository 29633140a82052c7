// The window's own events reach the components as quit, pause and focus.

#include <gtest/gtest.h>

#include "platform/runtime/Screen.h"
#include "platform/runtime/Window.h"
#include "support/Recorder.h"

using namespace Platform;

namespace
{
// Feeds hand-made SDL events straight to Window::HandleWindowEvent, with no real window, and
// checks what reaches a recording component, the engine's quit flag and the static Screen size.
// The helper zeroes the event before filling it in, so unused fields are defined.
SDL_Event WindowEvent(Uint8 _what, int _a = 0, int _b = 0)
{
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = _what;
  event.window.data1 = _a;
  event.window.data2 = _b;
  return event;
}

TEST(WindowEventsTest, MinimiseFocusAndCloseBecomePauseFocusAndQuit)
{
  Engine engine;
  auto log = std::make_shared<TestSupport::Log>();
  GameObject::Create("Listener")->AddComponent<TestSupport::Recorder>(log, "R");
  // Adding the component may already have logged entries of its own, and the comparison below
  // covers the whole log.
  log->clear();
  // The state is passed to each call, which lets the handler see that the second minimise changes
  // nothing: six events give five log entries.
  Window::EventState state;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  const SDL_Event events[] = {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),   WindowEvent(SDL_WINDOWEVENT_MINIMIZED),
                              WindowEvent(SDL_WINDOWEVENT_MINIMIZED),    WindowEvent(SDL_WINDOWEVENT_RESTORED),
                              WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), quit};
  for (const SDL_Event& event : events)
  {
    // The repeated minimise also counts as handled, although it logs nothing.
    EXPECT_TRUE(Window::HandleWindowEvent(event, engine, state));
  }
  EXPECT_FALSE(Window::HandleWindowEvent(key, engine, state)) << "keys belong to the input";
  EXPECT_EQ(*log, (TestSupport::Log{"R:Focus(false)", "R:Pause(true)", "R:Pause(false)", "R:Focus(true)",
                                    "R:OnApplicationQuit"}));
  EXPECT_TRUE(engine.QuitRequested());
}

TEST(WindowEventsTest, AResizeUpdatesTheScreenSize)
{
  Engine engine;
  Window::EventState state;
  Window::HandleWindowEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600), engine, state);
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  // The screen size is static and outlives this test's engine, so the defaults are put back for
  // later tests.
  Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
}
}  // namespace
