#pragma once
// RoutineMemory: where routine frames and the scheduler's bookkeeping live. A routine is
// started for every delayed release, fade or blink, many times a second in a busy race;
// each would otherwise cost a trip to the heap for its coroutine frame and one for its
// state. Blocks are kept by size (rounded up to a multiple of BLOCK_STEP) in free lists
// shared by every engine of the process, so the frames of one race are reused by the
// next and a race in its steady state takes nothing new from the heap. Blocks larger
// than LARGEST_POOLED go to the heap as usual.
//
// Kept blocks are never handed back to the system: the lists hold as many as were ever
// in use at once. Under AddressSanitizer a kept block is poisoned (all but its link to
// the next one), so a routine frame used after it ended is still reported.

#include <cstddef>

namespace Platform
{
class RoutineMemory
{
 public:
  static constexpr size_t BLOCK_STEP = 64;
  static constexpr size_t LARGEST_POOLED = 4096;

  static void* Allocate(size_t _size);
  // _size as given to Allocate.
  static void Free(void* _block, size_t _size);

  // Blocks kept for reuse now, and blocks taken from the heap so far (tests).
  static size_t KeptBlocks();
  static size_t BlocksMade();
};
}  // namespace Platform
