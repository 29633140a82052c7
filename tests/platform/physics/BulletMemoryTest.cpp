// Bullet's memory: once a world has seen a moment, living through it again takes nothing
// more from the heap. Balls that are switched off and on (as pooled shots are) leave and
// rejoin the world, shrink (rebuilt shapes) and meet the ground (new pairs) every cycle.

#include "PhysicsFixture.h"
#include "platform/physics/BulletMemory.h"

using namespace PhysicsTest;

namespace
{
TEST_F(PhysicsFixture, ObjectsThatComeAndGoReuseBulletsBlocks)
{
  ASSERT_TRUE(BulletMemory::Install());
  StaticBox("Ground", Vector3(0.0F, -0.5F, 0.0F), Vector3(20.0F, 1.0F, 20.0F));
  std::vector<RigidBody*> balls;
  for (int i = 0; i < 6; ++i)
  {
    balls.push_back(Ball("Ball" + std::to_string(i), Vector3(static_cast<float>(i) * 1.5F - 4.0F, 0.6F, 0.0F)));
  }
  const auto cycle = [&](int _round)
  {
    for (RigidBody* ball : balls)
    {
      ball->gameObject().SetActive(false);
      engine.StepFrame(STEP);
      ball->transform().SetLocalScale(Vector3(1.0F - 0.05F * static_cast<float>(_round % 4)));
      ball->gameObject().SetActive(true);
      engine.StepFrame(STEP);
    }
  };
  for (int round = 0; round < 4; ++round)
  {
    cycle(round);  // every size and every pairing seen once
  }
  const BulletMemory::Counters before = BulletMemory::counters();
  for (int round = 4; round < 12; ++round)
  {
    cycle(round);
  }
  const BulletMemory::Counters after = BulletMemory::counters();
  EXPECT_GT(after.requests, before.requests) << "the cycles asked Bullet for memory";
  EXPECT_EQ(after.fromHeap, before.fromHeap) << "every block came back from the free lists";
}
}  // namespace
