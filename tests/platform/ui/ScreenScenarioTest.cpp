// A screen with a button, a toggle and a text field, played through the interface's
// engine hook over frames: pointers and typing queued as the input layer queues them,
// the events seen by the screen, and the frame's draw list in drawing order.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UISystem.h"

using namespace Platform;

namespace
{
// The screen a player sees: a name field, a "vibration" toggle and a Play button,
// laid out on the 1080 x 1920 reference canvas.
class NameScreen : public Component
{
 public:
  void Build(RectTransform& _root)
  {
    field = Element(_root, "Name", {0, 300})->gameObject().AddComponent<InputField>();
    auto* text = RectTransform::Create("Text", field->GetComponent<RectTransform>());
    text->SetAnchors({0, 0}, {1, 1});
    text->SetSizeDelta({0, 0});
    label = text->gameObject().AddComponent<Text>();
    label->SetRaycastTarget(false);
    field->SetTextComponent(label);
    field->SetCharacterLimit(12);
    field->onEndEdit.AddListener([this](const std::string& _name) { log.push_back("name:" + _name); });

    toggle = Element(_root, "Vibration", {0, 0})->gameObject().AddComponent<Toggle>();
    toggle->onValueChanged.AddListener([this](bool _on) { log.push_back(_on ? "vibration:on" : "vibration:off"); });

    play = Element(_root, "Play", {0, -300})->gameObject().AddComponent<Button>();
    play->onClick.AddListener([this]() { log.push_back("play"); });
  }

  static RectTransform* Element(RectTransform& _root, const std::string& _name, const Vector2& _position)
  {
    RectTransform* rect = RectTransform::Create(_name, &_root);
    rect->SetSizeDelta({600, 160});
    rect->SetAnchoredPosition(_position);
    rect->gameObject().AddComponent<Image>()->SetColor({0.2F, 0.3F, 0.8F, 1.0F});
    return rect;
  }

  InputField* field = nullptr;
  Text* label = nullptr;
  Toggle* toggle = nullptr;
  Button* play = nullptr;
  std::vector<std::string> log;
};
}  // namespace

TEST(ScreenScenarioTest, ClicksAndTypingReachTheScreenThroughTheFrameLoop)
{
  Engine engine;
  UISystem& ui = UISystem::Of(engine);
  ui.SetScreenSize({1280, 720});  // a desktop window: the layout is scaled by 0.375 around the centre
  std::vector<UIDrawItem> drawn;
  ui.SetDrawSink([&drawn](const std::vector<UIDrawItem>& _items) { drawn = _items; });

  Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  NameScreen* screen = canvas->gameObject().AddComponent<NameScreen>();
  screen->Build(canvas->rectTransform());
  engine.StepFrame(1.0F / 60.0F);

  // Window points of the elements: centre (640, 360), 0.375 pixels per unit.
  const Vector2 name{640, 360 + 300 * 0.375F};
  const Vector2 vibration{640, 360};
  const Vector2 play{640, 360 - 300 * 0.375F};
  auto tap = [&ui](const Vector2& _at)
  {
    ui.QueuePointer({0, PointerPhase::Down, _at});
    ui.QueuePointer({0, PointerPhase::Up, _at});
  };
  tap(name);
  ui.QueueText("Rosa");
  ui.QueueText(" the Quick Driver");  // beyond the 12-character limit
  engine.StepFrame(1.0F / 60.0F);
  EXPECT_EQ(screen->field->text(), "Rosa the Qui");

  tap(vibration);  // the focus moves away from the field: its edit ends
  engine.StepFrame(1.0F / 60.0F);
  ui.QueuePointer({0, PointerPhase::Down, play});
  ui.QueuePointer({0, PointerPhase::Drag, play + Vector2{200, 0}});
  ui.QueuePointer({0, PointerPhase::Up, play + Vector2{200, 0}});  // released off the button: no click
  tap(play);
  engine.StepFrame(1.0F / 60.0F);
  EXPECT_EQ(screen->log, (std::vector<std::string>{"name:Rosa the Qui", "vibration:on", "play"}));

  // Drawn bottom first: each element's quad before its text; the field's label sits in its box.
  ASSERT_EQ(drawn.size(), 4U);
  EXPECT_EQ(drawn[0].kind, UIDrawItem::Kind::Quad);
  EXPECT_EQ(drawn[1].kind, UIDrawItem::Kind::Text);
  EXPECT_EQ(drawn[1].text, "Rosa the Qui");
  EXPECT_NEAR(drawn[1].fontSizePixels, 40.0F * 0.375F, 1e-3F);
  EXPECT_NEAR(drawn[0].corners[0].x, 640 - 300 * 0.375F, 1e-3F);
  EXPECT_NEAR(drawn[0].corners[2].y, name.y + 80 * 0.375F, 1e-3F);
}
