// Routine frames and states come from kept blocks: a routine started after another one
// ended reuses its memory, in the same engine or the next one, and large frames still work.

#include <array>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "platform/runtime/RoutineMemory.h"
#include "platform/runtime/Runtime.h"

using namespace Platform;

namespace
{
constexpr float FRAME = 0.1F;

class Host : public Component
{
};

Routine Wait(std::shared_ptr<int> _done, float _seconds)
{
  co_await WaitForSeconds(_seconds);
  ++*_done;
}

// A frame far beyond the pooled sizes: its locals live across a wait.
Routine Large(std::shared_ptr<int> _done)
{
  std::array<char, 3 * RoutineMemory::LARGEST_POOLED> scratch{};
  scratch.fill('x');
  co_await NextFrame{};
  *_done += scratch.back() == 'x' ? 1 : 0;
}

// Runs _count routines at once to their end.
void RunBatch(Engine& _engine, Host& _host, const std::shared_ptr<int>& _done, int _count)
{
  for (int i = 0; i < _count; ++i)
  {
    _host.StartCoroutine(Wait(_done, FRAME));
  }
  _engine.StepFrames(3, FRAME);
}
}  // namespace

TEST(RoutineMemoryTest, RoutinesStartedAfterOthersEndedReuseTheirMemory)
{
  auto done = std::make_shared<int>(0);
  {
    Engine engine;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    RunBatch(engine, *host, done, 8);
    const size_t made = RoutineMemory::BlocksMade();
    for (int round = 0; round < 5; ++round)
    {
      SCOPED_TRACE(round);
      RunBatch(engine, *host, done, 8);
      EXPECT_EQ(RoutineMemory::BlocksMade(), made);
    }
  }
  // A new engine (the next race) finds the blocks the last one left.
  const size_t made = RoutineMemory::BlocksMade();
  Engine engine;
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  RunBatch(engine, *host, done, 8);
  EXPECT_EQ(RoutineMemory::BlocksMade(), made);
  EXPECT_EQ(*done, 7 * 8);
  EXPECT_EQ(engine.Routines().RunningCount(), 0U);
}

TEST(RoutineMemoryTest, BlocksAreKeptBySizeAndLargeOnesGoToTheHeap)
{
  struct Case
  {
    size_t size;
    bool kept;
  };
  const Case cases[] = {{1, true},
                        {RoutineMemory::BLOCK_STEP, true},
                        {RoutineMemory::BLOCK_STEP + 1, true},
                        {RoutineMemory::LARGEST_POOLED, true},
                        {RoutineMemory::LARGEST_POOLED + 1, false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.size);
    void* first = RoutineMemory::Allocate(c.size);
    std::memset(first, 0xab, c.size);  // the whole size asked for is usable
    const size_t kept = RoutineMemory::KeptBlocks();
    RoutineMemory::Free(first, c.size);
    EXPECT_EQ(RoutineMemory::KeptBlocks(), kept + (c.kept ? 1 : 0));
    void* second = RoutineMemory::Allocate(c.size);
    if (c.kept)
    {
      EXPECT_EQ(second, first);  // the block just freed, of the same size class
    }
    RoutineMemory::Free(second, c.size);
  }
}

TEST(RoutineMemoryTest, ARoutineWithAFrameLargerThanTheKeptBlocksRuns)
{
  Engine engine;
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  auto done = std::make_shared<int>(0);
  host->StartCoroutine(Large(done));
  engine.StepFrames(2, FRAME);
  EXPECT_EQ(*done, 1);
}
