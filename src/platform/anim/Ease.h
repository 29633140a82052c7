#pragma once
// The easing curves a tween can follow: linear and the usual in / out / in-out families.
// Names as the settings files spell them ("Linear", "InQuad", "OutBack", ...).

#include <optional>
#include <string_view>

namespace Platform
{
enum class Ease
{
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce
};

std::optional<Ease> ParseEase(std::string_view _name);
const char* ToString(Ease _ease);
}  // namespace Platform
