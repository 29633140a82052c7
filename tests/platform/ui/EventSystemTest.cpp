// Pointer routing: the topmost element that takes a pointer gets it, canvas groups and
// interactable flags are honoured, clicks need down and up on the same target, and each
// pointer is followed on its own.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonGame.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace
{
// Takes down, drag and up and writes them down with its name.
class PointerProbe : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler
{
 public:
  // The log belongs to the test; the probe only keeps the pointer and appends to it on each event.
  explicit PointerProbe(std::vector<std::string>* _log) : m_log(_log) {}
  void OnPointerDown(const PointerEventData& _e) override { Write("down", _e); }
  void OnPointerUp(const PointerEventData& _e) override { Write("up", _e); }
  void OnDrag(const PointerEventData& _e) override { Write("drag", _e); }

 private:
  // Entries read like "Stick:down#3": object name, event, pointer id. The id lets a test tell
  // which finger was heard.
  void Write(const char* _what, const PointerEventData& _e)
  {
    m_log->push_back(GetName() + ":" + _what + "#" + std::to_string(_e.pointerId));
  }
  std::vector<std::string>* m_log;
};

// Two overlapping 200 x 200 buttons ("Back" first, "Front" later, so on top) on a
// 1080 x 1920 canvas at scale 1; Front is offset right by 100 pixels. The overlap is
// x 540..640 around y 960.
class EventSystemTest : public ::testing::Test
{
 public:  // the case table arranges the buttons
  // With the canvas centre at (540, 960), Back covers x 440 to 640 and Front x 540 to 740, both y
  // 860 to 1060.
  void SetUp() override
  {
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->SetScreenSize(Canvas::REFERENCE_RESOLUTION);
    back = MakeButton("Back", {0, 0});
    front = MakeButton("Front", {100, 0});
  }

  // Without a parent the button goes straight onto the canvas. The image makes it hittable and the
  // listener records its name on every click.
  Button* MakeButton(const std::string& _name, const Vector2& _position, RectTransform* _parent = nullptr)
  {
    RectTransform* rect = RectTransform::Create(_name, _parent != nullptr ? _parent : &canvas->rectTransform());
    rect->SetSizeDelta({200, 200});
    rect->SetAnchoredPosition(_position);
    rect->gameObject().AddComponent<Image>();
    auto* button = rect->gameObject().AddComponent<Button>();
    // The name is captured by value, because the listener outlives this call and the parameter is
    // only a reference.
    button->onClick.AddListener([this, _name]() { clicks.push_back(_name); });
    return button;
  }

  // The two positions may differ, so a test can release away from where it pressed. No drag is
  // sent in between.
  void Click(const Vector2& _at, const Vector2& _release)
  {
    events.Process({0, PointerPhase::Down, _at});
    events.Process({0, PointerPhase::Up, _release});
  }

  Engine engine;
  EventSystem events{engine};
  Canvas* canvas = nullptr;
  Button* back = nullptr;
  Button* front = nullptr;
  std::vector<std::string> clicks;
};

// x 590 lies within both buttons, 450 only within Back (440 to 540) and 700 only within Front (640
// to 740). The last point is clear of both.
const Vector2 OVERLAP{590, 960};
const Vector2 BACK_ONLY{450, 960};
const Vector2 FRONT_ONLY{700, 960};
const Vector2 NOWHERE{100, 100};
}  // namespace

