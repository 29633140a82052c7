// The settings screen played through the real input layer: synthetic SDL mouse, touch and
// keyboard events go into the InputSystem exactly as the window queues a player's, and
// the interface hears them in the same frame. SDL reports window positions from the
// top-left; the screen's layout is asymmetric, so a y read the wrong way round would land
// on another element.

#include <cstring>

#include <gtest/gtest.h>

#include "SettingsTestScreen.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/UISystem.h"

using namespace Platform;
using UITest::SettingsTestScreen;

namespace
{
constexpr float FRAME = 1.0F / 60.0F;

class InputScenarioTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    Screen::SetSize(1280, 720);  // a desktop window: the reference layout is scaled by 0.375
    input = &engine.AddSystem(std::make_unique<InputSystem>());
    UISystem::Of(engine);
    screen = SettingsTestScreen::Create();
    engine.StepFrame(FRAME);
  }
  void TearDown() override { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }

  // Where a point of the reference layout (from the canvas centre) shows in the window,
  // counted the way SDL counts: pixels from the top-left corner.
  static SDL_Point WindowPoint(const Vector2& _reference)
  {
    const float scale = screen_scale();
    const Vector2 fromBottomLeft = Vector2(Screen::width(), Screen::height()) * 0.5F + _reference * scale;
    return {static_cast<int>(fromBottomLeft.x), Screen::height() - static_cast<int>(fromBottomLeft.y)};
  }
  static float screen_scale()
  {
    return std::min(static_cast<float>(Screen::width()) / 1080.0F, static_cast<float>(Screen::height()) / 1920.0F);
  }

  void Mouse(Uint32 _type, SDL_Point _at, Uint8 _button = SDL_BUTTON_LEFT)
  {
    SDL_Event event{};
    event.type = _type;
    if (_type == SDL_MOUSEMOTION)
    {
      event.motion.x = _at.x;
      event.motion.y = _at.y;
    }
    else
    {
      event.button.button = _button;
      event.button.x = _at.x;
      event.button.y = _at.y;
    }
    input->QueueEvent(event);
  }
  void Click(const Vector2& _reference, Uint8 _button = SDL_BUTTON_LEFT)
  {
    Mouse(SDL_MOUSEBUTTONDOWN, WindowPoint(_reference), _button);
    Mouse(SDL_MOUSEBUTTONUP, WindowPoint(_reference), _button);
  }
  void Finger(Uint32 _type, SDL_FingerID _finger, const Vector2& _reference)
  {
    const SDL_Point at = WindowPoint(_reference);
    SDL_Event event{};
    event.type = _type;
    event.tfinger.fingerId = _finger;
    event.tfinger.x = static_cast<float>(at.x) / static_cast<float>(Screen::width());
    event.tfinger.y = static_cast<float>(at.y) / static_cast<float>(Screen::height());
    input->QueueEvent(event);
  }
  void Type(const char* _text)
  {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, _text, sizeof event.text.text - 1);
    input->QueueEvent(event);
  }
  void Key(SDL_Scancode _key)
  {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = _key;
    input->QueueEvent(event);
    event.type = SDL_KEYUP;
    input->QueueEvent(event);
  }

  Engine engine;
  InputSystem* input = nullptr;
  SettingsTestScreen* screen = nullptr;
};
}  // namespace

TEST_F(InputScenarioTest, ClickingTypingAndTouchingReachTheScreenInTheFrameTheyHappen)
{
  Click(UITest::FIELD_AT);
  Type("Rosa");
  engine.StepFrame(FRAME);
  EXPECT_TRUE(screen->field->isFocused());
  EXPECT_EQ(screen->field->text(), "Rosa");

  Key(SDL_SCANCODE_BACKSPACE);  // typing and erasing keep their order within a frame
  Type("e");
  Key(SDL_SCANCODE_RETURN);  // ends the edit
  engine.StepFrame(FRAME);
  EXPECT_EQ(screen->field->text(), "Rose");
  EXPECT_FALSE(screen->field->isFocused());

  Finger(SDL_FINGERDOWN, 7, UITest::TOGGLE_AT);
  Finger(SDL_FINGERUP, 7, UITest::TOGGLE_AT);
  engine.StepFrame(FRAME);
  EXPECT_TRUE(screen->toggle->isOn());

  const Vector2 offButton = UITest::PLAY_AT + Vector2{500, 0};
  Mouse(SDL_MOUSEBUTTONDOWN, WindowPoint(UITest::PLAY_AT));
  Mouse(SDL_MOUSEMOTION, WindowPoint(offButton));
  Mouse(SDL_MOUSEBUTTONUP, WindowPoint(offButton));  // released off the button: no click
  Click(UITest::PLAY_AT, SDL_BUTTON_RIGHT);          // only the left button is a pointer
  engine.StepFrame(FRAME);
  EXPECT_FALSE(screen->play->IsPressed());
  Click(UITest::PLAY_AT);
  engine.StepFrame(FRAME);

  EXPECT_EQ(screen->log, (std::vector<std::string>{"name:Rose", "vibration:on", "play"}));
}

TEST_F(InputScenarioTest, TheLayoutFollowsTheWindowSizeAndClicksLandOnTheResizedScreen)
{
  Screen::SetSize(720, 1280);  // the window turned to portrait
  engine.StepFrame(FRAME);
  EXPECT_NEAR(screen->canvas->scaleFactor(), 720.0F / 1080.0F, 1e-5F);
  Click(UITest::PLAY_AT);
  engine.StepFrame(FRAME);
  EXPECT_EQ(screen->log, std::vector<std::string>{"play"});
}

TEST_F(InputScenarioTest, TwoFingersPressTwoElementsAtOnceAndEachReleaseCountsForItsOwn)
{
  Finger(SDL_FINGERDOWN, 1, UITest::PLAY_AT);
  Finger(SDL_FINGERDOWN, 2, UITest::TOGGLE_AT);
  engine.StepFrame(FRAME);
  EXPECT_TRUE(screen->play->IsPressed());
  Finger(SDL_FINGERUP, 2, UITest::TOGGLE_AT);
  Finger(SDL_FINGERMOTION, 1, UITest::PLAY_AT + Vector2{0, 600});  // slides off the button
  Finger(SDL_FINGERUP, 1, UITest::PLAY_AT + Vector2{0, 600});
  engine.StepFrame(FRAME);
  EXPECT_EQ(screen->log, std::vector<std::string>{"vibration:on"});
}
