// Routines: when each kind of wait resumes, what the time scale holds back, and when a
// routine is stopped.

#include <gtest/gtest.h>

#include "support/Recorder.h"

using namespace Platform;
using TestSupport::Log;

namespace
{
// Drives routines and engine phases frame by frame and compares the text they leave in a shared
// log. The small routines each exercise one kind of wait, and most write the frame number when
// they resume, so an expected log fixes both order and timing. The frame count is 0 until the
// first StepFrame, which makes a routine started before any step log "@0". The later tests record
// engine hooks, component callbacks and fixed steps in the same way.
constexpr float FRAME = 0.1F;

class Host : public Component
{
};

// Writes the frame number at each step, so tests see exactly when it resumed.
Routine Steps(std::shared_ptr<Log> _log, std::string _label, int _count)
{
  // The parameters are taken by value because the coroutine frame keeps its own copies across each
  // wait; a reference could outlive what it points to. With _count 2, started in frame 1, this
  // writes s@1, s@2 and then "s done@3".
  for (int i = 0; i < _count; ++i)
  {
    _log->push_back(_label + "@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
  }
  _log->push_back(_label + " done@" + std::to_string(Time::frameCount()));
}

Routine GameWait(std::shared_ptr<Log> _log, float _seconds)
{
  co_await WaitForSeconds(_seconds);
  _log->push_back("game@" + std::to_string(Time::frameCount()));
}

Routine RealWait(std::shared_ptr<Log> _log, float _seconds)
{
  co_await WaitForSecondsRealtime(_seconds);
  _log->push_back("real@" + std::to_string(Time::frameCount()));
}

Routine Child(std::shared_ptr<Log> _log)
{
  _log->push_back("child start");
  co_await NextFrame{};
  _log->push_back("child end");
}

Routine Parent(std::shared_ptr<Log> _log)
{
  _log->push_back("parent start");
  co_await Child(_log);
  _log->push_back("parent after child");
}

Routine UntilFlag(std::shared_ptr<Log> _log, std::shared_ptr<bool> _flag)
{
  // The condition holds its own share of the flag, so the flag stays alive for as long as the
  // routine waits.
  WaitUntil wait([_flag] { return *_flag; });
  co_await wait;
  _log->push_back("flag seen@" + std::to_string(Time::frameCount()));
}

Routine Throws(std::shared_ptr<Log> _log)
{
  co_await NextFrame{};
  _log->push_back("about to throw");
  throw std::runtime_error("boom");
}

// engine is declared before host because GameObject::Create takes no engine and needs one to exist
// already. Host adds nothing to Component; it is only there to start routines on.
class RoutineTest : public ::testing::Test
{
 protected:
  Engine engine;
  std::shared_ptr<Log> log = std::make_shared<Log>();
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
};
}  // namespace

TEST_F(RoutineTest, StartRunsAtOnceAndNextFrameResumesInTheFollowingFrame)
{
  engine.StepFrame(FRAME);  // frame 1
  const RoutineHandle handle = host->StartCoroutine(Steps(log, "s", 2));
  EXPECT_EQ(*log, (Log{"s@1"}));
  EXPECT_TRUE(engine.Routines().IsRunning(handle));
  engine.StepFrames(3, FRAME);
  EXPECT_EQ(*log, (Log{"s@1", "s@2", "s done@3"}));
  EXPECT_FALSE(engine.Routines().IsRunning(handle));
}

// Both waits start in frame 0. Real time reaches 0.3 s, the first sum past 0.25, in frame 3. Game
// time stands still through frame 5, then needs frames 6, 7 and 8 to pass the same mark.
TEST_F(RoutineTest, GameSecondsAreHeldBackByTimeScaleZeroRealSecondsAreNot)
{
  host->StartCoroutine(GameWait(log, 0.25F));
  host->StartCoroutine(RealWait(log, 0.25F));
  Time::SetTimeScale(0.0F);
  engine.StepFrames(5, FRAME);
  EXPECT_EQ(*log, (Log{"real@3"}));
  Time::SetTimeScale(1.0F);
  engine.StepFrames(3, FRAME);
  EXPECT_EQ(*log, (Log{"real@3", "game@8"}));
}

// Started in frame 1, the wait has nothing left to count, yet the log stays empty until frame 2.
// Code after a zero wait can therefore rely on a new frame.
TEST_F(RoutineTest, ZeroSecondWaitsStillLastUntilTheNextFrame)
{
  engine.StepFrame(FRAME);
  host->StartCoroutine(GameWait(log, 0.0F));
  EXPECT_TRUE(log->empty());
  engine.StepFrame(FRAME);
  EXPECT_EQ(*log, (Log{"game@2"}));
}

// The child's first part runs during StartCoroutine itself, and the parent goes on in the same
// frame in which the child ends, with no extra frame between them.
TEST_F(RoutineTest, AnAwaitedRoutineRunsInsideItsParent)
{
  host->StartCoroutine(Parent(log));
  EXPECT_EQ(*log, (Log{"parent start", "child start"}));
  engine.StepFrame(FRAME);
  EXPECT_EQ(*log, (Log{"parent start", "child start", "child end", "parent after child"}));
  EXPECT_EQ(engine.Routines().RunningCount(), 0U);
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstFrameTheConditionHolds)
{
  auto flag = std::make_shared<bool>(false);
  host->StartCoroutine(UntilFlag(log, flag));
  engine.StepFrames(3, FRAME);
  EXPECT_TRUE(log->empty());
  *flag = true;
  engine.StepFrame(FRAME);
  EXPECT_EQ(*log, (Log{"flag seen@4"}));
}

// The log holds a@0 and a@1 by the time the object is switched off, hence the size of 2 that must
// not change afterwards, even when the object is active again.
TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesDisablingTheComponentDoesNot)
{
  host->StartCoroutine(Steps(log, "a", 100));
  host->SetEnabled(false);
  engine.StepFrame(FRAME);
  EXPECT_EQ(log->size(), 2U) << "a disabled component's routine goes on";
  host->gameObject().SetActive(false);
  engine.StepFrames(3, FRAME);
  EXPECT_EQ(log->size(), 2U);
  EXPECT_EQ(engine.Routines().RunningCount(), 0U);
  host->gameObject().SetActive(true);
  engine.StepFrames(3, FRAME);
  EXPECT_EQ(log->size(), 2U) << "reactivation does not bring a stopped routine back";
}

