#include "platform/anim/AnimatedProperty.h"

#include <array>
#include <utility>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Platform
{
namespace
{
constexpr std::array<std::pair<AnimatedProperty, std::string_view>, 19> NAMES{{
    {AnimatedProperty::AnchoredPositionX, "anchoredPosition.x"},
    {AnimatedProperty::AnchoredPositionY, "anchoredPosition.y"},
    {AnimatedProperty::SizeDeltaX, "sizeDelta.x"},
    {AnimatedProperty::SizeDeltaY, "sizeDelta.y"},
    {AnimatedProperty::LocalPositionX, "localPosition.x"},
    {AnimatedProperty::LocalPositionY, "localPosition.y"},
    {AnimatedProperty::LocalPositionZ, "localPosition.z"},
    {AnimatedProperty::LocalScaleX, "localScale.x"},
    {AnimatedProperty::LocalScaleY, "localScale.y"},
    {AnimatedProperty::LocalScaleZ, "localScale.z"},
    {AnimatedProperty::LocalScale, "localScale"},
    {AnimatedProperty::LocalEulerZ, "localEulerAngles.z"},
    {AnimatedProperty::ColorR, "color.r"},
    {AnimatedProperty::ColorG, "color.g"},
    {AnimatedProperty::ColorB, "color.b"},
    {AnimatedProperty::ColorA, "color.a"},
    {AnimatedProperty::CanvasGroupAlpha, "canvasGroup.alpha"},
    {AnimatedProperty::FillAmount, "image.fillAmount"},
    {AnimatedProperty::Active, "active"},
}};

bool ApplyRect(GameObject& _target, AnimatedProperty _property, float _value)
{
  RectTransform* rect = _target.GetComponent<RectTransform>();
  if (rect == nullptr)
  {
    return false;
  }
  Vector2 position = rect->anchoredPosition();
  Vector2 size = rect->sizeDelta();
  switch (_property)
  {
    case AnimatedProperty::AnchoredPositionX:
      position.x = _value;
      break;
    case AnimatedProperty::AnchoredPositionY:
      position.y = _value;
      break;
    case AnimatedProperty::SizeDeltaX:
      size.x = _value;
      break;
    default:
      size.y = _value;
      break;
  }
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return true;
}

bool ApplyTransform(GameObject& _target, AnimatedProperty _property, float _value)
{
  Transform& own = _target.transform();
  Vector3 position = own.localPosition();
  Vector3 scale = own.localScale();
  switch (_property)
  {
    case AnimatedProperty::LocalPositionX:
      position.x = _value;
      break;
    case AnimatedProperty::LocalPositionY:
      position.y = _value;
      break;
    case AnimatedProperty::LocalPositionZ:
      position.z = _value;
      break;
    case AnimatedProperty::LocalScaleX:
      scale.x = _value;
      break;
    case AnimatedProperty::LocalScaleY:
      scale.y = _value;
      break;
    case AnimatedProperty::LocalScaleZ:
      scale.z = _value;
      break;
    case AnimatedProperty::LocalScale:
      scale = Vector3{_value};
      break;
    default:
    {
      Vector3 euler = own.localEulerAngles();
      euler.z = _value;
      own.SetLocalEulerAngles(euler);
      return true;
    }
  }
  if (RectTransform* rect = _target.GetComponent<RectTransform>(); rect != nullptr && position != own.localPosition())
  {
    rect->SetLocalPosition(Vector2{position.x, position.y});  // UI objects move through their layout
  }
  own.SetLocalPosition(position);
  own.SetLocalScale(scale);
  return true;
}

bool ApplyColor(GameObject& _target, AnimatedProperty _property, float _value)
{
  Graphic* graphic = _target.GetComponent<Graphic>();
  if (graphic == nullptr)
  {
    return false;
  }
  Vector4 color = graphic->color();
  const int channel = static_cast<int>(_property) - static_cast<int>(AnimatedProperty::ColorR);
  color[channel] = _value;
  graphic->SetColor(color);
  return true;
}
}  // namespace

std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view _name)
{
  for (const auto& [property, name] : NAMES)
  {
    if (name == _name)
    {
      return property;
    }
  }
  return std::nullopt;
}

const char* ToString(AnimatedProperty _property)
{
  for (const auto& [property, name] : NAMES)
  {
    if (property == _property)
    {
      return name.data();
    }
  }
  return "?";
}

bool ApplyAnimatedProperty(GameObject& _target, AnimatedProperty _property, float _value)
{
  switch (_property)
  {
    case AnimatedProperty::AnchoredPositionX:
    case AnimatedProperty::AnchoredPositionY:
    case AnimatedProperty::SizeDeltaX:
    case AnimatedProperty::SizeDeltaY:
      return ApplyRect(_target, _property, _value);
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::ColorA:
      return ApplyColor(_target, _property, _value);
    case AnimatedProperty::CanvasGroupAlpha:
    {
      CanvasGroup* group = _target.GetComponent<CanvasGroup>();
      if (group != nullptr)
      {
        group->SetAlpha(_value);
      }
      return group != nullptr;
    }
    case AnimatedProperty::FillAmount:
    {
      Image* image = _target.GetComponent<Image>();
      if (image != nullptr)
      {
        image->SetFillAmount(_value);
      }
      return image != nullptr;
    }
    case AnimatedProperty::Active:
    {
      const bool active = _value > 0.5F;
      if (_target.activeSelf() != active)
      {
        _target.SetActive(active);
      }
      return true;
    }
    default:
      return ApplyTransform(_target, _property, _value);
  }
}
}  // namespace Platform
