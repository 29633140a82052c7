// The animator: triggers, clip ends, events, speed, curves and the queries the logging
// layer's checks ask, on controllers written as the asset files are.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/ConsoleCapture.h"

using namespace Platform;

namespace
{
// Writes down every message it is sent, with an int value when there is one.
class MessageLog : public Component
{
 public:
  // get_if gives null when the argument holds something other than an int, and the line is then
  // the bare name: ANIM_End with 7 is logged as "ANIM_End(7)", ANIM_Half as "ANIM_Half". Returning
  // true tells the sender that the message found a receiver.
  bool ReceiveMessageWithArgument(std::string_view _message, const MessageArgument& _argument) override
  {
    std::string line(_message);
    if (const int* value = std::get_if<int>(&_argument))
    {
      line += "(" + std::to_string(*value) + ")";
    }
    lines.push_back(line);
    return true;
  }
  // In order of arrival, which the tests compare as a whole; they clear it when they want only
  // what comes next.
  std::vector<std::string> lines;
};

// idle --trigger "go"--> run (0.5 s, event "ANIM_Half" at 0.25 and "ANIM_End"(7) at 0.5)
// run --end of clip--> idle; any state --bool "hide"--> hidden; int "level" > 2 moves idle to "big".
const char* CONTROLLER = R"({
  "parameters": [
    {"name": "go", "type": "trigger"},
    {"name": "hide", "type": "bool"},
    {"name": "level", "type": "int", "default": 1},
    {"name": "weight", "type": "float"}
  ],
  "clips": {
    "idle": {"length": 1.0, "loop": true},
    "run": {"length": 0.5, "curves": [
              {"property": "anchoredPosition.y", "keys": [[0, 0], [0.5, 100]]},
              {"path": "Shade", "property": "canvasGroup.alpha", "interpolation": "constant", "keys": [[0, 0], [0.25, 1]]}],
            "events": [{"time": 0.5, "function": "ANIM_End", "int": 7}, {"time": 0.25, "function": "ANIM_Half"}]},
    "hidden": {"length": 0.2, "curves": [{"property": "active", "keys": [[0, 1], [0.2, 0]]}]},
    "big": {"length": 0.1, "events": [{"time": 0, "function": "ANIM_Big"}]}
  },
  "layers": [{
    "name": "Base", "default": "idle",
    "states": [{"name": "idle", "clip": "idle"}, {"name": "run", "clip": "run"},
               {"name": "hidden", "clip": "hidden"}, {"name": "big", "clip": "big"}],
    "transitions": [
      {"from": "idle", "to": "run", "conditions": [{"parameter": "go"}]},
      {"from": "run", "to": "idle", "exitTime": 1.0},
      {"from": "idle", "to": "big", "conditions": [{"parameter": "level", "mode": "greater", "value": 2}]}
    ],
    "anyState": [{"to": "hidden", "conditions": [{"parameter": "hide", "mode": "if"}]}]
  }]
})";

