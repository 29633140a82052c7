#pragma once
// DriftState: when the car body swings into a drift. A steer of 0.3 or more (in the
// direction the car is pushed) starts a drift; reaching full lock (|steer| 1) makes it a
// full-lock drift, the one that lays skid marks; easing off to 0.3 or less ends it. The
// drift only turns the body; the car keeps sliding sideways, it does not yaw.

namespace Morvel
{
class DriftState
{
 public:
  static constexpr float START_THRESHOLD = 0.3F;
  static constexpr float END_THRESHOLD = 0.3F;
  static constexpr float DRIFT_SIGN = 1.0F;

  // One physics step: returns the body's target yaw in degrees.
  float Step(float _inputSteer, float _currentRotate, float _maxAngle);
  void Reset();

  bool IsDrifting() const { return m_drifting; }
  bool IsMaxDrift() const { return m_maxDrift; }
  // Skid marks show exactly when the car is on the ground at full lock.
  static bool EmitsSkidMarks(bool _onGround, bool _maxDrift) { return _onGround && _maxDrift; }

 private:
  bool m_drifting = false;
  bool m_maxDrift = false;
};
}  // namespace Morvel
