#pragma once
// SingletonSplatManager: lays the paint splats that cannon balls leave where they strike
// the road. Splats come from the global pool (category Splat); when the pool has none
// left, the impact simply leaves no mark. Lives on an object of the level scene.

#include "core/Singleton.h"
#include "platform/runtime/MathTypes.h"

namespace Morvel
{
class Splat;

class SingletonSplatManager : public Singleton<SingletonSplatManager>
{
 public:
  float SplatOffsetAlongNormal = 0.01F;
  float ExtraSizeMaxRandom = 1.0F;
  float MinScale = 4.0F;
  float MaxScale = 20.0F;

  // The splat laid, or none (no pool, none left, or a size that is not a number).
  Splat* CreateSplat(const Platform::Vector4& _splatColor, const Platform::Vector3& _position,
                     const Platform::Vector3& _normal, float _scale);
  // The full size a splat asked for with _scale gets, before the random factor is drawn:
  // clamp(_random * _scale, MinScale, MaxScale).
  float SplatSize(float _random, float _scale) const;

  // Splats laid since the level started.
  int NumSplats() const { return m_numSplats; }

  Instantiation GetDefaultInstantiationType() const override { return Instantiation::Volatile; }

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  int m_numSplats = 0;
};
}  // namespace Morvel
