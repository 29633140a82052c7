#pragma once
// AudioSpatialization: how loud a sound in the world is, and from which side, for a
// listener (the camera). Loudness follows the inverse of distance beyond a near radius
// (full level inside it) and fades to nothing at a far radius, so far sounds cost no
// mixing. The side is the source's direction along the listener's right axis, narrowed
// inside the near radius so that a sound passing through the listener does not jump from
// ear to ear. A sound straight ahead or behind is centred.

#include "platform/runtime/MathTypes.h"

namespace Platform
{
struct AudioRolloff
{
  float minDistance = 6.0F;    // full level inside this radius
  float maxDistance = 120.0F;  // silent from here on
};

struct AudioListenerPose
{
  Vector3 position{0.0F};
  Vector3 right{1.0F, 0.0F, 0.0F};  // unit length
};

struct SpatialGain
{
  float gain = 1.0F;  // 0..1
  float pan = 0.0F;   // -1 left .. 1 right
};

struct StereoGain
{
  float left = 1.0F;
  float right = 1.0F;
};

class AudioSpatialization
{
 public:
  // How far a source fully to one side is panned: the far ear still hears some of it.
  static constexpr float PAN_DEPTH = 0.8F;
  // The last quarter before the far radius fades linearly to silence.
  static constexpr float FADE_SHARE = 0.25F;

  static SpatialGain Compute(const AudioListenerPose& _listener, const Vector3& _source, const AudioRolloff& _rolloff);
  // Both sides at full level in the centre; a side falls off as the pan moves away from
  // it (a constant-power law scaled so the centre is unchanged).
  static StereoGain PanGains(float _pan);
};
}  // namespace Platform