// Each test gets a fresh engine, a Panel with a child named Shade, and an animator running
// CONTROLLER. The log sits on the same object as the animator, where the clip events are
// delivered. The child's name must match the "path" of the alpha curve in the run clip.
class AnimatorTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    rect = RectTransform::Create("Panel");
    shade = RectTransform::Create("Shade", rect)->gameObject().AddComponent<CanvasGroup>();
    messages = rect->gameObject().AddComponent<MessageLog>();
    animator = rect->gameObject().AddComponent<Animator>();
    std::string error;
    auto controller = AnimatorController::FromJson(nlohmann::ordered_json::parse(CONTROLLER), "test", &error);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
    // animator that lacks its controller.
    ASSERT_TRUE(controller) << error;
    animator->SetController(std::make_shared<const AnimatorController>(std::move(*controller)));
  }

  // Steps whole frames of 0.05 s (the animator advances in LateUpdate).
  void Frames(int _count) { engine.StepFrames(_count, 0.05F); }

  // Built with the fixture, before SetUp creates any object. The pointers below are borrowed: the
  // tests never delete them.
  Engine engine;
  RectTransform* rect = nullptr;
  CanvasGroup* shade = nullptr;
  MessageLog* messages = nullptr;
  Animator* animator = nullptr;
};
}  // namespace

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndResets)
{
  Frames(1);
  EXPECT_TRUE(animator->IsInState("idle"));
  animator->SetTrigger("go");
  EXPECT_TRUE(animator->IsTriggerSet("go"));
  // One frame both takes the transition and uses up the trigger. It also advances the new clip, so
  // run already stands at 0.05 s afterwards.
  Frames(1);
  EXPECT_TRUE(animator->IsInState("run"));
  EXPECT_FALSE(animator->IsTriggerSet("go"));
  Frames(12);  // run ends after 0.5 s and goes back to idle, which stays
  EXPECT_TRUE(animator->IsInState("idle"));
  // Had the trigger stayed set, idle would have gone to run again during these frames.
  Frames(10);
  EXPECT_TRUE(animator->IsInState("idle"));

  animator->SetTrigger("go");
  // A trigger withdrawn before the next frame leaves no trace, as conditions are tested only when
  // the animator advances.
  animator->ResetTrigger("go");
  Frames(2);
  EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(AnimatorTest, TheEndOfClipEventFiresOncePerPlay)
{
  // The second round shows that Play starts the clip and its events afresh. The controller lists
  // ANIM_End before ANIM_Half, yet the log must have them by time, 0.25 before 0.5.
  for (int play = 1; play <= 2; ++play)
  {
    SCOPED_TRACE(play);
    messages->lines.clear();
    animator->Play("run");
    Frames(20);  // far past the end: the clip holds its last pose, then idles
    EXPECT_EQ(messages->lines, (std::vector<std::string>{"ANIM_Half", "ANIM_End(7)"}));
  }
  // Played again before it ends: each play reaches the end once.
  messages->lines.clear();
  animator->Play("run");
  // Two frames reach 0.10 s, short of the first event at 0.25, so the abandoned play adds nothing
  // to the log and the expected list is that of a single full play.
  Frames(2);
  animator->Play("run");
  Frames(20);
  EXPECT_EQ(messages->lines, (std::vector<std::string>{"ANIM_Half", "ANIM_End(7)"}));
}

TEST_F(AnimatorTest, SpeedChangesTheTiming)
{
  struct Case
  {
    float speed;
    int framesToEnd;  // 0.05 s frames until ANIM_End
  };
  // Frames to the end are the clip's 0.5 s divided by 0.05 s times the speed: 0.5 / 0.05 = 10 at
  // speed 1, 0.5 / 0.1 = 5 at speed 2, and 0.5 / 0.025 = 20 at speed 0.5.
  const Case cases[] = {{1.0F, 10}, {2.0F, 5}, {0.5F, 20}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.speed);
    animator->SetSpeed(c.speed);
    animator->Play("run");
    // Cleared for each speed, because the log still holds the events of the previous round.
    messages->lines.clear();
    // One frame short of the end. The clip then stands at 0.45, 0.4 or 0.475 s, past ANIM_Half in
    // each case but before ANIM_End, so an end event that comes a frame early fails here.
    Frames(c.framesToEnd - 1);
    EXPECT_EQ(messages->lines, std::vector<std::string>{"ANIM_Half"});
    Frames(1);
    EXPECT_EQ(messages->lines, (std::vector<std::string>{"ANIM_Half", "ANIM_End(7)"}));
  }
}

TEST_F(AnimatorTest, CurvesMoveTheTreeAndHoldTheLastPose)
{
  animator->Play("run");
  Frames(1);  // entering: time 0 -> 0.05
  // The y curve rises evenly from 0 to 100 over 0.5 s, so 0.05 s gives 10, 0.25 s gives 50 and the
  // end gives 100.
  EXPECT_NEAR(rect->anchoredPosition().y, 10.0F, 1e-3F);
  // The constant curve keeps the value of its last key until the next one at 0.25 s; a linear
  // curve would already read 0.2 here.
  EXPECT_FLOAT_EQ(shade->alpha(), 0.0F);
  Frames(4);  // 0.25
  EXPECT_NEAR(rect->anchoredPosition().y, 50.0F, 1e-3F);
  EXPECT_FLOAT_EQ(shade->alpha(), 1.0F);  // a constant curve steps
  // Reaches 0.5 s, where run may leave for idle. Idle has no curves, so nothing pulls the panel
  // back from 100.
  Frames(5);
  EXPECT_NEAR(rect->anchoredPosition().y, 100.0F, 1e-3F);
}