TEST_F(RoutineTest, DestroyingTheComponentStopsItsRoutines)
{
  host->StartCoroutine(Steps(log, "a", 100));
  Object::Destroy(host);
  engine.StepFrame(FRAME);
  // Counted only after a full step, because the destruction is carried out within that frame and
  // the routine may still resume once before it.
  const size_t afterDestroy = log->size();
  engine.StepFrames(3, FRAME);
  EXPECT_EQ(log->size(), afterDestroy);
  EXPECT_EQ(engine.Routines().RunningCount(), 0U);
}

TEST_F(RoutineTest, StopCoroutineEndsOneRoutineOnly)
{
  const RoutineHandle a = host->StartCoroutine(Steps(log, "a", 100));
  host->StartCoroutine(Steps(log, "b", 100));
  host->StopCoroutine(a);
  engine.StepFrame(FRAME);
  EXPECT_EQ(*log, (Log{"a@0", "b@0", "b@1"}));
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartARoutine)
{
  host->gameObject().SetActive(false);
  EXPECT_FALSE(host->StartCoroutine(Steps(log, "x", 1)).IsValid());
  EXPECT_TRUE(log->empty());
}

// The first step resumes the routine into its throw. The exception must not leave StepFrames, or
// the test would fail there, and the routine must no longer count as running.
TEST_F(RoutineTest, AThrowingRoutineEndsWithoutStoppingTheGame)
{
  host->StartCoroutine(Throws(log));
  engine.StepFrames(2, FRAME);
  EXPECT_EQ(*log, (Log{"about to throw"}));
  EXPECT_EQ(engine.Routines().RunningCount(), 0U);
}

// Frame order ---------------------------------------------------------------------------

