#pragma once
// UIToggleSwitch: how a kit toggle shows its value: a track that is green while on and
// grey while off, a knob at the track's right or left end and the word for the value
// ("ON" / "OFF") on the free side of the track. It follows the toggle each frame.

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Image;
class RectTransform;
class Text;
class Toggle;

class UIToggleSwitch final : public Component
{
 public:
  Ref<Toggle> toggle;
  Ref<Image> track;
  Ref<RectTransform> knob;
  Ref<Text> state;
  std::string onText = "ON";
  std::string offText = "OFF";
  Vector4 onColour{0.2F, 0.75F, 0.45F, 1.0F};
  Vector4 offColour{0.35F, 0.38F, 0.52F, 1.0F};
  float knobInset = 6.0F;  // from the track's end

  void Apply();
  void LateUpdate() override { Apply(); }
};
}  // namespace Platform
