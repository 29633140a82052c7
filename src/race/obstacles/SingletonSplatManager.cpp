/*
 * CreateSplat takes a splat from the pool, turns it to face along the surface normal, then sets
 * its lifetime, size and colour. It returns null and leaves the count alone when the size is not
 * finite or no splat can be had.
 */
#include "race/obstacles/SingletonSplatManager.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalPool.h"
#include "core/MathHelpers.h"
#include "race/RaceMath.h"
#include "race/obstacles/Splat.h"

namespace Morvel
{
float SingletonSplatManager::SplatSize(float _random, float _scale) const
{
  // With the default limits, 1 * 2 gives 2 and is raised to 4. MinScale must not exceed MaxScale,
  // or std::clamp is undefined.
  return std::clamp(_random * _scale, MinScale, MaxScale);
}

Splat* SingletonSplatManager::CreateSplat(const Platform::Vector4& _splatColor, const Platform::Vector3& _position,
                                          const Platform::Vector3& _normal, float _scale)
{
  // Tested before a splat is taken, because std::clamp would let a NaN through.
  if (!std::isfinite(_scale))
  {
    DebugUtils::LogError("[" + GetName() + "] Splat size is not a number; no splat laid");
    return nullptr;
  }
  GlobalPool* pool = GlobalPool::Get(false);
  if (pool == nullptr)
  {
    return nullptr;
  }
  const Platform::Vector3 position = _position + _normal * SplatOffsetAlongNormal;
  // The random spin about the splat's own facing axis comes first.
  const Platform::Quaternion spin =
      Platform::AngleAxis(MathHelpers::GetRandomRange(0.0F, 360.0F), Platform::Axis::FORWARD);
  // Spinning about Z leaves -Z where it was, so the splat still faces along the normal.
  const Platform::Quaternion rotation = RaceMath::FromToRotation({0.0F, 0.0F, -1.0F}, _normal) * spin;
  Splat* splat = pool->TryGetInstance<Splat>(ePoolCategory::Splat, position, rotation, nullptr, -1);
  if (splat == nullptr)
  {
    return nullptr;
  }
  splat->SetLifetime(MathHelpers::GetRandomRange(1.0F, 2.0F));
  const float size = SplatSize(MathHelpers::GetRandomRange(1.0F, ExtraSizeMaxRandom), _scale);
  splat->SetSize(Platform::Vector3(size));
  splat->SetColor(_splatColor);
  ++m_numSplats;
  return splat;
}
}  // namespace Morvel
