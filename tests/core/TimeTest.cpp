// Delayed actions, timeouts, polling, the time manager's smooth scale and time helpers.
// Frames are 1/8 s long so that real-time sums are exact.

#include <cmath>

#include <gtest/gtest.h>

#include "core/PollingTimer.h"
#include "core/SingletonCoroutineExecutor.h"
#include "core/SingletonTimeManager.h"
#include "core/ThreadsHelpers.h"
#include "core/TimeBasedRandomValueSelection.h"
#include "core/TimeHelpers.h"
#include "core/Timeout.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace
{
using Morvel::ThreadsHelpers;
using Action = ThreadsHelpers::eActionIfInactive;
// Schedules delayed actions, timeouts and polls, then counts the frames until their callbacks
// land. The fixture puts a routine host and a live target into an engine before each test. A test
// schedules something, and StepUntil steps frames and asks a predicate that reads a local which
// the callback changes by reference. The recorded log shows outcomes that leave no other trace,
// such as a dropped action or a missing owner. The time-scale tests compare the engine's scale
// with values worked out beside it, and the plain tests at the end do without the fixture.
constexpr float FRAME = 0.125F;

class TimeTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    // ThreadsHelpers::Execute needs this host; without one it returns an invalid handle and runs
    // nothing.
    Platform::GameObject::Create("Executor")->AddComponent<Morvel::SingletonCoroutineExecutor>();
    target = Platform::GameObject::Create("Target")->AddComponent<Platform::Component>();
    // This frame passes before the test body starts, so it is not part of any frame count a test
    // expects.
    engine.StepFrame(FRAME);
  }

  // Steps frames until _done or _maxFrames; returns the number of frames stepped.
  int StepUntil(const std::function<bool()>& _done, int _maxFrames = 100)
  {
    // Counting starts at 1 because the frame is stepped before the predicate is asked: a result of
    // 1 means done within the first frame. A predicate that is already true still costs one frame.
    for (int frame = 1; frame <= _maxFrames; ++frame)
    {
      engine.StepFrame(FRAME);
      if (_done())
      {
        return frame;
      }
    }
    // No expected frame is negative, so running out of frames fails a comparison. Tests that only
    // want time to pass hand in a predicate that is always false and ignore this value.
    return -1;
  }

  // Members are destroyed in reverse order, so the engine goes first, while the log recorder and
  // the saved static state still exist. Keep the engine declared after both.
  TestSupport::ScopedStaticState<Morvel::SingletonCoroutineExecutor, Morvel::SingletonTimeManager> state;
  TestSupport::ScopedLogRecorder log;
  Platform::Engine engine;
  Platform::Component* target = nullptr;
};

struct DelayCase
{
  float delay;
  // The 1.2 s delay is run at scale 1 and at scale 0 with the same expected frame, so the wait has
  // to count real time and go on while the game is paused.
  float timeScale;
  int expectedFrame;  // counted from the first frame after scheduling
};

class ExecuteTimingTest : public TimeTest, public ::testing::WithParamInterface<DelayCase>
{
};

TEST_P(ExecuteTimingTest, RunsAtTheEndOfTheFrameThatCompletesTheSlicedWait)
{
  Platform::Time::SetTimeScale(GetParam().timeScale);
  bool done = false;
  ThreadsHelpers::Execute(
      target, [&] { done = true; }, GetParam().delay, Action::EXECUTE);
  EXPECT_EQ(StepUntil([&] { return done; }), GetParam().expectedFrame);
}

// 0.25 s: one frame, then the wait (2 frames): frame 3, one later than the wait alone.
// 1.2 s: (frame + 0.5 s) twice, then frame + 0.2 s: 5 + 5 + 3 frames.
INSTANTIATE_TEST_SUITE_P(Delays, ExecuteTimingTest,
                         ::testing::Values(DelayCase{0.25F, 1.0F, 3}, DelayCase{0.2F, 1.0F, 3},
                                           DelayCase{1.2F, 1.0F, 13}, DelayCase{1.2F, 0.0F, 13},
                                           DelayCase{0.5F, 1.0F, 5}));

