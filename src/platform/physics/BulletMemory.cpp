#include "platform/physics/BulletMemory.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

namespace Platform
{
namespace
{
// Each block starts with a header naming its class; the header keeps Bullet's block on
// the 16-byte alignment malloc gives.
constexpr size_t HEADER_BYTES = 16;
constexpr size_t SMALLEST_BLOCK = 16;
constexpr uint32_t CLASS_COUNT = 17;  // 16 B .. 1 MB
constexpr uint32_t FROM_HEAP = CLASS_COUNT;

struct FreeBlock
{
  FreeBlock* next;
};

struct Header
{
  uint32_t sizeClass;
};
static_assert(sizeof(Header) <= HEADER_BYTES);

struct FreeLists
{
  std::mutex lock;  // Bullet runs on the game's thread; the lock is for the odd test thread
  std::array<FreeBlock*, CLASS_COUNT> heads{};
  BulletMemory::Counters counters;
};

FreeLists& Lists()
{
  // Never destroyed: Bullet objects in static storage may give their blocks back after
  // main returns.
  static auto* lists = new FreeLists();
  return *lists;
}

uint32_t ClassOf(size_t _bytes)
{
  uint32_t sizeClass = 0;
  for (size_t block = SMALLEST_BLOCK; block < _bytes && sizeClass < CLASS_COUNT; block <<= 1U)
  {
    ++sizeClass;
  }
  return sizeClass;
}

size_t BlockBytes(uint32_t _sizeClass) { return SMALLEST_BLOCK << _sizeClass; }

void* Allocate(size_t _bytes)
{
  FreeLists& lists = Lists();
  const uint32_t sizeClass = ClassOf(_bytes);
  void* raw = nullptr;
  {
    const std::lock_guard<std::mutex> guard(lists.lock);
    ++lists.counters.requests;
    if (sizeClass < CLASS_COUNT && lists.heads[sizeClass] != nullptr)
    {
      FreeBlock* block = lists.heads[sizeClass];
      lists.heads[sizeClass] = block->next;
      raw = block;
    }
    else
    {
      ++lists.counters.fromHeap;
      const size_t bytes = sizeClass < CLASS_COUNT ? BlockBytes(sizeClass) : _bytes;
      lists.counters.pooledBytes += sizeClass < CLASS_COUNT ? bytes : 0;
      raw = std::malloc(HEADER_BYTES + bytes);  // NOLINT(cppcoreguidelines-no-malloc): Bullet frees through us
      if (raw == nullptr)
      {
        return nullptr;
      }
    }
  }
  static_cast<Header*>(raw)->sizeClass = sizeClass < CLASS_COUNT ? sizeClass : FROM_HEAP;
  return static_cast<char*>(raw) + HEADER_BYTES;
}

void Release(void* _memory)
{
  if (_memory == nullptr)
  {
    return;
  }
  void* raw = static_cast<char*>(_memory) - HEADER_BYTES;
  const uint32_t sizeClass = static_cast<Header*>(raw)->sizeClass;
  if (sizeClass >= CLASS_COUNT)
  {
    std::free(raw);  // NOLINT(cppcoreguidelines-no-malloc)
    return;
  }
  FreeLists& lists = Lists();
  const std::lock_guard<std::mutex> guard(lists.lock);
  auto* block = static_cast<FreeBlock*>(raw);
  block->next = lists.heads[sizeClass];
  lists.heads[sizeClass] = block;
}

// Before main: no Bullet object of this process may come from the heap directly, since
// it would be given back to the free lists.
[[maybe_unused]] const bool INSTALLED_AT_START = BulletMemory::Install();
}  // namespace

bool BulletMemory::Install()
{
  static const bool installed = []
  {
    btAlignedAllocSetCustom(&Allocate, &Release);
    return true;
  }();
  return installed;
}

BulletMemory::Counters BulletMemory::counters()
{
  FreeLists& lists = Lists();
  const std::lock_guard<std::mutex> guard(lists.lock);
  return lists.counters;
}
}  // namespace Platform