TEST_F(AnimatorTest, ConditionsOnBoolsAndIntsAndFromAnyState)
{
  // The condition is strictly greater than 2, so 2 itself must not move the animator, while 3
  // below does.
  animator->SetInteger("level", 2);
  Frames(2);
  EXPECT_TRUE(animator->IsInState("idle"));
  messages->lines.clear();
  animator->SetInteger("level", 3);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("big"));
  EXPECT_EQ(messages->lines, std::vector<std::string>{"ANIM_Big"});  // a time-0 event fires on entry

  // The animator is in big, which has no transition of its own to hidden; only the any-state entry
  // can take it there.
  animator->SetBool("hide", true);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("hidden"));
  // With the entering frame this makes 0.3 s, past the 0.2 s of the clip, so the last key of the
  // "active" curve, 0, has been applied.
  Frames(5);
  EXPECT_FALSE(rect->gameObject().activeSelf());  // the "active" curve switched the object off
}

TEST_F(AnimatorTest, AnswersWhetherStatesAndParametersExist)
{
  struct StateCase
  {
    int layer;
    const char* name;
    bool expected;
  };
  // Names are matched by case and an empty name matches no state. The controller has one layer, so
  // index 0 is the only valid one; 1 and -1 must answer false instead of reaching outside the
  // list.
  for (const StateCase& c : {StateCase{0, "run", true}, StateCase{0, "Run", false}, StateCase{0, "", false},
                             StateCase{1, "run", false}, StateCase{-1, "run", false}})
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(animator->HasState(c.layer, c.name), c.expected);
  }
  struct ParameterCase
  {
    const char* name;
    AnimatorParameterType type;
    bool expected;
  };
  // A parameter counts as existing only if the type fits too: "go" is found as a Trigger but not
  // as a Bool.
  for (const ParameterCase& c : {ParameterCase{"go", AnimatorParameterType::Trigger, true},
                                 ParameterCase{"go", AnimatorParameterType::Bool, false},
                                 ParameterCase{"level", AnimatorParameterType::Int, true},
                                 ParameterCase{"weight", AnimatorParameterType::Float, true},
                                 ParameterCase{"hide", AnimatorParameterType::Bool, true},
                                 ParameterCase{"missing", AnimatorParameterType::Bool, false}})
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(animator->HasParameter(c.name, c.type), c.expected);
  }
  // An animator that was never given a controller has to answer these queries with false.
  Animator* empty = GameObject::Create("Bare")->AddComponent<Animator>();
  EXPECT_FALSE(empty->HasStateInFirstLayer("run"));
  EXPECT_FALSE(empty->HasParameter("go", AnimatorParameterType::Trigger));
}