class Scheduler : public Platform::Component
{
 public:
  void Update() override
  {
    // With scheduleFrame at -1 nothing is scheduled; the test picks the frame later.
    if (Platform::Time::frameCount() == scheduleFrame)
    {
      // LateUpdate of an earlier frame has already set this flag. Without the reset, ranAfterLate
      // would be true even if the action ran before this frame's LateUpdate.
      lateUpdateRan = false;
      ThreadsHelpers::Execute(
          this,
          [this]
          {
            ranInFrame = Platform::Time::frameCount();
            ranAfterLate = lateUpdateRan;
          },
          0.0F, Action::EXECUTE);
    }
  }
  void LateUpdate() override { lateUpdateRan = true; }
  int64_t scheduleFrame = -1;
  int64_t ranInFrame = -1;
  bool lateUpdateRan = false;
  bool ranAfterLate = false;
};

TEST_F(TimeTest, ZeroDelayRunsAtTheEndOfTheSameFrame)
{
  auto* scheduler = Platform::GameObject::Create("S")->AddComponent<Scheduler>();
  engine.StepFrame(FRAME);
  // The next StepFrame raises the frame count by one, so Update meets its number there. If it
  // missed it, ranInFrame would stay -1 and the comparison below would fail.
  scheduler->scheduleFrame = Platform::Time::frameCount() + 1;
  engine.StepFrame(FRAME);
  EXPECT_EQ(scheduler->ranInFrame, scheduler->scheduleFrame);
  EXPECT_TRUE(scheduler->ranAfterLate);
}

TEST_F(TimeTest, DoNotExecuteDropsTheActionOfAnInactiveObject)
{
  bool done = false;
  ThreadsHelpers::Execute(
      target, [&] { done = true; }, 0.25F, Action::DO_NOT_EXECUTE);
  // The target is active when the action is scheduled and goes inactive only afterwards, so its
  // state has to be looked at when the delay is over. The ten frames that follow go well past
  // frame 3, when the action would be due.
  target->gameObject().SetActive(false);
  StepUntil([] { return false; }, 10);
  EXPECT_FALSE(done);
  // This mode drops the action silently, whereas WAIT_UNTIL_ACTIVE logs a warning.
  EXPECT_TRUE(log->Lines().empty());
}

TEST_F(TimeTest, WaitUntilActivePostponesUntilTheObjectIsBack)
{
  bool done = false;
  ThreadsHelpers::Execute(
      target, [&] { done = true; }, 0.25F, Action::WAIT_UNTIL_ACTIVE);
  target->gameObject().SetActive(false);
  // Five frames take the test past frame 3, so the action is already due and is held back only by
  // the inactive target.
  StepUntil([] { return false; }, 5);
  EXPECT_FALSE(done);
  EXPECT_TRUE(log->Contains("[WARN] Delayed execution on object Target postponed (not active nor enabled)"));
  target->gameObject().SetActive(true);
  EXPECT_GT(StepUntil([&] { return done; }, 3), 0);
}

TEST_F(TimeTest, WaitUntilActiveGivesUpOnADestroyedObject)
{
  bool done = false;
  ThreadsHelpers::Execute(
      target, [&] { done = true; }, 0.25F, Action::WAIT_UNTIL_ACTIVE);
  Platform::Object::Destroy(&target->gameObject());
  StepUntil([] { return false; }, 5);
  EXPECT_FALSE(done);
  EXPECT_TRUE(log->Contains("dropped (object destroyed)"));
  // A routine still waiting for the destroyed object would be counted here.
  EXPECT_EQ(engine.Routines().RunningCount(), 0U);
}

TEST_F(TimeTest, ExecuteWithoutARoutineHostIsReported)
{
  Platform::Object::Destroy(&Morvel::SingletonCoroutineExecutor::Get(false)->gameObject());
  engine.StepFrame(FRAME);
  const Platform::RoutineHandle handle = ThreadsHelpers::Execute(
      target, [] {}, 0.1F, Action::EXECUTE);
  EXPECT_FALSE(handle.IsValid());
  EXPECT_TRUE(log->Contains("No routine host for a delayed action"));
}

