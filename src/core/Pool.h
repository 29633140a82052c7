#pragma once
// Pool: one configuration entry of the global pool, filled by the scene.

#include <cstdint>

#include "core/ePoolCategory.h"

namespace Platform
{
class Prefab;
}

namespace Morvel
{
struct Pool
{
  ePoolCategory PoolCategory = ePoolCategory::Default;
  // The template; its root carries the PoolableComponent that names the pool.
  const Platform::Prefab* Template = nullptr;
  int32_t PoolSize = 1;             // instances made at start
  int32_t MaxInstancesAllowed = 0;  // the most ever made; 0 or less: no limit
};
}  // namespace Morvel
