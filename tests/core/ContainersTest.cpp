// CircularStack capacity behaviour, collision tracking, selectors and enum value lists.

#include <set>

#include <gtest/gtest.h>

#include "core/ArrayExtensions.h"
#include "core/CircularStack.h"
#include "core/CollisionTracker.h"
#include "core/DataStructuresHelpers.h"
#include "core/GenericSelector.h"
#include "core/Selector.h"
#include "core/Signal.h"
#include "core/ePoolCategory.h"
#include "support/LogRecorder.h"

namespace
{
// Checks the core containers and lookups: a stack of fixed capacity, a per-object collision
// record, entry selectors, enum value lists and bounds-checked array access. The stack cases go
// through a helper that reads the stack both by iteration and by copy, so the two must agree on an
// order from oldest to newest. The collision tests feed contacts to a tracker in the order of a
// physics step: enter, stay or exit, then EndFrame, then PrepareNextFrame. Misuse shows up as
// recorded log lines, not as exceptions.
std::vector<std::string> Enumerate(const CircularStack<std::string>& _stack)
{
  std::vector<std::string> out;
  for (const std::string& entry : _stack)
  {
    out.push_back(entry);
  }
  EXPECT_EQ(out, _stack.ToVector());
  return out;
}

struct StackCase
{
  // Counts slots, one more than the entries that can be held: a capacity of 3 holds two.
  int capacity;
  std::vector<std::string> pushes;
  std::vector<std::string> held;  // oldest to newest
};

class CircularStackTest : public ::testing::TestWithParam<StackCase>
{
};

TEST_P(CircularStackTest, KeepsAtMostCapacityMinusOneNewestEntries)
{
  // With capacity 3, pushing A, B, C drops A on the third push and leaves B, C.
  CircularStack<std::string> stack(GetParam().capacity);
  for (const std::string& entry : GetParam().pushes)
  {
    stack.Push(entry);
  }
  EXPECT_EQ(Enumerate(stack), GetParam().held);
  EXPECT_EQ(stack.Count(), static_cast<int>(GetParam().held.size()));
}

// Covers a stack that overflows by one, one that never fills, one that wraps more than once (six
// pushes into capacity 4 leave D, E, F), one left empty, and the smallest case, where capacity 2
// keeps just the newest entry.
INSTANTIATE_TEST_SUITE_P(Capacities, CircularStackTest,
                         ::testing::Values(StackCase{3, {"A", "B", "C"}, {"B", "C"}},
                                           StackCase{4, {"A", "B"}, {"A", "B"}},
                                           StackCase{4, {"A", "B", "C", "D", "E", "F"}, {"D", "E", "F"}},
                                           StackCase{3, {}, {}}, StackCase{2, {"A", "B", "C"}, {"C"}}));

TEST(CircularStackTest, PopsNewestFirstThenWarnsWhenEmpty)
{
  TestSupport::ScopedLogRecorder log;
  CircularStack<std::string> stack(3);
  stack.Push("A");
  stack.Push("B");
  stack.Push("C");
  // Full already means two held entries here, since A was dropped when C came in.
  EXPECT_TRUE(stack.IsFull());
  EXPECT_EQ(stack.Pop(), "C");
  EXPECT_EQ(stack.Pop(), "B");
  EXPECT_TRUE(stack.IsEmpty());
  // An empty stack answers with an empty string and a warning. The value alone can't be told from
  // a pushed empty string, so callers need IsEmpty to be sure.
  EXPECT_EQ(stack.Pop(), "");
  EXPECT_TRUE(log->Contains("[WARN] No element to pop!"));
}

TEST(CircularStackTest, ClearEmptiesAndStartsOver)
{
  CircularStack<int> stack(4);
  // Seven pushes into four slots make the stack wrap before Clear, so leftover positions from the
  // wrap would show up in the single entry read back below.
  for (int i = 0; i < 7; ++i)
  {
    stack.Push(i);
  }
  stack.Clear();
  EXPECT_TRUE(stack.IsEmpty());
  stack.Push(9);
  EXPECT_EQ(stack.ToVector(), std::vector<int>{9});
}

class CollisionTrackerTest : public ::testing::Test
{
 protected:
  // Builds a collision with one contact. The other position stays at the origin, so the contact
  // point itself gives the direction that the tracker derives.
  Morvel::Collision2D Contact(Platform::GameObject* _other, Platform::Vector2 _point, Platform::Vector2 _normal)
  {
    Morvel::Collision2D collision;
    collision.gameObject = _other;
    collision.otherPosition = Platform::Vector2(0.0F);
    collision.contacts.push_back({_point, _normal});
    return collision;
  }

  // Declared first, so it is built before the engine and the tracker, destroyed after them, and
  // can record lines from both.
  TestSupport::ScopedLogRecorder log;
  Platform::Engine engine;
  Morvel::CollisionTracker tracker;
};

TEST_F(CollisionTrackerTest, ContactEndingInTheSameStepIsRemovedAtEndFrame)
{
  Platform::GameObject* wall = Platform::GameObject::Create("Wall");
  // The normal (0, 3) comes out with unit length as (0, 1), and the point (2, 0) seen from the
  // origin as the direction (1, 0).
  const Morvel::Collision2D contact = Contact(wall, {2.0F, 0.0F}, {0.0F, 3.0F});
  tracker.OnCollisionEnter(contact);
  const Morvel::CollisionInfo* info = tracker.Find(*wall);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->NumCumulativeCollisions, 1);
  EXPECT_EQ(info->AverageImpulseVec, Platform::Vector2(0.0F, 1.0F));
  EXPECT_EQ(info->AverageImpulseDir, Platform::Vector2(1.0F, 0.0F));
  tracker.OnCollisionExit(contact);
  // Exit leaves the entry in place until EndFrame, so a contact that begins and ends within one
  // step can still be seen in that step.
  EXPECT_EQ(tracker.NumActiveCollisions(), 1);
  tracker.EndFrame();
  EXPECT_EQ(tracker.NumActiveCollisions(), 0);
  tracker.PrepareNextFrame();
  EXPECT_FALSE(log->Contains("[ERR]"));
}