TEST_F(TimeTest, SecondStartTimeoutReplacesTheFirst)
{
  int calls = 0;
  Timeout timeout(target, [&] { ++calls; });
  timeout.StartTimeout(1.0F);
  StepUntil([] { return false; }, 4);  // 0.5 s
  // The first start would fire at frame 8, which is four frames from here. If it survived the
  // restart, StepUntil would return 4 instead of 8.
  timeout.StartTimeout(1.0F);
  EXPECT_TRUE(timeout.IsTimerActive());
  const int frames = StepUntil([&] { return calls > 0; });
  EXPECT_EQ(frames, 8);  // 1 s after the second start
  // Ten more frames leave room for a second, unwanted call to show up in the counters.
  StepUntil([] { return false; }, 10);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(timeout.IsTimerActive());
  EXPECT_EQ(log->Count("[INFO] Timeout!"), 1);
}

TEST_F(TimeTest, StoppedTimeoutNeverCalls)
{
  int calls = 0;
  Timeout timeout(target, [&] { ++calls; });
  timeout.StartTimeout(0.25F);
  timeout.StopTimeout();
  // Five frames are 0.625 s, well past the 0.25 s at which the callback would have come.
  StepUntil([] { return false; }, 5);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(timeout.IsTimerActive());
}

TEST_F(TimeTest, TimersWithoutOwnerAreReported)
{
  Timeout timeout(nullptr, [] {});
  PollingTimer polling(
      nullptr, 0.5F, [] { return true; }, [](bool) {});
  // One line comes from each constructor, as nothing has been started yet.
  EXPECT_EQ(log->Count("[ERR] Please specify a valid owner"), 2);
  timeout.StartTimeout(1.0F);
  EXPECT_FALSE(timeout.IsTimerActive());
}

TEST_F(TimeTest, PollingTimesOutAfterTheFourthWait)
{
  int checks = 0;
  std::vector<bool> results;
  // The comma expression counts the check and then yields false, so this poll can end only by its
  // timeout.
  PollingTimer polling(
      target, 0.5F, [&] { return ++checks, false; }, [&](bool _ok) { results.push_back(_ok); });
  polling.StartPolling(2.0F);
  const int frames = StepUntil([&] { return !results.empty(); });
  EXPECT_EQ(frames, 16);  // four waits of 0.5 s
  // A check follows each wait and none is made at the start, which would have made five.
  EXPECT_EQ(checks, 4);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(polling.IsActive());  // until stopped or restarted
  polling.StopPolling();
  EXPECT_FALSE(polling.IsActive());
}

