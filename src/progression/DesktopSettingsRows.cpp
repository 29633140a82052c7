#include "progression/DesktopSettingsRows.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

namespace Morvel
{
namespace
{
// From the phone's portrait window up to full HD landscape, smallest first.
constexpr std::array<DesktopSettingsRows::Size, 5> SIZES = {
    {{540, 960}, {720, 1280}, {1280, 720}, {1600, 900}, {1920, 1080}}};
// The usual display rates; "no cap" (0) is the last step up.
constexpr std::array<int, 9> CAPS = {30, 60, 75, 90, 120, 144, 165, 240, 0};

long Area(DesktopSettingsRows::Size _size) { return static_cast<long>(_size.width) * _size.height; }

// _value moved by one step (1 / _stepsPerUnit) in _direction and snapped to a whole
// number of steps, in 0.._max: a value between steps lands on the next one that way.
// Divided rather than multiplied, so that 9 tenths is the float nearest 0.9.
float StepFraction(float _value, float _stepsPerUnit, float _max, int _direction)
{
  const float steps = std::isfinite(_value) ? _value * _stepsPerUnit : 0.0F;
  constexpr float NEAR = 0.01F;  // float noise in a stored value is not a step
  const float snapped = _direction > 0 ? std::floor(steps + NEAR) + 1.0F : std::ceil(steps - NEAR) - 1.0F;
  return std::clamp(snapped / _stepsPerUnit, 0.0F, _max);
}

// A cap's place among the steps: "no cap" is above every number.
int CapRank(int _cap) { return _cap <= 0 ? 100000 : _cap; }
}  // namespace

std::string DesktopSettingsRows::PercentText(float _fraction)
{
  return fmt::format("{}%", static_cast<int>(std::lround(std::clamp(_fraction, 0.0F, 1.0F) * 100.0F)));
}

float DesktopSettingsRows::StepVolume(float _volume, int _direction)
{
  return StepFraction(_volume, VOLUME_STEPS, 1.0F, _direction);
}

float DesktopSettingsRows::StepDeadZone(float _deadZone, int _direction)
{
  return StepFraction(_deadZone, DEAD_ZONE_STEPS, MAX_DEAD_ZONE, _direction);
}

std::string DesktopSettingsRows::SizeText(Size _size) { return fmt::format("{} \u00d7 {}", _size.width, _size.height); }

DesktopSettingsRows::Size DesktopSettingsRows::StepWindowSize(Size _size, int _direction)
{
  const auto at = std::find(SIZES.begin(), SIZES.end(), _size);
  if (at != SIZES.end())
  {
    const auto index = at - SIZES.begin();
    const auto next = std::clamp<std::ptrdiff_t>(index + (_direction > 0 ? 1 : -1), 0, SIZES.size() - 1);
    return SIZES[static_cast<size_t>(next)];
  }
  // A size of the player's own (a window dragged larger): the next common one by area.
  if (_direction > 0)
  {
    const auto larger =
        std::find_if(SIZES.begin(), SIZES.end(), [&](const Size& _s) { return Area(_s) > Area(_size); });
    return larger != SIZES.end() ? *larger : SIZES.back();
  }
  const auto smaller =
      std::find_if(SIZES.rbegin(), SIZES.rend(), [&](const Size& _s) { return Area(_s) < Area(_size); });
  return smaller != SIZES.rend() ? *smaller : SIZES.front();
}

std::string DesktopSettingsRows::FrameRateText(int _cap) { return _cap <= 0 ? "No cap" : fmt::format("{}", _cap); }

int DesktopSettingsRows::StepFrameRate(int _cap, int _direction)
{
  const int rank = CapRank(_cap);
  if (_direction > 0)
  {
    const auto up = std::find_if(CAPS.begin(), CAPS.end(), [&](int _c) { return CapRank(_c) > rank; });
    return up != CAPS.end() ? *up : CAPS.back();
  }
  const auto down = std::find_if(CAPS.rbegin(), CAPS.rend(), [&](int _c) { return CapRank(_c) < rank; });
  return down != CAPS.rend() ? *down : CAPS.front();
}
}  // namespace Morvel