TEST_F(AnimatorTest, MisuseIsReportedAndChangesNothing)
{
  TestSupport::ConsoleCapture console;
  // If this call had set the trigger despite the wrong type, the frame below would take idle to
  // run, and the last check would fail.
  animator->SetBool("go", true);  // a trigger, not a bool
  animator->SetInteger("nothing", 3);
  animator->Play("nowhere");
  EXPECT_TRUE(console.Contains("parameter 'go' is a Trigger, not a Bool"));
  EXPECT_TRUE(console.Contains("parameter 'nothing' does not exist"));
  EXPECT_TRUE(console.Contains("state 'nowhere' could not be found"));
  Frames(1);
  EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(AnimatorTest, AnEventWithoutAReceiverIsReported)
{
  TestSupport::ConsoleCapture console;
  // Removes the only component here that takes the event. A frame passes before big is played, and
  // the messages pointer must not be used from here on.
  Object::Destroy(messages);
  Frames(1);
  animator->Play("big");
  Frames(1);
  EXPECT_TRUE(console.Contains("AnimationEvent 'ANIM_Big' on animation 'big' has no receiver"));
}

TEST(AnimatorControllerTest, MalformedControllersAreRefusedWithTheReason)
{
  struct Case
  {
    const char* json;
    const char* reason;
  };
  // Each text is valid JSON, as the parser would otherwise throw before FromJson sees it; the
  // faults are in the content. Where another rule could also object, the text satisfies it: the
  // any-state transition to "b" has an exit time, so it is refused for its target and not for
  // lacking a condition. The default 3000000000 is above 2147483647, the event at 2 s lies beyond
  // a clip of 1 s, and the keys at 1 and then 0 run backwards.
  const Case cases[] = {
      {R"([1, 2])", "expected an object"},
      {R"({"layers": []})", "non-empty array"},
      {R"({"layers": [{"states": [{"name": "a", "clip": "missing"}]}]})",
       "Animator controller 'bad': layers[0].states[0].clip: state \"a\" plays unknown clip \"missing\""},
      {R"({"clips": {"c": {"lenght": 1}}, "layers": [{"states": [{"name": "a"}]}]})", "clips.c.lenght: unknown member"},
      {R"({"layers": [{"states": [{"name": "a"}], "anyState": [{"to": "b", "exitTime": 1}]}]})",
       "layers[0].anyState[0].to: transition names unknown state \"b\""},
      {R"({"layers": [{"default": "b", "states": [{"name": "a"}]}]})", "default state \"b\" does not exist"},
      {R"({"layers": [{"states": [{"name": "a"}, {"name": "a"}]}]})", "declared twice"},
      {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]}]})",
       "needs an exit time or a condition"},
      {R"({"layers": [{"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a",
           "conditions": [{"parameter": "x"}]}]}]})",
       "unknown parameter \"x\""},
      {R"({"parameters": [{"name": "n", "type": "int"}], "layers": [{"states": [{"name": "a"}],
           "transitions": [{"from": "a", "to": "a", "conditions": [{"parameter": "n", "mode": "if"}]}]}]})",
       "does not fit the Int parameter"},
      {R"({"parameters": [{"name": "n", "type": "colour"}], "layers": [{"states": [{"name": "a"}]}]})",
       "unknown parameter type"},
      {R"({"parameters": [{"name": "n", "type": "int", "default": 3000000000}], "layers": [{"states": [{"name": "a"}]}]})",
       "32-bit integer"},
      {R"({"clips": {"c": {"length": 1, "events": [{"time": 2, "function": "F"}]}}, "layers": [{"states": [{"name": "a"}]}]})",
       "lies outside the clip"},
      {R"({"clips": {"c": {"length": 1, "curves": [{"property": "wobble", "keys": [[0, 1]]}]}}, "layers": [{"states": [{"name": "a"}]}]})",
       "unknown property \"wobble\""},
      {R"({"clips": {"c": {"length": 1, "curves": [{"property": "localScale", "keys": [[1, 1], [0, 0]]}]}}, "layers": [{"states": [{"name": "a"}]}]})",
       "ascending time"},
      {R"({"clips": {"c": {"length": "long"}}, "layers": [{"states": [{"name": "a"}]}]})",
       "clips.c.length: expected a number"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(AnimatorController::FromJson(nlohmann::ordered_json::parse(c.json), "bad", &error));
    // Looks for a part of the error, so a case stays valid when the text around its reason
    // changes.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(AnimatorControllerTest, EveryFaultOfAControllerIsReportedAtOnce)
{
  std::string error;
  EXPECT_FALSE(AnimatorController::FromJson(nlohmann::ordered_json::parse(R"({"clips": {"c": {"length": -1}},
      "layers": [{"states": [{"name": "a", "speed": "fast"}], "default": "b"}]})"),
                                            "bad", &error));
  // Compared whole to pin three things: reading goes on after the first fault, each fault repeats
  // the controller's name, and "; " joins them in the order clip, state, default state.
  EXPECT_EQ(error,
            "Animator controller 'bad': clips.c.length: must not be negative; Animator controller 'bad': "
            "layers[0].states[0].speed: expected a number, not \"fast\"; Animator controller 'bad': layers[0].default: "
            "default state \"b\" does not exist");
}

TEST(AnimatorControllerTest, AMissingFileLeavesTheAnimatorWithoutController)
{
  Engine engine;
  TestSupport::ConsoleCapture console;
  Animator* animator = GameObject::Create("A")->AddComponent<Animator>();
  // A failed load returns false and names the path on the console, which is how someone finds a
  // misspelt asset name.
  EXPECT_FALSE(animator->LoadController("anim/does_not_exist"));
  EXPECT_TRUE(console.Contains("anim/does_not_exist"));
  engine.StepFrame(0.1F);  // and it plays nothing without failing
}
