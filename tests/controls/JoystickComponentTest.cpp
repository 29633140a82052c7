// The race's joystick as the player meets it: pointer events routed by the interface to
// the dynamic joystick, the mouse's left button acting as the finger.

#include <gtest/gtest.h>

#include "controls/DynamicJoystickSquare.h"
#include "controls/MobileControlsJoystick.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/ButtonGame.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "race/drivers/UI_MobileControlsCar3D.h"

namespace
{
using Platform::PointerInput;
using Platform::PointerPhase;
using Platform::Vector2;

// A joystick on an 800 by 600 screen, driven by queued pointer events. The canvas scale is 1, so a
// pixel is one canvas unit, and the background is 200 wide, so a drag of 100 pixels from its
// centre is a full deflection of 1.
class JoystickOnScreen : public ::testing::Test
{
 protected:
  JoystickOnScreen()
  {
    Platform::UISystem::Of(engine).SetScreenSize({800.0F, 600.0F});
    Platform::GameObject* canvasObject = Platform::GameObject::Create("Canvas");
    canvasObject->AddComponent<Platform::RectTransform>();
    auto* canvas = canvasObject->AddComponent<Platform::Canvas>();
    canvas->SetScaleMode(Platform::Canvas::ScaleMode::ConstantPixelSize);
    canvas->SetConstantScale(1.0F);
    Platform::RectTransform* area =
        Platform::RectTransform::Create("Area", canvasObject->GetComponent<Platform::RectTransform>());
    // Anchors on opposite corners with no extra size stretch the area over the whole canvas, so a
    // touch anywhere on the screen falls inside it.
    area->SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    area->SetSizeDelta({0.0F, 0.0F});
    // Zero alpha: the area has an image but draws nothing.
    area->gameObject().AddComponent<Platform::Image>()->SetColor({0, 0, 0, 0});
    background = Platform::RectTransform::Create("Background", area);
    background->SetAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
    background->SetSizeDelta({200.0F, 200.0F});
    background->gameObject().AddComponent<Platform::Image>();
    Platform::RectTransform* handle = Platform::RectTransform::Create("Handle", background);
    handle->SetSizeDelta({80.0F, 80.0F});
    handle->gameObject().AddComponent<Platform::Image>();
    joystick = area->gameObject().AddComponent<Morvel::DynamicJoystickSquare>();
    // The parts are wired up before the first frame is stepped.
    joystick->background = background;
    joystick->handle = handle;
    controls = canvasObject->AddComponent<Morvel::UI_MobileControlsCar3D>();
    controls->m_joystick = joystick;
    engine.StepFrame(0.016F);
  }

  void Pointer(int _id, PointerPhase _phase, Vector2 _at)
  {
    // Queued, then one frame is run to handle it, so the effect can be checked as soon as this
    // returns and no two events share a frame.
    Platform::UISystem::Of(engine).QueuePointer(PointerInput{_id, _phase, _at});
    engine.StepFrame(0.016F);
  }

