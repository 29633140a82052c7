// The controllers in assets/anim load, and carry the states, parameters and events the
// screens and the cannon drive them by.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/AnimatorController.h"

using namespace Platform;

namespace
{
// What a controller must have at the least. Anything more in the asset is accepted, and an empty
// list means that this part is not checked: only the popup has its states listed.
struct Expectation
{
  const char* path;
  std::vector<std::string> states;
  std::vector<std::pair<std::string, AnimatorParameterType>> parameters;
  std::vector<std::string> events;
};

// Collects the event names of all clips into one set. A name used by several clips appears once,
// and the result does not tell which clip sends it or whether a state plays that clip.
std::set<std::string> EventsOf(const AnimatorController& _controller)
{
  std::set<std::string> events;
  for (const AnimationClip& clip : _controller.clips())
  {
    for (const AnimationEvent& event : clip.events)
    {
      events.insert(event.function);
    }
  }
  return events;
}
}  // namespace

TEST(ControllerAssetsTest, EveryControllerLoadsWithWhatItsUsersNeed)
{
  using T = AnimatorParameterType;
  // These names are the contract between the assets and the code that drives them, so renaming one
  // in a controller file needs the same change here.
  const Expectation expectations[] = {
      {"anim/popup",
       {"visible", "invisible", "SlideInFromBottom", "FadeIn", "SlideOutToBottom", "FadeOut"},
       {},
       {"ANIM_EVENT_Shown", "ANIM_EVENT_Hidden"}},
      {"anim/button_highlight", {}, {{"highlight", T::Bool}}, {}},
      {"anim/highlight_animation", {}, {{"bounce", T::Bool}, {"jiggle", T::Bool}}, {}},
      {"anim/chest_coins", {}, {{"open", T::Bool}}, {"ANIM_OnOpenComplete"}},
      {"anim/chest_keys",
       {},
       {{"start", T::Int}, {"end", T::Int}, {"setup", T::Trigger}, {"animate", T::Trigger}},
       {"ANIM_OnSetupComplete", "ANIM_OnChestShake", "ANIM_OnAnimationComplete", "ANIM_OnCarUnlockedComplete"}},
      {"anim/progress_bar",
       {},
       {{"setup", T::Bool}, {"start", T::Int}, {"end", T::Int}},
       {"ANIM_OnLevelUnlocked", "ANIM_OnAnimationComplete"}},
      {"anim/countdown", {}, {{"run", T::Bool}}, {"ANIM_OnCountdownComplete"}},
      {"anim/cannon", {}, {{"shoot", T::Trigger}}, {}},
  };
  for (const Expectation& e : expectations)
  {
    SCOPED_TRACE(e.path);
    std::string error;
    const auto controller = AnimatorController::Load(e.path, &error);
    // Fatal, because the controller is dereferenced below. It leaves the whole test, so the
    // entries after a controller that fails to load are not examined in that run.
    ASSERT_TRUE(controller) << error;
    for (const std::string& state : e.states)
    {
      // FindState gives an index, negative when there is no such state. Only the first layer is
      // searched.
      EXPECT_GE(controller->layers().front().FindState(state), 0) << state;
    }
    for (const auto& [name, type] : e.parameters)
    {
      const int index = controller->FindParameter(name);
      // Fatal for the same reason as the load: a negative index must not reach the parameter list
      // on the next line.
      ASSERT_GE(index, 0) << name;
      EXPECT_EQ(controller->parameters()[index].type, type) << name;
    }
    const std::set<std::string> events = EventsOf(*controller);
    for (const std::string& event : e.events)
    {
      EXPECT_TRUE(events.contains(event)) << event;
    }
  }
}

#include "platform/anim/Animator.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace
{
// Keeps the messages in order of arrival and adds an int argument in brackets, so the final key
// count can be checked as "ANIM_OnAnimationComplete(3)".
class EventLog : public Component
{
 public:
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
  std::vector<std::string> lines;
};
}  // namespace

