#pragma once
// BinaryAxis: a stick value reduced to -1, 0 or 1 around a dead zone, for readers that
// steer all or nothing.

namespace Morvel
{
class BinaryAxis
{
 public:
  // 1 above _minMovement, -1 below -_minMovement, 0 in between (both ends included).
  static float Apply(float _value, float _minMovement)
  {
    if (_value > _minMovement)
    {
      return 1.0F;
    }
    if (_value < -_minMovement)
    {
      return -1.0F;
    }
    return 0.0F;
  }
};
}  // namespace Morvel
