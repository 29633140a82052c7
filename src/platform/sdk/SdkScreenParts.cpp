/*
 * Builds the UI objects for the SDK's screens. CreateCanvas() makes the root, Panel() and Label()
 * hang children under a given rectangle, and ButtonWithLabel() combines those two and adds the
 * press handler.
 */
#include "platform/sdk/SdkScreenParts.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform
{
RectTransform& SdkScreenParts::CreateCanvas(const std::string& _name, int _sortingOrder)
{
  GameObject* root = GameObject::Create(_name);
  Engine::Current().MarkPersistent(*root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingOrder(_sortingOrder);
  return canvas->rectTransform();
}

RectTransform& SdkScreenParts::Panel(RectTransform& _parent, const std::string& _name, const Vector2& _anchorMin,
                                     const Vector2& _anchorMax, const Vector4& _color)
{
  RectTransform* rect = RectTransform::Create(_name, &_parent);
  rect->SetAnchors(_anchorMin, _anchorMax);
  // With no extra size the anchors alone set the rectangle: 0.4 to 0.6 of a parent 1000 units wide
  // covers 200. A caller can change this afterwards, as the banner strip does for its height.
  rect->SetSizeDelta({0.0F, 0.0F});
  rect->gameObject().AddComponent<Image>()->SetColor(_color);
  return *rect;
}

Text& SdkScreenParts::Label(RectTransform& _parent, const std::string& _name, const std::string& _text, float _size)
{
  RectTransform* rect = RectTransform::Create(_name, &_parent);
  rect->SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
  rect->SetSizeDelta({0.0F, 0.0F});
  auto* text = rect->gameObject().AddComponent<Text>();
  text->SetText(_text);
  text->SetFontSize(_size);
  // The text takes no presses itself, so they reach the panel or button it lies on.
  text->SetRaycastTarget(false);
  return *text;
}

Button& SdkScreenParts::ButtonWithLabel(RectTransform& _parent, const std::string& _name, const std::string& _text,
                                        const Vector2& _anchorMin, const Vector2& _anchorMax, const Vector4& _color,
                                        std::function<void()> _onClick)
{
  // The button component goes on the panel's own object, so the panel's image is the button's
  // face.
  RectTransform& rect = Panel(_parent, _name, _anchorMin, _anchorMax, _color);
  Label(rect, "Label", _text, 64.0F);
  auto* button = rect.gameObject().AddComponent<Button>();
  button->onClick.AddListener(std::move(_onClick));
  return *button;
}
}  // namespace Platform
