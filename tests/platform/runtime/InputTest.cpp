// SDL event tables turned into pointer events, keys and axes, as a player's devices
// deliver them.

#include <gtest/gtest.h>

#include "platform/runtime/Input.h"
#include "platform/runtime/PointerCapture.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Screen.h"

using namespace Platform;

namespace
{
// Builds SDL events by hand, queues them on an InputSystem and steps the engine, then reads what
// the game would see, mostly through the static Input calls. Queued events take effect in
// StepFrame. Pointer events, typed text and presses of the back key last for that one frame, so
// they are read before the next step. Positions come out in pixels of a 540 by 960 screen, with y
// counted from the bottom. The last test drives a virtual gamepad instead and takes its events
// from SDL's own queue.
constexpr float FRAME = 0.1F;

SDL_Event MouseButton(bool _down, int _x, int _y, Uint32 _which = 0)
{
  SDL_Event event{};
  event.type = _down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.which = _which;
  event.button.x = _x;
  event.button.y = _y;
  return event;
}

SDL_Event MouseMotion(int _x, int _y)
{
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = _x;
  event.motion.y = _y;
  return event;
}

// SDL gives finger positions as fractions of the window with y downwards, so (0.25, 0.75) becomes
// pixel (135, 240) counted from the bottom.
SDL_Event Finger(Uint32 _type, SDL_FingerID _id, float _x, float _y)
{
  SDL_Event event{};
  event.type = _type;
  event.tfinger.fingerId = _id;
  event.tfinger.x = _x;
  event.tfinger.y = _y;
  return event;
}

SDL_Event Key(bool _down, SDL_Scancode _code)
{
  SDL_Event event{};
  event.type = _down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = _code;
  return event;
}

SDL_Event PadAxis(Uint8 _axis, Sint16 _value)
{
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.axis = _axis;
  event.caxis.value = _value;
  return event;
}

SDL_Event PadButton(bool _down, Uint8 _button)
{
  SDL_Event event{};
  event.type = _down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.button = _button;
  return event;
}

// The engine is new for each test, but the screen size is static: the constructor fixes it so that
// the expected pixels are exact, and the destructor puts the default back for later tests.
class InputTest : public ::testing::Test
{
 protected:
  InputTest()
  {
    Screen::SetSize(540, 960);
    input = &engine.AddSystem(std::make_unique<InputSystem>());
  }
  ~InputTest() override { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }

  // An empty list still steps the engine, which is how the tests end states that last one frame.
  void Frame(std::initializer_list<SDL_Event> _events)
  {
    for (const SDL_Event& event : _events)
    {
      input->QueueEvent(event);
    }
    engine.StepFrame(FRAME);
  }

