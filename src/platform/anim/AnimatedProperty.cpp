/*
 * Turns one animated float into a change on a live object. ApplyAnimatedProperty picks the
 * component by property, and the helpers read the whole vector, replace one part and write it
 * back, so the other parts keep their present values. That lets separate curves drive x and y of
 * the same vector one after the other. A missing component gives false and changes nothing.
 */
#include "platform/anim/AnimatedProperty.h"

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
      // Stands for SizeDeltaY, so only the four rect properties may be sent here.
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
    // Stands for LocalEulerZ, the one rotation that can be animated. It returns early because
    // position and scale have not changed.
    default:
    {
      Vector3 euler = own.localEulerAngles();
      euler.z = _value;
      own.SetLocalEulerAngles(euler);
      return true;
    }
  }
  // For the scale properties the position still equals the transform's own, so the layout position
  // is left alone.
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
  // Relies on ColorR, ColorG, ColorB and ColorA standing together in that order in the enum:
  // ColorB - ColorR = 2, the blue channel. An enumerator put between them would write the wrong
  // channel.
  const int channel = static_cast<int>(_property) - static_cast<int>(AnimatedProperty::ColorR);
  color[channel] = _value;
  graphic->SetColor(color);
  return true;
}
}  // namespace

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
      // Curves are written on every advance, so SetActive is called just when the state really
      // flips. A value of exactly 0.5 counts as inactive.
      if (_target.activeSelf() != active)
      {
        _target.SetActive(active);
      }
      return true;
    }
    // Takes the position, scale and rotation properties. A new enumerator without a case above
    // would also land here and be written as the z rotation.
    default:
      return ApplyTransform(_target, _property, _value);
  }
}
}  // namespace Platform