TEST_F(EventSystemTest, ClicksGoToTheTopmostElementThatTakesThem)
{
  struct Case
  {
    const char* name;
    // Receives the fixture instead of capturing the buttons, since these are made anew for every
    // case and do not exist yet when the table is built.
    std::function<void(EventSystemTest&)> arrange;
    Vector2 press, release;
    std::vector<std::string> expected;
  };
  // An empty expectation differs from {"Back"}: a disabled Front still takes the press and nothing
  // happens, whereas an element that takes no raycasts lets it reach Back. A group with alpha 0
  // still blocks, so visibility does not decide this. The sliding case ends at (730, 1020), still
  // inside Front.
  const std::vector<Case> cases = {
      {"the later sibling is on top", [](EventSystemTest&) {}, OVERLAP, OVERLAP, {"Front"}},
      {"only the back one is under the pointer", [](EventSystemTest&) {}, BACK_ONLY, BACK_ONLY, {"Back"}},
      {"nothing under the pointer", [](EventSystemTest&) {}, NOWHERE, NOWHERE, {}},
      {"moving the back one last puts it on top",
       [](EventSystemTest& _t) { _t.back->transform().SetAsLastSibling(); },
       OVERLAP,
       OVERLAP,
       {"Back"}},
      {"a group that does not block lets the pointer through",
       [](EventSystemTest& _t) { _t.front->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
       OVERLAP,
       OVERLAP,
       {"Back"}},
      {"a blocking group keeps it",
       [](EventSystemTest& _t) { _t.front->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.0F); },
       OVERLAP,
       OVERLAP,
       {"Front"}},
      {"a non-interactable button takes the click but does nothing",
       [](EventSystemTest& _t) { _t.front->SetInteractable(false); },
       OVERLAP,
       OVERLAP,
       {}},
      {"a non-interactable group above stops the click",
       [](EventSystemTest& _t) { _t.front->gameObject().AddComponent<CanvasGroup>()->SetInteractable(false); },
       OVERLAP,
       OVERLAP,
       {}},
      {"an image that is no raycast target is passed through",
       [](EventSystemTest& _t) { _t.front->GetComponent<Image>()->SetRaycastTarget(false); },
       OVERLAP,
       OVERLAP,
       {"Back"}},
      {"an inactive element is not hit",
       [](EventSystemTest& _t) { _t.front->gameObject().SetActive(false); },
       OVERLAP,
       OVERLAP,
       {"Back"}},
      {"down on one button and up on the other is no click", [](EventSystemTest&) {}, BACK_ONLY, FRONT_ONLY, {}},
      {"down on a button and up outside is no click", [](EventSystemTest&) {}, FRONT_ONLY, NOWHERE, {}},
      {"sliding within the button still clicks",
       [](EventSystemTest&) {},
       FRONT_ONLY,
       FRONT_ONLY + Vector2{30, 60},
       {"Front"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Created after the fixture's engine, this one is current during the iteration, so the objects
    // made below belong to it.
    Engine fresh;  // each case on its own screen
    EventSystem freshEvents{fresh};
    // Overwrites the fixture's pointers, because MakeButton and the arrange functions work through
    // them. The objects live only as long as this iteration's engine, so the pointers must not be
    // used after the loop.
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->SetScreenSize(Canvas::REFERENCE_RESOLUTION);
    back = MakeButton("Back", {0, 0});
    front = MakeButton("Front", {100, 0});
    // The click log belongs to the fixture and is shared by all cases, so it has to be emptied for
    // each one.
    clicks.clear();
    c.arrange(*this);
    // Goes through the event system of the fresh engine; the fixture's own is tied to the other
    // engine and would not see these buttons.
    freshEvents.Process({0, PointerPhase::Down, c.press});
    freshEvents.Process({0, PointerPhase::Up, c.release});
    EXPECT_EQ(clicks, c.expected);
  }
}

TEST_F(EventSystemTest, AHigherSortingOrderCanvasIsOnTop)
{
  Canvas* overlay = GameObject::Create("Overlay")->AddComponent<Canvas>();
  overlay->SetScreenSize(Canvas::REFERENCE_RESOLUTION);
  overlay->SetSortingOrder(5);
  RectTransform* cover = RectTransform::Create("Cover", &overlay->rectTransform());
  // Anchors from corner to corner with no extra size stretch the cover over the whole canvas, so
  // it lies under any pointer position.
  cover->SetAnchors({0, 0}, {1, 1});
  cover->SetSizeDelta({0, 0});
  cover->gameObject().AddComponent<Image>();
  Click(OVERLAP, OVERLAP);
  EXPECT_TRUE(clicks.empty());  // the full-screen panel on top swallows it

  // The same cover now lies below the buttons' canvas, so the same click reaches Front.
  overlay->SetSortingOrder(-1);
  Click(OVERLAP, OVERLAP);
  EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
}

TEST_F(EventSystemTest, DragAndUpGoToTheElementPressedEvenOffIt)
{
  // The stick covers x 90 to 190 and y 110 to 210, well away from both buttons, so an entry for a
  // position outside that area can only come from following the pressed element.
  std::vector<std::string> log;
  RectTransform* stick = RectTransform::Create("Stick", &canvas->rectTransform());
  stick->SetSizeDelta({100, 100});
  stick->SetAnchoredPosition({-400, -800});  // around (140, 160)
  stick->gameObject().AddComponent<Image>();
  stick->gameObject().AddComponent<PointerProbe>(&log);

  events.Process({3, PointerPhase::Down, {140, 160}});
  events.Process({3, PointerPhase::Drag, {600, 900}});  // far off the stick, over the buttons
  events.Process({7, PointerPhase::Down, NOWHERE});     // another finger, elsewhere
  // This position is over the stick, but finger 7 was pressed where nothing was, and a drag goes
  // by where its own press landed.
  events.Process({7, PointerPhase::Drag, {150, 150}});  // its drag is not the stick's
  // The release is over both buttons, yet neither clicks, because neither received the press of
  // finger 3.
  events.Process({3, PointerPhase::Up, OVERLAP});
  EXPECT_EQ(log, (std::vector<std::string>{"Stick:down#3", "Stick:drag#3", "Stick:up#3"}));
  EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, AChildWithoutHandlersPassesThePressToItsParent)
{
  // The label sits in the middle of Front, whose centre is (640, 960), so the click below hits the
  // label first.
  RectTransform* label = RectTransform::Create("Label", front->GetComponent<RectTransform>());
  label->SetSizeDelta({50, 50});
  label->gameObject().AddComponent<Image>();  // drawn over the button, takes no events itself
  // The label has an image but no handler, so the press is handed up to the button it belongs to.
  // Text or icons on a button therefore do not block it.
  Click(Vector2{640, 960}, Vector2{640, 960});
  EXPECT_EQ(clicks, std::vector<std::string>{"Front"});
}

TEST_F(EventSystemTest, ButtonGameReportsPressAndReleaseAfterTheButton)
{
  RectTransform* rect = RectTransform::Create("Jump", &canvas->rectTransform());
  rect->SetSizeDelta({100, 100});
  rect->SetAnchoredPosition({0, -700});  // around (540, 260)
  rect->gameObject().AddComponent<Image>();
  auto* jump = rect->gameObject().AddComponent<ButtonGame>();
  std::vector<std::string> log;
  // The listeners record the pressed state at the moment they are called. It must already be set
  // when onDown runs and already be cleared when onUp runs.
  jump->onDown.AddListener([&log, jump]() { log.push_back(jump->IsPressed() ? "down(pressed)" : "down"); });
  jump->onUp.AddListener([&log, jump]() { log.push_back(jump->IsPressed() ? "up(pressed)" : "up"); });
  jump->onClick.AddListener([&log]() { log.push_back("click"); });

  events.Process({0, PointerPhase::Down, {540, 260}});
  EXPECT_EQ(log, std::vector<std::string>{"down(pressed)"});
  events.Process({0, PointerPhase::Up, {540, 260}});
  // The release is reported before the click, so a listener of onClick finds the button already
  // let go.
  EXPECT_EQ(log, (std::vector<std::string>{"down(pressed)", "up", "click"}));

  // Switched off while held: the release is still reported, so nothing stays held.
  log.clear();
  events.Process({0, PointerPhase::Down, {540, 260}});
  // Switching the button off between press and release takes away only the click; onUp is still
  // heard.
  jump->SetInteractable(false);
  events.Process({0, PointerPhase::Up, {540, 260}});
  EXPECT_EQ(log, (std::vector<std::string>{"down(pressed)", "up"}));
}

// Follows one event through adding, running and removing listeners, including a listener that adds
// another while the event is running.
TEST(UIEventTest, RemovingAllListenersKeepsThePersistentOnes)
{
  UIEvent<int> event;
  std::vector<std::string> log;
  event.AddPersistentListener([&log](int _v) { log.push_back("persistent " + std::to_string(_v)); });
  // The returned id is the handle for removing this one listener later.
  const UIListenerId runtime = event.AddListener([&log](int _v) { log.push_back("runtime " + std::to_string(_v)); });
  event.AddListener(
      [&log, &event](int)
      {
        log.push_back("adder");
        // The list grows while it is being run through. The run must survive that and leave the
        // newcomer out, which is why "late" is missing from the first log.
        event.AddListener([&log](int) { log.push_back("late"); });  // joins from the next run
      });
  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"persistent 1", "runtime 1", "adder"}));
  EXPECT_TRUE(event.RemoveListener(runtime));
  // Removing the same id a second time finds nothing and says so with false, without disturbing
  // the other listeners.
  EXPECT_FALSE(event.RemoveListener(runtime));
  // At this point the adder and the listener it added are still registered. Both go, so the next
  // run logs the persistent entry alone.
  event.RemoveAllListeners();
  log.clear();
  event.Invoke(2);
  EXPECT_EQ(log, std::vector<std::string>{"persistent 2"});
  // The count covers only listeners added at runtime, so it is zero although the persistent one is
  // still there.
  EXPECT_EQ(event.RuntimeListenerCount(), 0);
}