  Engine engine;
  // Owned by engine, which took the unique_ptr.
  InputSystem* input = nullptr;
};

// Each step is one frame. A motion is a Drag only between press and release, and two motions in a
// frame give two Drags, not a merged one. mousePosition() follows the mouse either way and ends on
// the last event: y 870 becomes 960 - 870 = 90.
TEST_F(InputTest, TheLeftMouseButtonIsPointerZeroThroughPressDragAndRelease)
{
  struct Step
  {
    std::vector<SDL_Event> events;
    std::vector<PointerEvent::ePhase> phases;
    Vector2 position;
  };
  // SDL's y grows downwards from the top; ours grows upwards from the bottom.
  const Step steps[] = {
      {{MouseMotion(10, 10)}, {}, {10, 950}},  // hovering sends nothing
      {{MouseButton(true, 100, 900)}, {PointerEvent::ePhase::Down}, {100, 60}},
      {{MouseMotion(120, 880), MouseMotion(130, 870)},
       {PointerEvent::ePhase::Drag, PointerEvent::ePhase::Drag},
       {130, 90}},
      {{MouseButton(false, 130, 870)}, {PointerEvent::ePhase::Up}, {130, 90}},
      {{MouseMotion(300, 300)}, {}, {300, 660}},
  };
  for (size_t i = 0; i < std::size(steps); ++i)
  {
    SCOPED_TRACE(i);
    for (const SDL_Event& event : steps[i].events)
    {
      input->QueueEvent(event);
    }
    engine.StepFrame(FRAME);
    const auto& events = Input::pointerEvents();
    // Must stop the test on a mismatch, as the loop below indexes phases by the number of events.
    ASSERT_EQ(events.size(), steps[i].phases.size());
    for (size_t k = 0; k < events.size(); ++k)
    {
      EXPECT_EQ(events[k].pointerId, PointerEvent::MOUSE_POINTER_ID);
      EXPECT_EQ(events[k].phase, steps[i].phases[k]);
    }
    EXPECT_EQ(Input::mousePosition(), steps[i].position);
  }
}

TEST_F(InputTest, FingersGetTheirOwnIdsAndTouchMouseEventsAreNotCountedTwice)
{
  // The second event is the mouse press SDL makes up from the same touch; if it were taken, one
  // tap would count as two pointers.
  Frame({Finger(SDL_FINGERDOWN, 77, 0.5F, 0.5F), MouseButton(true, 270, 480, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(Input::pointerEvents().size(), 1U);
  const PointerEvent first = Input::pointerEvents()[0];
  EXPECT_EQ(first.pointerId, 1);
  EXPECT_EQ(first.position, Vector2(270, 480));

  // Finger 77 goes from 480 to 720 pixels above the bottom, hence the delta of 240, while
  // pressPosition stays where it went down.
  Frame({Finger(SDL_FINGERDOWN, 12, 0.25F, 0.75F), Finger(SDL_FINGERMOTION, 77, 0.5F, 0.25F)});
  ASSERT_EQ(Input::pointerEvents().size(), 2U);
  EXPECT_EQ(Input::pointerEvents()[0].pointerId, 2);
  EXPECT_EQ(Input::pointerEvents()[0].position, Vector2(135, 240));
  EXPECT_EQ(Input::pointerEvents()[1].phase, PointerEvent::ePhase::Drag);
  EXPECT_EQ(Input::pointerEvents()[1].delta, Vector2(0, 240));
  EXPECT_EQ(Input::pointerEvents()[1].pressPosition, Vector2(270, 480));

  Frame({Finger(SDL_FINGERUP, 77, 0.5F, 0.25F), Finger(SDL_FINGERMOTION, 999, 0.1F, 0.1F)});
  ASSERT_EQ(Input::pointerEvents().size(), 1U) << "a finger never seen going down is ignored";
  EXPECT_EQ(Input::pointerEvents()[0].phase, PointerEvent::ePhase::Up);
  // The Up freed id 1 while finger 12 still holds 2, so the newcomer gets 1 and not 3.
  Frame({Finger(SDL_FINGERDOWN, 5, 0.1F, 0.1F)});
  EXPECT_EQ(Input::pointerEvents()[0].pointerId, 1) << "a freed id is reused";
}

TEST_F(InputTest, AReaderHoldingOnePointerIgnoresASecondOne)
{
  PointerCapture capture([](const Vector2& _at) { return _at.x < 270.0F; });
  std::vector<bool> concerned;
  // Has to run after every Frame, since the next one replaces the events. concerned gathers one
  // answer per event over the whole test.
  const auto feed = [&]
  {
    for (const PointerEvent& event : Input::pointerEvents())
    {
      concerned.push_back(capture.Feed(event));
    }
  };
  Frame({Finger(SDL_FINGERDOWN, 1, 0.75F, 0.5F)});  // outside the reader's area
  feed();
  Frame({Finger(SDL_FINGERDOWN, 2, 0.25F, 0.5F)});  // inside: captured
  feed();
  // Finger 3 also presses inside the area (x 108), but the capture belongs to pointer 2: Feed
  // answers false for the press and true for the drag to x 162.
  Frame({Finger(SDL_FINGERDOWN, 3, 0.2F, 0.5F), Finger(SDL_FINGERMOTION, 2, 0.3F, 0.5F)});
  feed();
  EXPECT_EQ(capture.pointerId(), 2);
  EXPECT_EQ(capture.position(), Vector2(162, 480));
  // The Up of the captured pointer still concerns the reader and ends the capture. Finger 3 is
  // down inside the area, but its drag does not start a new one.
  Frame({Finger(SDL_FINGERUP, 2, 0.3F, 0.5F), Finger(SDL_FINGERMOTION, 3, 0.1F, 0.5F)});
  feed();
  EXPECT_FALSE(capture.isPressed());
  EXPECT_EQ(concerned, (std::vector<bool>{false, true, false, true, true, false}));
}

// A frame moves the axis by 3 * 0.1 = 0.3, and the value stops at 1.0 where the sum would be 1.2.
// On reversal the remaining 0.4 is dropped before the step, which gives -0.3 and not 0.1. With A
// and D both down the raw value is 0, so the axis falls back to 0. Each step starts from the state
// the one before left.
TEST_F(InputTest, KeyboardAxesRiseAndFallGraduallyAndSnapWhenReversed)
{
  struct Step
  {
    const char* what;
    std::vector<SDL_Event> events;
    float horizontal;
    float raw;
  };
  // Sensitivity and gravity 3 per second; frames of 0.1 s.
  const Step steps[] = {
      {"right pressed", {Key(true, SDL_SCANCODE_RIGHT)}, 0.3F, 1.0F},
      {"held", {}, 0.6F, 1.0F},
      {"held", {}, 0.9F, 1.0F},
      {"held to the top", {}, 1.0F, 1.0F},
      {"released", {Key(false, SDL_SCANCODE_RIGHT)}, 0.7F, 0.0F},
      {"falls", {}, 0.4F, 0.0F},
      {"reversed with A: snaps through 0", {Key(true, SDL_SCANCODE_A)}, -0.3F, -1.0F},
      {"both held cancel out", {Key(true, SDL_SCANCODE_D)}, 0.0F, 0.0F},
  };
  for (const Step& step : steps)
  {
    SCOPED_TRACE(step.what);
    for (const SDL_Event& event : step.events)
    {
      input->QueueEvent(event);
    }
    engine.StepFrame(FRAME);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), step.horizontal, 1e-4F);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), step.raw);
  }
}