TEST_F(CollisionTrackerTest, OpenContactsSurviveAndLoseTheirVectorsEachStep)
{
  Platform::GameObject* floor = Platform::GameObject::Create("Floor");
  tracker.OnCollisionEnter(Contact(floor, {0.0F, -1.0F}, {0.0F, 1.0F}));
  tracker.EndFrame();
  tracker.PrepareNextFrame();
  ASSERT_NE(tracker.Find(*floor), nullptr);
  // PrepareNextFrame resets the averages, which belong to one step, but keeps the count, which
  // lasts as long as the contact is open.
  EXPECT_EQ(tracker.Find(*floor)->AverageImpulseVec, Platform::Vector2(0.0F));
  EXPECT_EQ(tracker.Find(*floor)->NumCumulativeCollisions, 1);
}

TEST_F(CollisionTrackerTest, MisuseIsReported)
{
  Platform::GameObject* ghost = Platform::GameObject::Create("Ghost");
  // Stay without an earlier enter finds no entry for the object.
  tracker.OnCollisionStay(Contact(ghost, {1.0F, 0.0F}, {1.0F, 0.0F}));
  EXPECT_TRUE(log->Contains("[ERR] Collision with object Ghost not found"));
  tracker.PrepareNextFrame();
  EXPECT_TRUE(log->Contains("[ERR] End Frame NOT called for collision tracker!"));
  // EndFrame and PrepareNextFrame must alternate; two EndFrame calls in a row are reported.
  tracker.EndFrame();
  tracker.EndFrame();
  EXPECT_TRUE(log->Contains("[ERR] End Frame already called for collision tracker!"));
  Morvel::Collision2D empty;
  empty.gameObject = ghost;
  tracker.OnCollisionEnter(empty);
  EXPECT_TRUE(log->Contains("[ERR] no contact point?!?!"));
  Morvel::CollisionInfo info(nullptr);
  // An exit at count zero is reported and the count stays at 0 instead of going to -1.
  info.OneCollisionExited();
  EXPECT_TRUE(log->Contains("[ERR] Received Collision Exit when there are no registered collisions!"));
  EXPECT_EQ(info.NumCumulativeCollisions, 0);
}

TEST(SelectorTest, HandsOutEntriesAndNoneWhenEmpty)
{
  Platform::Engine engine;
  auto* selector = Platform::GameObject::Create("S")->AddComponent<Morvel::Selector<Platform::Transform>>();
  EXPECT_EQ(selector->GetRandomEntry(), nullptr);
  EXPECT_EQ(selector->GetFirstEntry(), nullptr);
  Platform::GameObject* a = Platform::GameObject::Create("A");
  Platform::GameObject* b = Platform::GameObject::Create("B");
  selector->AddEntry(&a->transform());
  selector->AddEntry(&b->transform());
  EXPECT_EQ(selector->GetNumEntries(), 2);
  EXPECT_EQ(selector->GetFirstEntry(), &a->transform());
  std::set<Platform::Transform*> seen;
  // With even draws, the chance of missing one of two entries in fifty tries is 2 x 0.5^50, so the
  // loop needs no seed.
  for (int i = 0; i < 50; ++i)
  {
    seen.insert(selector->GetRandomEntry());
  }
  EXPECT_EQ(seen.size(), 2U);

  auto* names = Platform::GameObject::Create("N")->AddComponent<Morvel::GenericSelector<std::string>>();
  // Plain values have no null, so an empty optional stands for "no entry" here.
  EXPECT_FALSE(names->GetRandomEntry().has_value());
  names->SetEntries({"x", "y"});
  EXPECT_EQ(names->GetFirstEntry(), "x");
}

TEST(DataStructuresHelpersTest, GetValuesListsEveryValueInAscendingOrder)
{
  EXPECT_EQ(DataStructuresHelpers::GetValues<Morvel::ePoolCategory>(),
            (std::vector<Morvel::ePoolCategory>{
                Morvel::ePoolCategory::Default, Morvel::ePoolCategory::Coin, Morvel::ePoolCategory::Splat,
                Morvel::ePoolCategory::CannonBallTrajectory, Morvel::ePoolCategory::CannonBall}));
  // Fails when a log level is added or removed, a reminder to look at the parsing and filtering
  // tests too.
  EXPECT_EQ(DataStructuresHelpers::GetValues<DebugUtils::eLogLevel>().size(), 5U);
  EXPECT_EQ(DataStructuresHelpers::GetValues<Morvel::eSignalRegistrationType>().back(),
            Morvel::eSignalRegistrationType::ClearOnInvocation);
}

TEST(ArrayExtensionsTest, GetSafeAnswersNoneOutsideTheArray)
{
  const std::vector<int> values{4, 5};
  EXPECT_EQ(*ArrayExtensions::GetSafe(values, 1), 5);
  // Index 2 is one past the end of two elements. The answer is a pointer, so null can mean "none"
  // without reserving a value.
  EXPECT_EQ(ArrayExtensions::GetSafe(values, 2), nullptr);
  EXPECT_EQ(ArrayExtensions::GetSafe(values, -1), nullptr);
  EXPECT_EQ(ArrayExtensions::GetSafe(static_cast<const std::vector<int>*>(nullptr), 0), nullptr);
}
}  // namespace
