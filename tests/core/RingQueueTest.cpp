// RingQueue: first in, first out across growth and wrap-around, and a popped entry is let
// go at once (the pools hold weak references to idle instances in it).

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/RingQueue.h"

namespace
{
struct RingCase
{
  const char* name;
  int pushesPerRound;
  int popsPerRound;
  int rounds;
};

class RingQueueOrder : public ::testing::TestWithParam<RingCase>
{
};

TEST_P(RingQueueOrder, HandsOutInTheOrderPushed)
{
  const RingCase& c = GetParam();
  RingQueue<int> queue;
  std::vector<int> expected;  // a plain model of the queue
  size_t modelFront = 0;
  int next = 0;
  for (int round = 0; round < c.rounds; ++round)
  {
    for (int i = 0; i < c.pushesPerRound; ++i)
    {
      queue.PushBack(next);
      expected.push_back(next++);
    }
    for (int i = 0; i < c.popsPerRound && !queue.IsEmpty(); ++i)
    {
      ASSERT_EQ(queue.Front(), expected[modelFront]);
      queue.PopFront();
      ++modelFront;
    }
    ASSERT_EQ(queue.Size(), expected.size() - modelFront);
    for (size_t i = 0; i < queue.Size(); ++i)
    {
      ASSERT_EQ(queue[i], expected[modelFront + i]) << "entry " << i << " after round " << round;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RingQueueOrder,
                         ::testing::Values(RingCase{"SteadyCycle", 1, 1, 100},  // wraps many times, never grows
                                           RingCase{"GrowsWhileWrapped", 3, 2, 40}, RingCase{"FillThenDrain", 50, 0, 1},
                                           RingCase{"DrainsToEmpty", 5, 9, 6}),
                         [](const auto& _info) { return _info.param.name; });

TEST(RingQueue, APoppedEntryIsLetGoAtOnce)
{
  RingQueue<std::shared_ptr<int>> queue;
  auto held = std::make_shared<int>(7);
  queue.PushBack(held);
  queue.PushBack(std::make_shared<int>(8));
  EXPECT_EQ(held.use_count(), 2);
  queue.PopFront();
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_EQ(*queue.Front(), 8);
}
}  // namespace
