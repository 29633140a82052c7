#include "platform/runtime/RoutineMemory.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROUTINE_MEMORY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ROUTINE_MEMORY_ASAN 1
#endif
#ifdef ROUTINE_MEMORY_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace Platform
{
namespace
{
constexpr size_t CLASSES = RoutineMemory::LARGEST_POOLED / RoutineMemory::BLOCK_STEP;

struct FreeBlock
{
  FreeBlock* next = nullptr;
};

// Plain data with constant initialisation and no destructor: frames freed while the
// process shuts down still find the lists in place.
struct Lists
{
  std::array<FreeBlock*, CLASSES> heads{};
  size_t kept = 0;
  size_t made = 0;
};

Lists g_lists;
std::mutex g_mutex;

size_t ClassOf(size_t _size) { return (_size + RoutineMemory::BLOCK_STEP - 1) / RoutineMemory::BLOCK_STEP - 1; }

size_t BytesOf(size_t _class) { return (_class + 1) * RoutineMemory::BLOCK_STEP; }

// The link to the next kept block stays readable: the leak checker follows pointers only
// through memory it may read, and would call every block after the first one lost.
void Poison([[maybe_unused]] void* _block, [[maybe_unused]] size_t _bytes)
{
#ifdef ROUTINE_MEMORY_ASAN
  ASAN_POISON_MEMORY_REGION(static_cast<char*>(_block) + sizeof(FreeBlock), _bytes - sizeof(FreeBlock));
#endif
}

void Unpoison([[maybe_unused]] void* _block, [[maybe_unused]] size_t _bytes)
{
#ifdef ROUTINE_MEMORY_ASAN
  ASAN_UNPOISON_MEMORY_REGION(_block, _bytes);
#endif
}
}  // namespace

void* RoutineMemory::Allocate(size_t _size)
{
  if (_size == 0 || _size > LARGEST_POOLED)
  {
    return ::operator new(_size);
  }
  const size_t sizeClass = ClassOf(_size);
  {
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (FreeBlock* block = g_lists.heads[sizeClass])
    {
      Unpoison(block, BytesOf(sizeClass));
      g_lists.heads[sizeClass] = block->next;
      --g_lists.kept;
      return block;
    }
    ++g_lists.made;
  }
  return ::operator new(BytesOf(sizeClass));
}

void RoutineMemory::Free(void* _block, size_t _size)
{
  if (_block == nullptr)
  {
    return;
  }
  if (_size == 0 || _size > LARGEST_POOLED)
  {
    ::operator delete(_block);
    return;
  }
  const size_t sizeClass = ClassOf(_size);
  auto* block = new (_block) FreeBlock;
  const std::lock_guard<std::mutex> lock(g_mutex);
  block->next = g_lists.heads[sizeClass];
  g_lists.heads[sizeClass] = block;
  ++g_lists.kept;
  Poison(block, BytesOf(sizeClass));
}

size_t RoutineMemory::KeptBlocks()
{
  const std::lock_guard<std::mutex> lock(g_mutex);
  return g_lists.kept;
}

size_t RoutineMemory::BlocksMade()
{
  const std::lock_guard<std::mutex> lock(g_mutex);
  return g_lists.made;
}
}  // namespace Platform
