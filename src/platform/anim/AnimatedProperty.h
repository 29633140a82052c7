#pragma once
// The properties a clip can animate on an object of the animated tree, by the names the
// controller files use: "anchoredPosition.x|y", "sizeDelta.x|y", "localPosition.x|y|z",
// "localScale.x|y|z" (and "localScale" for all three), "localEulerAngles.z",
// "color.r|g|b|a" (the object's Image or Text), "canvasGroup.alpha",
// "image.fillAmount" and "active" (the object is active while the value is above 0.5).

#include "platform/runtime/EnumNameTable.h"

namespace Platform
{
class GameObject;

enum class AnimatedProperty
{
  AnchoredPositionX,
  AnchoredPositionY,
  SizeDeltaX,
  SizeDeltaY,
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  LocalScale,
  LocalEulerZ,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  CanvasGroupAlpha,
  FillAmount,
  Active
};

constexpr auto NameTable(AnimatedProperty)
{
  using enum AnimatedProperty;
  return EnumNameTable<AnimatedProperty>::Of({{AnchoredPositionX, "anchoredPosition.x"},
                                              {AnchoredPositionY, "anchoredPosition.y"},
                                              {SizeDeltaX, "sizeDelta.x"},
                                              {SizeDeltaY, "sizeDelta.y"},
                                              {LocalPositionX, "localPosition.x"},
                                              {LocalPositionY, "localPosition.y"},
                                              {LocalPositionZ, "localPosition.z"},
                                              {LocalScaleX, "localScale.x"},
                                              {LocalScaleY, "localScale.y"},
                                              {LocalScaleZ, "localScale.z"},
                                              {LocalScale, "localScale"},
                                              {LocalEulerZ, "localEulerAngles.z"},
                                              {ColorR, "color.r"},
                                              {ColorG, "color.g"},
                                              {ColorB, "color.b"},
                                              {ColorA, "color.a"},
                                              {CanvasGroupAlpha, "canvasGroup.alpha"},
                                              {FillAmount, "image.fillAmount"},
                                              {Active, "active"}});
}
inline const char* ToString(AnimatedProperty _property) { return EnumName(_property, "?"); }
// Writes _value into the property of _target; false when the object lacks the component
// the property lives on.
bool ApplyAnimatedProperty(GameObject& _target, AnimatedProperty _property, float _value);
}  // namespace Platform