TEST_F(InputTest, TheGamepadStickAndDpadDriveTheAxesAndBIsTheBackKey)
{
  Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767)});
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0F, 1e-4F) << "a stick answers at once";
  EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0F, 1e-4F) << "stick up is positive";
  // 3000 of 32767 is about 0.09 of full deflection, which has to read as exactly 0.
  Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0)});
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0F) << "inside the dead zone";
  Frame({PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_DOWN)});
  EXPECT_NEAR(Input::GetAxis("Vertical"), -0.3F, 1e-4F) << "the d-pad rises like a key";
  EXPECT_FALSE(Input::backPressed());
  Frame({PadButton(true, SDL_CONTROLLER_BUTTON_B)});
  EXPECT_TRUE(Input::backPressed());
  // B has not been released, so this shows that holding it does not repeat the press.
  Frame({});
  EXPECT_FALSE(Input::backPressed()) << "only on the frame it went down";
  Frame({Key(true, SDL_SCANCODE_ESCAPE)});
  EXPECT_TRUE(Input::backPressed());
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputTest, TypedTextAndBackspaceReachTheInputString)
{
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "Zo\xC3\xAB");
  // The two bytes C3 AB are one UTF-8 character and pass through unchanged; the backspace follows
  // as a \b character, in event order.
  Frame({text, Key(true, SDL_SCANCODE_BACKSPACE)});
  EXPECT_EQ(Input::inputString(), "Zo\xC3\xAB\b");
  Frame({});
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, LosingFocusReleasesKeysAndPointers)
{
  Frame({Key(true, SDL_SCANCODE_W), MouseButton(true, 10, 10)});
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  // Called outside StepFrame, so its effect shows at once: the Up lands behind the Down already in
  // this frame's list, and a reader of the events sees the drag end.
  input->ReleaseAll();
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  ASSERT_FALSE(input->pointerEvents().empty());
  EXPECT_EQ(input->pointerEvents().back().phase, PointerEvent::ePhase::Up);
  EXPECT_TRUE(input->activePointers().empty());
}
// A gamepad plugged in while the game runs (SDL's virtual pad: the same events a real one
// sends) drives the axes at once; pulled out with a button and the d-pad held, both let go.
TEST_F(InputTest, AGamepadCanComeAndGoAtAnyTime)
{
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
  {
    GTEST_SKIP() << "no SDL game controller subsystem: " << SDL_GetError();
  }
  const auto pump = [this]
  {
    SDL_Event event;
    // Turns the changed state of the virtual pad into SDL events, so it has to come before the
    // queue is drained.
    SDL_JoystickUpdate();
    while (SDL_PollEvent(&event) != 0)
    {
      input->QueueEvent(event);
    }
    engine.StepFrame(FRAME);
  };
  // The second round shows that a removed pad leaves nothing behind that keeps a later one from
  // working.
  for (int round = 0; round < 2; ++round)
  {
    SCOPED_TRACE(round == 0 ? "first plugged in" : "plugged in again");
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    pump();
    EXPECT_TRUE(input->hasGamepad());
    // SDL looks only among opened joysticks, so a non-null pad also shows that the device was
    // opened during the pump above.
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    pump();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0F, 1e-4F);
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButtonA));
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    // Detached with the stick, the button and the d-pad still held, so one frame later all three
    // must read as let go.
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    pump();
    EXPECT_FALSE(input->hasGamepad());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0F) << "a pad pulled out steers no more";
    EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButtonA)) << "its buttons let go";
    EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow)) << "and so does its d-pad";
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
