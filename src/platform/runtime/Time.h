#pragma once
// Time as game code reads it: the current engine's frame and fixed-step lengths, the
// time scale and the clocks since start. The engine owns the TimeState and advances it
// at the start of every frame; Time is the static face game code uses.

#include <cstdint>

namespace Platform
{
struct TimeState
{
  float deltaTime = 0.0F;          // scaled, clamped to maximumDeltaTime
  float unscaledDeltaTime = 0.0F;  // real length of the frame
  float smoothDeltaTime = 0.0F;    // deltaTime smoothed over recent frames
  float fixedDeltaTime = 0.02F;
  float maximumDeltaTime = 1.0F / 3.0F;
  float timeScale = 1.0F;
  double time = 0.0;          // game seconds since start (scaled)
  double fixedTime = 0.0;     // game seconds at the last fixed step
  double unscaledTime = 0.0;  // real seconds since start, at this frame's start
  double realtimeSinceStartup = 0.0;
  int64_t frameCount = 0;
  bool inFixedTimeStep = false;
};

class Time
{
 public:
  // Inside a fixed step this is the fixed step length, as game code expects.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float smoothDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float _seconds);
  static float timeScale();
  static void SetTimeScale(float _scale);
  static double time();
  static double fixedTime();
  static double unscaledTime();
  // Read from the clock at the moment of the call, not at the frame's start (unless the
  // engine reads real time once a frame: then it is that frame's reading).
  static double realtimeSinceStartup();
  static int64_t frameCount();
  static bool inFixedTimeStep();
};
}  // namespace Platform