namespace
{
class PhaseRecorder : public Component
{
 public:
  explicit PhaseRecorder(std::shared_ptr<Log> _log) : m_log(std::move(_log)) {}
  void Start() override { m_log->push_back("Start"); }
  void FixedUpdate() override { m_log->push_back("FixedUpdate"); }
  void Update() override
  {
    m_log->push_back("Update");
    // Limits the doomed object to the first frame. It is created and destroyed within Update, so
    // it contributes a lone OnDestroy to the log; a Start or LateUpdate of its own would show up
    // as a second entry.
    if (Time::frameCount() == 1)
    {
      Object::Destroy(GameObject::Create("Doomed")->AddComponent<PhaseRecorder>(m_log));
    }
  }
  void LateUpdate() override { m_log->push_back("LateUpdate"); }
  void OnDestroy() override { m_log->push_back("OnDestroy"); }

 private:
  std::shared_ptr<Log> m_log;
};

class RenderProbe : public EngineSystem
{
 public:
  explicit RenderProbe(std::shared_ptr<Log> _log) : m_log(std::move(_log)) {}
  void OnFrameStart() override { m_log->push_back("input"); }
  void OnFixedStep(float) override { m_log->push_back("physics"); }
  void OnRender() override { m_log->push_back("render"); }

 private:
  std::shared_ptr<Log> m_log;
};

// Has two waits so that one routine marks two places in the frame: after Update but before
// LateUpdate, and after rendering.
Routine PhaseRoutine(std::shared_ptr<Log> _log)
{
  co_await NextFrame{};
  _log->push_back("routine");
  co_await EndOfFrame{};
  _log->push_back("end of frame");
}
}  // namespace

TEST_F(RoutineTest, AFrameRunsItsPhasesInTheDocumentedOrder)
{
  engine.AddSystem(std::make_unique<RenderProbe>(log));
  engine.Scenes().RegisterScene("Next", [](Scene&) {});
  engine.Scenes().AddSceneLoadedListener([this](Scene&, LoadSceneMode) { log->push_back("scene loaded"); });
  GameObject::Create("Phases")->AddComponent<PhaseRecorder>(log);
  host->StartCoroutine(PhaseRoutine(log));
  engine.Scenes().LoadSceneAsync("Next", LoadSceneMode::Additive);
  // Set after the load was requested and still applied to it: the load finishes within the single
  // step below, which puts "scene loaded" last.
  engine.Scenes().SetAsyncLoadFrames(1);
  engine.StepFrame(0.02F);
  EXPECT_EQ(*log, (Log{"input", "Start", "FixedUpdate", "physics", "Update", "routine", "LateUpdate", "render",
                       "end of frame", "OnDestroy", "scene loaded"}));
}

// Sixty frames of 1/60 s make one second, or 50 steps of 0.02 s. At half speed the next sixty
// frames add only 0.5 s of game time, so 25 more steps give 75, while real time reaches 2 s.
TEST_F(RoutineTest, FixedStepsFollowTheAccumulator)
{
  int steps = 0;
  class Counter : public Component
  {
   public:
    explicit Counter(int& _steps) : m_steps(_steps) {}
    void FixedUpdate() override
    {
      ++m_steps;
      // Inside a fixed step deltaTime is the step's length, not the frame's 1/60 s, and the time
      // scale does not change it.
      EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02F);
    }
    int& m_steps;
  };
  GameObject::Create("Counter")->AddComponent<Counter>(steps);
  engine.StepFrames(60, 1.0F / 60.0F);  // one second
  EXPECT_EQ(steps, 50);
  Time::SetTimeScale(0.5F);
  engine.StepFrames(60, 1.0F / 60.0F);
  EXPECT_EQ(steps, 75);
  EXPECT_NEAR(Time::time(), 1.5, 1e-4);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-4);
}

TEST_F(RoutineTest, ASystemAddedWhileSystemsRunJoinsFromTheNextHook)
{
  class Adder : public EngineSystem
  {
   public:
    explicit Adder(std::shared_ptr<Log> _log) : m_log(std::move(_log)) {}
    void OnFrameStart() override
    {
      // Without this guard each further frame would add another probe and repeat its entries.
      if (!m_added)
      {
        m_added = true;
        Engine::Current().AddSystem(std::make_unique<RenderProbe>(m_log));
      }
    }

   private:
    std::shared_ptr<Log> m_log;
    bool m_added = false;
  };
  engine.AddSystem(std::make_unique<Adder>(log));
  engine.StepFrame(0.02F);
  EXPECT_EQ(*log, (Log{"physics", "render"})) << "the new system missed this frame's input hook only";
}