TEST_F(TimeTest, PollingSucceedsOnTheFirstTrueCheck)
{
  int checks = 0;
  std::vector<bool> results;
  PollingTimer polling(
      target, 0.25F, [&] { return ++checks == 2; }, [&](bool _ok) { results.push_back(_ok); });
  polling.StartPolling(10.0F);
  // The interval of 0.25 s is two frames, so the second check, the first to return true, falls on
  // frame 4.
  EXPECT_EQ(StepUntil([&] { return !results.empty(); }), 4);
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(TimeTest, SmoothTimeScaleApproachesByTheFrameShareAndSnaps)
{
  auto* manager = Platform::GameObject::Create("Time")->AddComponent<Morvel::SingletonTimeManager>();
  manager->SetGameTimeScale(0.0F, true);
  EXPECT_TRUE(log->Contains("[INFO] Setting New Time Scale [1]->[0]"));
  float expected = 1.0F;
  // Forty frames are a limit, not the expected length: the loop ends once the expected scale is
  // exactly 0. If it never snapped, the exact comparison after the loop would fail.
  for (int frame = 0; frame < 40 && expected != 0.0F; ++frame)
  {
    engine.StepFrame(FRAME);
    // The scale loses one eighth of itself per frame: 1, 0.875, 0.765625 and so on. Multiplying
    // alone would not reach 0 here, so a frame that starts within EPSILON sets it to 0. The share
    // comes from the real frame time, since a scaled one would shrink along with the scale.
    expected = std::fabs(expected) <= Morvel::SingletonTimeManager::EPSILON ? 0.0F : expected * (1.0F - FRAME);
    ASSERT_NEAR(Platform::Time::timeScale(), expected, 1e-5F) << frame;
  }
  EXPECT_EQ(Platform::Time::timeScale(), 0.0F);
  EXPECT_TRUE(manager->ReachedTimeScaleTarget());
}

TEST_F(TimeTest, ImmediateTimeScaleChangeRaisesTheSignal)
{
  auto* manager = Platform::GameObject::Create("Time")->AddComponent<Morvel::SingletonTimeManager>();
  // Starts at a value no signal here carries, so a signal that is never raised cannot pass for
  // 0.5.
  float heard = -1.0F;
  manager->OnSignalGameTimeScaleChanged.Register(
      Morvel::SignalDelegate<float>::FromFunction("test", [&](const float& _v) { heard = _v; }));
  manager->SetGameTimeScale(0.5F, false);
  EXPECT_EQ(Platform::Time::timeScale(), 0.5F);
  EXPECT_EQ(heard, 0.5F);
  EXPECT_EQ(manager->TimeScale(), 0.5F);
  engine.StepFrame(FRAME);
  EXPECT_FLOAT_EQ(Morvel::SingletonTimeManager::DeltaTime(), FRAME * 0.5F);
  EXPECT_FLOAT_EQ(Morvel::SingletonTimeManager::UnscaledDeltaTime(), FRAME);
}

TEST(TimeHelpersTest, SecondsAsMinutesAndSeconds)
{
  // Fractions are cut, not rounded, so 59.9 stays 00:59. Minutes do not roll over into hours, so
  // 3600 gives 60:00. Negative and NaN input reads as zero.
  const std::vector<std::pair<float, std::string>> cases = {{75.4F, "01:15"},   {605.0F, "10:05"}, {59.9F, "00:59"},
                                                            {3600.0F, "60:00"}, {0.0F, "00:00"},   {-3.0F, "00:00"},
                                                            {NAN, "00:00"}};
  for (const auto& [seconds, text] : cases)
  {
    SCOPED_TRACE(seconds);
    EXPECT_EQ(TimeHelpers::GetSecondsAsString(seconds), text);
  }
}

TEST(TimeHelpersTest, TimestampComesFromTheEngineClock)
{
  Platform::Engine engine;
  // No frame has been stepped, so the clock still stands at its start.
  EXPECT_EQ(TimeHelpers::GetTimestampUTC(), Platform::ManualClock::DefaultUtcStart());
}

TEST(TimeBasedRandomValueSelectionTest, KeepsADrawForItsPersistenceTime)
{
  Platform::Engine engine;
  // Here 5 is the starting value and lies outside the drawing range of 10 to 20, so the range
  // check below can tell a real draw from the starting value.
  Morvel::TimeBasedRandomValueSelection selection(1.0F, 10.0F, 20.0F, 5.0F);
  EXPECT_EQ(selection.GetValue(true), 5.0F);
  engine.StepFrames(2, 0.25F);
  EXPECT_EQ(selection.GetValue(false), 5.0F);  // 0.5 s since the start
  engine.StepFrames(2, 0.25F);
  // A full second has passed, which is the persistence time, so this call draws. The next one
  // comes 0.25 s later and must return the same number.
  const float drawn = selection.GetValue(false);
  EXPECT_GE(drawn, 10.0F);
  EXPECT_LE(drawn, 20.0F);
  engine.StepFrame(0.25F);
  EXPECT_EQ(selection.GetValue(false), drawn);
  EXPECT_EQ(selection.SelectNewValuePositive(), 20.0F);
  EXPECT_EQ(selection.SelectNewValueNegative(), 10.0F);
}
}  // namespace
