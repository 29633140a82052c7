#pragma once
// A small screen for the interface's end-to-end tests, on the 1080 x 1920 reference
// canvas: a name field above, a "vibration" toggle with a check mark in the middle, a
// Play button with its label below, and a half-transparent strip along the top. The
// elements are placed off the screen's horizontal midline, so input read upside down
// lands on a different element. What the player does is logged.

#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace UITest
{
inline const Platform::Vector4 FIELD_COLOR{0.15F, 0.15F, 0.15F, 1.0F};
inline const Platform::Vector4 BOX_COLOR{0.9F, 0.9F, 0.9F, 1.0F};
inline const Platform::Vector4 CHECK_COLOR{0.1F, 0.7F, 0.2F, 1.0F};
inline const Platform::Vector4 PLAY_COLOR{1.0F, 0.55F, 0.1F, 1.0F};
inline const Platform::Vector4 STRIP_COLOR{0.0F, 0.0F, 0.0F, 0.5F};

// Centres in reference units from the canvas centre.
inline const Platform::Vector2 FIELD_AT{0.0F, 500.0F};
inline const Platform::Vector2 TOGGLE_AT{-300.0F, 150.0F};
inline const Platform::Vector2 PLAY_AT{0.0F, -500.0F};
inline const Platform::Vector2 PLAY_SIZE{600.0F, 200.0F};

class SettingsTestScreen : public Platform::Component
{
 public:
  static SettingsTestScreen* Create()
  {
    using namespace Platform;
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    auto* screen = canvas->gameObject().AddComponent<SettingsTestScreen>();
    screen->canvas = canvas;
    screen->Build(canvas->rectTransform());
    return screen;
  }

  Platform::Canvas* canvas = nullptr;
  Platform::InputField* field = nullptr;
  Platform::Toggle* toggle = nullptr;
  Platform::Button* play = nullptr;
  Platform::Text* playLabel = nullptr;
  std::vector<std::string> log;

 private:
  static Platform::RectTransform* Box(Platform::RectTransform& _parent, const std::string& _name,
                                      const Platform::Vector2& _at, const Platform::Vector2& _size,
                                      const Platform::Vector4& _color)
  {
    Platform::RectTransform* rect = Platform::RectTransform::Create(_name, &_parent);
    rect->SetSizeDelta(_size);
    rect->SetAnchoredPosition(_at);
    rect->gameObject().AddComponent<Platform::Image>()->SetColor(_color);
    return rect;
  }

  static Platform::Text* Label(Platform::RectTransform& _parent, const std::string& _text, float _size,
                               Platform::TextAnchor _alignment)
  {
    Platform::RectTransform* rect = Platform::RectTransform::Create(_parent.gameObject().GetName() + "Label", &_parent);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({-40, 0});  // a margin inside the box
    auto* text = rect->gameObject().AddComponent<Platform::Text>();
    text->SetText(_text);
    text->SetFontSize(_size);
    text->SetAlignment(_alignment);
    text->SetColor({1, 1, 1, 1});
    text->SetRaycastTarget(false);
    return text;
  }

  void Build(Platform::RectTransform& _root)
  {
    using namespace Platform;
    RectTransform* strip = Box(_root, "Strip", {0, 0}, {0, 300}, STRIP_COLOR);
    strip->SetAnchors({0, 1}, {1, 1});
    strip->SetPivot({0.5F, 1.0F});
    strip->GetComponent<Image>()->SetRaycastTarget(false);

    RectTransform* name = Box(_root, "Name", FIELD_AT, {800, 160}, FIELD_COLOR);
    field = name->gameObject().AddComponent<InputField>();
    field->SetTextComponent(Label(*name, "", 70, TextAnchor::MiddleLeft));
    field->SetCharacterLimit(12);
    field->onEndEdit.AddListener([this](const std::string& _name) { log.push_back("name:" + _name); });

    RectTransform* box = Box(_root, "Vibration", TOGGLE_AT, {160, 160}, BOX_COLOR);
    toggle = box->gameObject().AddComponent<Toggle>();
    RectTransform* check = Box(*box, "Check", {0, 0}, {100, 100}, CHECK_COLOR);
    check->GetComponent<Image>()->SetRaycastTarget(false);
    toggle->SetGraphic(check->GetComponent<Image>());
    toggle->onValueChanged.AddListener([this](bool _on) { log.push_back(_on ? "vibration:on" : "vibration:off"); });

    RectTransform* button = Box(_root, "Play", PLAY_AT, PLAY_SIZE, PLAY_COLOR);
    play = button->gameObject().AddComponent<Button>();
    playLabel = Label(*button, "PLAY", 110, TextAnchor::MiddleCenter);
    play->onClick.AddListener([this]() { log.push_back("play"); });
  }
};
}  // namespace UITest