  Platform::Engine engine;
  // Set in the constructor and not deleted by the fixture.
  Platform::RectTransform* background = nullptr;
  Morvel::DynamicJoystickSquare* joystick = nullptr;
  Morvel::UI_MobileControlsCar3D* controls = nullptr;
};

TEST_F(JoystickOnScreen, AppearsUnderTheFingerAndFollowsIt)
{
  EXPECT_FALSE(background->gameObject().activeSelf());  // hidden until touched
  Pointer(0, PointerPhase::Down, {400.0F, 300.0F});
  EXPECT_TRUE(background->gameObject().activeSelf());
  EXPECT_TRUE(controls->IsPressed());
  // The joystick centres itself on the touch, so pressing without moving gives no deflection.
  EXPECT_NEAR(joystick->Horizontal(), 0.0F, 1e-4F);

  // 50 pixels right of the centre, over a radius of 100, is 0.5.
  Pointer(0, PointerPhase::Drag, {450.0F, 300.0F});
  EXPECT_NEAR(controls->GetMovementHorizontal(), 0.5F, 1e-3F);
  // 150 pixels from the centre at 400 reads 1.5 in this frame. The background then moves 50 to the
  // right, putting its centre at 450.
  Pointer(0, PointerPhase::Drag, {550.0F, 300.0F});
  EXPECT_NEAR(controls->GetMovementHorizontal(), 1.5F, 1e-3F);  // dragged along by 50
  // The same point again: now 100 pixels from the moved centre, so it reads exactly 1.
  Pointer(0, PointerPhase::Drag, {550.0F, 300.0F});
  EXPECT_NEAR(controls->GetMovementHorizontal(), 1.0F, 1e-3F);

  // A second finger changes nothing, not even when it lifts.
  Pointer(1, PointerPhase::Down, {100.0F, 100.0F});
  // Would read far beyond the first finger's value if the joystick followed this pointer.
  Pointer(1, PointerPhase::Drag, {700.0F, 500.0F});
  Pointer(1, PointerPhase::Up, {700.0F, 500.0F});
  EXPECT_NEAR(controls->GetMovementHorizontal(), 1.0F, 1e-3F);
  EXPECT_TRUE(controls->IsPressed());

  // Lifting the finger that started the touch clears the press and the deflection and hides the
  // background again.
  Pointer(0, PointerPhase::Up, {550.0F, 300.0F});
  EXPECT_FALSE(controls->IsPressed());
  EXPECT_FLOAT_EQ(controls->GetMovementHorizontal(), 0.0F);
  EXPECT_FALSE(background->gameObject().activeSelf());
}

// The sign of the drag picks the side and its size only decides whether it counts: 0.05 is
// ignored, while 0.2 and -0.5 both give full steering.
TEST_F(JoystickOnScreen, BinaryModeSteersAllOrNothing)
{
  controls->m_binaryAxis = true;
  Pointer(0, PointerPhase::Down, {400.0F, 300.0F});
  Pointer(0, PointerPhase::Drag, {405.0F, 300.0F});  // 0.05
  EXPECT_FLOAT_EQ(controls->GetMovementHorizontal(), 0.0F);
  Pointer(0, PointerPhase::Drag, {420.0F, 300.0F});  // 0.2
  EXPECT_FLOAT_EQ(controls->GetMovementHorizontal(), 1.0F);
  Pointer(0, PointerPhase::Drag, {350.0F, 300.0F});  // -0.5
  EXPECT_FLOAT_EQ(controls->GetMovementHorizontal(), -1.0F);
}

TEST_F(JoystickOnScreen, MemoryResumesTheLastDeflectionOnTheNextTouch)
{
  // Turned on before the touch whose deflection is to be kept.
  controls->SetMemory(true);
  Pointer(0, PointerPhase::Down, {400.0F, 300.0F});
  // 60 pixels over the radius of 100 leaves 0.6 to remember.
  Pointer(0, PointerPhase::Drag, {460.0F, 300.0F});
  Pointer(0, PointerPhase::Up, {460.0F, 300.0F});
  // A new touch at another place with no drag after it: without memory this would read 0, as in
  // the first test.
  Pointer(0, PointerPhase::Down, {200.0F, 150.0F});
  EXPECT_NEAR(controls->GetMovementHorizontal(), 0.6F, 1e-3F);
}
}  // namespace

namespace
{
TEST_F(JoystickOnScreen, MobileControllerPairsTheJoystickWithTheJumpButton)
{
  Platform::GameObject* object = Platform::GameObject::Create("Controller");
  Platform::GameObject* buttonObject = Platform::GameObject::Create("Jump");
  auto* jump = buttonObject->AddComponent<Platform::ButtonGame>();
  // Kept inactive while the fields are filled, so the controller is first enabled with its
  // joystick and button in place.
  object->SetActive(false);
  auto* controller = object->AddComponent<Morvel::MobileControlsJoystick>();
  controller->m_joystick = joystick;
  controller->m_buttonJump = jump;
  controller->m_binaryAxis = true;
  object->SetActive(true);
  // An empty local object whose address serves as the owner of both delegates.
  struct Owner
  {
  } owner;
  std::vector<std::string> heard;
  controller->OnSignalButtonDown.Register(Morvel::SignalDelegate<Morvel::eButton>::FromFunction(
      &owner, "down", [&](const Morvel::eButton&) { heard.push_back("down"); }));
  controller->OnSignalButtonUp.Register(Morvel::SignalDelegate<Morvel::eButton>::FromFunction(
      &owner, "up", [&](const Morvel::eButton&) { heard.push_back("up"); }));

  // The drags below are all measured from this touch at x = 400.
  Pointer(0, PointerPhase::Down, {400.0F, 300.0F});
  struct Case
  {
    float x;
    float expected;
  };
  // The limit itself does not count: 10 pixels give 0.1 and no steering, while 11 pixels give 0.11
  // and full steering.
  for (const Case c : {Case{410.0F, 0.0F}, Case{411.0F, 1.0F}, Case{350.0F, -1.0F}})  // 0.1, 0.11, -0.5
  {
    // Names the x of the failing case.
    SCOPED_TRACE(c.x);
    Pointer(0, PointerPhase::Drag, {c.x, 300.0F});
    EXPECT_FLOAT_EQ(controller->GetMovementHorizontal(), c.expected);
  }
  EXPECT_FALSE(controller->GetButtonPressed(Morvel::eButton::Jump));
  Platform::PointerEventData press;
  // The jump button is not placed under the canvas, so its handlers are called directly instead of
  // through a queued pointer.
  jump->OnPointerDown(press);
  EXPECT_TRUE(controller->GetButtonPressed(Morvel::eButton::Jump));
  jump->OnPointerUp(press);
  EXPECT_FALSE(controller->GetButtonPressed(Morvel::eButton::Jump));
  // One press and one release give one signal each, in that order.
  EXPECT_EQ(heard, (std::vector<std::string>{"down", "up"}));
  object->SetActive(false);  // disabled: the button's listeners are removed
  jump->OnPointerDown(press);
  // Still the two signals from before: the press after disabling adds none.
  EXPECT_EQ(heard.size(), 2U);
}
}  // namespace