TEST(ControllerAssetsTest, TheKeyChestRunsFromSetupToTheReveal)
{
  Engine engine;
  RectTransform* chest = RectTransform::Create("ChestKeys");
  // The parts are made before the animator runs, under the names by which the test later finds
  // them and checks whether they are switched on.
  for (const char* child : {"Key1", "Key2", "Key3", "Chest", "Rays"})
  {
    RectTransform::Create(child, chest);
  }
  auto* log = chest->gameObject().AddComponent<EventLog>();
  auto* animator = chest->gameObject().AddComponent<Animator>();
  ASSERT_TRUE(animator->LoadController("anim/chest_keys"));
  // The value and the trigger are both set before the next frame, so the setup already sees start
  // as 1: Key1 is then on and Key2 off.
  animator->SetInteger("start", 1);
  animator->SetTrigger("setup");
  engine.StepFrames(5, 0.05F);
  EXPECT_EQ(log->lines, std::vector<std::string>{"ANIM_OnSetupComplete"});
  EXPECT_TRUE(chest->transform().Find("Key1")->gameObject().activeSelf());
  EXPECT_FALSE(chest->transform().Find("Key2")->gameObject().activeSelf());

  animator->SetInteger("end", 3);
  animator->SetTrigger("animate");
  // Forty frames of 0.05 s are 2 s, enough for the whole run up to the reveal. The log was not
  // cleared, so the expected list begins with the setup event again.
  engine.StepFrames(40, 0.05F);
  EXPECT_EQ(log->lines, (std::vector<std::string>{"ANIM_OnSetupComplete", "ANIM_OnChestShake", "ANIM_OnChestShake",
                                                  "ANIM_OnAnimationComplete(3)", "ANIM_OnCarUnlockedComplete"}));
  EXPECT_TRUE(chest->transform().Find("Key3")->gameObject().activeSelf());
  EXPECT_TRUE(chest->transform().Find("Rays")->gameObject().activeSelf());
}

TEST(ControllerAssetsTest, APopupSlidesInAndReportsItOnce)
{
  Engine engine;
  RectTransform* popup = RectTransform::Create("Popup");
  popup->gameObject().AddComponent<CanvasGroup>();
  auto* log = popup->gameObject().AddComponent<EventLog>();
  auto* animator = popup->gameObject().AddComponent<Animator>();
  ASSERT_TRUE(animator->LoadController("anim/popup"));
  // At speed 2 a frame of 0.05 s moves the clip by 0.1 s, so the eleven frames below cover 1.1 s
  // of it.
  animator->SetSpeed(2.0F);
  animator->Play("SlideInFromBottom");
  engine.StepFrame(0.05F);
  // After the first frame the popup must still be far below its place; a slide that started at the
  // end pose would fail here.
  EXPECT_LT(popup->anchoredPosition().y, -1000.0F);
  engine.StepFrames(10, 0.05F);
  // Exact, not near: the last key must be applied as written, leaving no remainder of the slide.
  EXPECT_EQ(popup->anchoredPosition().y, 0.0F);
  EXPECT_EQ(log->lines, std::vector<std::string>{"ANIM_EVENT_Shown"});
}

TEST(ControllerAssetsTest, TheAnimatorAnswersTheDiagnosticQueries)
{
  Engine engine;
  auto* animator = GameObject::Create("PopupPlay")->AddComponent<Animator>();
  ASSERT_TRUE(animator->LoadController("anim/popup"));
  // Refers to the same animator, so what it answers follows the controller loaded at that moment:
  // "highlight" is missing under the popup controller and found once the button's is loaded.
  const IAnimatorQuery& query = *animator;
  EXPECT_EQ(query.GetAnimatorName(), "PopupPlay");
  EXPECT_TRUE(query.HasStateInFirstLayer("FadeIn"));
  EXPECT_FALSE(query.HasStateInFirstLayer("fadein"));
  EXPECT_FALSE(query.HasParameter("highlight", AnimatorParameterType::Bool));
  EXPECT_TRUE(animator->LoadController("anim/button_highlight"));
  EXPECT_TRUE(query.HasParameter("highlight", AnimatorParameterType::Bool));
  EXPECT_FALSE(query.HasParameter("highlight", AnimatorParameterType::Trigger));
  // The same name always gives the same number; different names differ.
  EXPECT_EQ(query.StateNameToHash("visible"), Animator::StringToHash("visible"));
  EXPECT_NE(query.StateNameToHash("visible"), query.StateNameToHash("invisible"));
  // The number is above 2147483647, so the cast gives the negative int 2166136261 - 4294967296 =
  // -2128831035. Hashes may thus be negative, and code must not take a sign as a mark of failure.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261U));
}
