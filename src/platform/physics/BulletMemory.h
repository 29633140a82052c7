#pragma once
// BulletMemory: where Bullet's memory comes from. Bullet asks for small blocks all the
// time while a world runs: a broadphase proxy and tree node for each object added, the
// algorithm and child lists of each new pair, a list that grows. Served by the heap,
// every such request is a malloc in the middle of a frame. Installed here, every Bullet
// request is served from free lists by size class (16 bytes up to 1 MB, powers of two),
// which keep the blocks given back for the next request of their class; only the first
// use of a class, or a block above 1 MB, reaches the heap.
//
// Process-wide (Bullet has one allocator hook for the process) and installed before any
// Bullet object exists: by a static initialiser of the physics library and again,
// harmlessly, by every PhysicsWorld. The free lists are never returned to the heap;
// they hold at most what the busiest moment of a run held.

#include <cstddef>

namespace Platform
{
class BulletMemory
{
 public:
  struct Counters
  {
    size_t requests = 0;     // every block Bullet asked for
    size_t fromHeap = 0;     // of them, the ones the free lists could not serve
    size_t pooledBytes = 0;  // taken from the heap for the size classes (held for good)
  };

  // Idempotent; true once installed.
  static bool Install();
  static Counters counters();
};
}  // namespace Platform
