/*
 * Turns a source's offset from the listener into a gain and a pan, and a pan into left and right
 * gains.
 */
#include "platform/audio/AudioSpatialization.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform
{
SpatialGain AudioSpatialization::Compute(const AudioListenerPose& _listener, const Vector3& _source,
                                         const AudioRolloff& _rolloff)
{
  // The floor keeps the divisions by near valid, and far is never below it.
  const float near = std::max(0.01F, _rolloff.minDistance);
  const float far = std::max(near, _rolloff.maxDistance);
  const Vector3 offset = _source - _listener.position;
  const float distance = glm::length(offset);
  SpatialGain result;
  if (distance >= far)
  {
    return {0.0F, 0.0F};
  }
  if (distance > near)
  {
    result.gain = near / distance;
    // With the defaults the fade starts at 91.5; distance 12 simply gives gain 0.5.
    const float fadeStart = far - (far - near) * FADE_SHARE;
    if (distance > fadeStart)
    {
      result.gain *= (far - distance) / (far - fadeStart);
    }
  }
  // A source at the listener has no direction and stays centred.
  if (distance > 1e-4F)
  {
    const float side = glm::dot(offset / distance, _listener.right);
    // At 3 units directly right with near 6, pan is 0.8 * 0.5 = 0.4.
    result.pan = std::clamp(side, -1.0F, 1.0F) * PAN_DEPTH * std::min(1.0F, distance / near);
  }
  return result;
}

StereoGain AudioSpatialization::PanGains(float _pan)
{
  const float angle = (std::clamp(_pan, -1.0F, 1.0F) + 1.0F) * 0.25F * std::numbers::pi_v<float>;
  // The cap holds the nearer side at 1; at pan 0.8 the left gain is about 0.22.
  return {std::min(1.0F, std::numbers::sqrt2_v<float> * std::cos(angle)),
          std::min(1.0F, std::numbers::sqrt2_v<float> * std::sin(angle))};
}
}  // namespace Platform
