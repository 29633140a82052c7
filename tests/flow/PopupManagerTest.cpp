// The popup manager's rules: one popup at a time, the buffer of pushed-aside popups and
// what comes back from it, dismissable and non-dismissable popups, modal popups, toggling,
// clearing, and the darkening panel.

#include <algorithm>

#include <gtest/gtest.h>

#include "PopupFixture.h"

namespace
{
using namespace PopupTest;
using Status = Popup::eStatus;

// Terms, Privacy and Progress are dismissable clone popups; Store is a non-dismissable
// clone; Inventory is modal; Gameplay is darkened.
std::vector<std::pair<ePopup, PopupConfig>> Screens()
{
  // Background and StartFromLauncher are missing on purpose: the toggle test needs types that have
  // no definition.
  return {{ePopup::Terms, {.name = "Terms"}},
          {ePopup::Privacy, {.name = "Privacy"}},
          {ePopup::Progress, {.name = "Progress"}},
          {ePopup::Store, {.name = "Store", .dismissable = ePopupDismissableType::NO}},
          {ePopup::Inventory, {.name = "Inventory", .modal = true}},
          {ePopup::Gameplay, {.name = "Gameplay", .darkened = true}}};
}

class PopupManagerTest : public PopupFixture
{
 protected:
  // Lists the pushed-aside popups in the order they left the screen: Terms, then Privacy over it,
  // then Progress over that gives Terms, Privacy. The popup on screen is not part of it.
  std::vector<std::string> BufferNames()
  {
    std::vector<std::string> names;
    for (Popup* popup : Manager().BufferedPopups())
    {
      names.push_back(popup != nullptr ? AsRecording(popup)->label : "<none>");
    }
    return names;
  }
  std::string CurrentName() { return Current() != nullptr ? Current()->label : "<none>"; }
};

TEST_F(PopupManagerTest, TheBackgroundIsOnScreenAsSoonAsTheManagerWakes)
{
  // No Show is called here; the manager's waking and the single frame inside Boot must be enough.
  SingletonPopupManager& manager = Boot(Screens());
  EXPECT_EQ(manager.GetCurrentPopup(), background);
  EXPECT_EQ(background->GetStatus(), Status::Shown);
  EXPECT_TRUE(background->gameObject().activeSelf());
  EXPECT_EQ(LogFaults(), 0);
}

TEST_F(PopupManagerTest, APopupShownWithPreserveComesBackAsAFreshCopyWhenTheOneInFrontCloses)
{
  SingletonPopupManager& manager = Boot(Screens(), false);
  Popup* first = manager.Show(ePopup::Terms, false);
  // The copy is about to be destroyed, so the Ref is what tells whether it still exists, and the
  // ID is read now because the raw pointer cannot be used for it later.
  Platform::Ref<Popup> firstCopy(first);
  const int firstID = first->GetInstanceID();
  Frames(1);
  Popup* privacy = manager.Show(ePopup::Privacy, true);
  EXPECT_EQ(BufferNames(), std::vector<std::string>{"Terms"});
  EXPECT_EQ(first->GetStatus(), Status::Hiding);
  Frames(1);
  EXPECT_EQ(privacy->GetStatus(), Status::Shown);
  EXPECT_FALSE(firstCopy) << "the pushed-aside copy is destroyed once hidden";

  privacy->Hide();  // closed by its own button
  // A popup that hides itself leaves no current popup until the next frame. Toggle and
  // ClearPopups, in the tests below, bring the buffered one back within the call.
  EXPECT_EQ(manager.GetCurrentPopup(), nullptr);
  Frames(1);
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(CurrentName(), "Terms");
  // Neither the old copy nor the template itself may be on screen: a second clone has been made.
  EXPECT_NE(Current()->GetInstanceID(), firstID);
  EXPECT_NE(Current(), templates[ePopup::Terms]);
  EXPECT_TRUE(BufferNames().empty());
  // The copy was only put up during the previous frame and needs one more to reach Shown.
  Frames(1);
  EXPECT_EQ(Current()->GetStatus(), Status::Shown);
}

TEST_F(PopupManagerTest, ShowingWithoutPreserveEmptiesTheDismissableBuffer)
{
  SingletonPopupManager& manager = Boot(Screens(), false);
  manager.Show(ePopup::Terms, false);
  manager.Show(ePopup::Privacy, true);
  Popup* progress = manager.Show(ePopup::Progress, true);
  EXPECT_EQ(BufferNames(), (std::vector<std::string>{"Terms", "Privacy"}));
  Frames(1);
  // Drops the two buffered popups and the current one together, whatever preserve value they were
  // shown with.
  Popup* gameplay = manager.Show(ePopup::Gameplay, false);
  EXPECT_TRUE(BufferNames().empty());
  EXPECT_EQ(progress->GetStatus(), Status::Hiding);
  EXPECT_EQ(manager.GetCurrentPopup(), gameplay);
  gameplay->Hide();
  // A buffered popup comes back after one frame, so two frames leave room for a wrong return to
  // show up.
  Frames(2);
  EXPECT_EQ(manager.GetCurrentPopup(), nullptr) << "nothing was buffered";
}

// Follows the store through the buffer. An unforced clear removes dismissable popups around it and
// puts it back on screen; a forced clear removes it too, and logs an error only if it was the
// current popup at that moment.
TEST_F(PopupManagerTest, ANonDismissablePopupIsAlwaysBufferedAndSurvivesAnUnforcedClear)
{
  SingletonPopupManager& manager = Boot(Screens(), false);
  manager.Show(ePopup::Store, false);
  manager.Show(ePopup::Terms, false);  // without preserve: the store is kept anyway
  EXPECT_EQ(BufferNames(), std::vector<std::string>{"Store"});
  manager.Show(ePopup::Privacy, true);
  EXPECT_EQ(BufferNames(), (std::vector<std::string>{"Store", "Terms"}));
  Frames(1);

  // Before this call Privacy is current and the buffer holds Store and Terms; afterwards only
  // Store is left, as the current popup.
  manager.ClearPopups(false);  // the dismissable ones go, the store comes back at once
  EXPECT_EQ(CurrentName(), "Store");
  EXPECT_TRUE(BufferNames().empty());
  manager.ClearPopups(false);  // the store is current and non-dismissable: nothing happens
  EXPECT_EQ(CurrentName(), "Store");
  EXPECT_FALSE(log->Contains("Forcing Clear Popup"));

  manager.Show(ePopup::Terms, false);
  EXPECT_EQ(BufferNames(), std::vector<std::string>{"Store"});
  // Forced, the clear also empties the store out of the buffer. No error is expected, as the
  // message depends on the current popup alone, here Terms.
  manager.ClearPopups(true);
  EXPECT_TRUE(BufferNames().empty());
  EXPECT_EQ(manager.GetCurrentPopup(), nullptr);
  EXPECT_FALSE(log->Contains("Forcing Clear Popup")) << "the current one was dismissable";

  manager.Show(ePopup::Store, false);
  // Cleared so that the message checked next can only come from the clear that follows.
  log->Clear();
  manager.ClearPopups(true);
  EXPECT_TRUE(
      log->Contains("[ERR] [SingletonPopupManager]: Forcing Clear Popup, but current popup [Store(Clone)] is "
                    "non-dismissable"));
  EXPECT_EQ(manager.GetCurrentPopup(), nullptr);
  // Gives a popup wrongly left in the buffer time to come back.
  Frames(2);
  EXPECT_EQ(manager.GetCurrentPopup(), nullptr);
}

// Asks again by type and by template, with and without preserve. The answer must be the popup
// already there, with no callback, no change of status and no entry for itself in the buffer.
TEST_F(PopupManagerTest, ShowingThePopupThatIsAlreadyCurrentRestartsNothing)
{
  SingletonPopupManager& manager = Boot(Screens(), false);
  struct Case
  {
    const char* what;
    ePopup type;
    const char* name;
  };
  const Case cases[] = {{"a clone, by its template", ePopup::Terms, "Terms(Clone)"},
                        {"a clone, by its template, while it is still showing", ePopup::Privacy, "Privacy(Clone)"}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    Popup* shown = manager.Show(c.type, false);
    // Terms gets a frame and is fully shown when asked for again; Privacy gets none, so its case
    // runs in the middle of showing.
    if (c.type == ePopup::Terms)
    {
      Frames(1);
    }
    const Status before = shown->GetStatus();
    // Drops the callbacks of the first Show, leaving only what the repeated calls cause.
    TakeRecord();
    log->Clear();
    EXPECT_EQ(manager.Show(c.type, true), shown);
    EXPECT_EQ(manager.Show(templates[c.type], false), shown);
    EXPECT_EQ(shown->GetStatus(), before);
    EXPECT_TRUE(TakeRecord().empty());
    // The warning names the clone and not the template, and quotes the status it had before the
    // call.
    EXPECT_TRUE(log->Contains(std::string("[WARN] [SingletonPopupManager]: Popup [") + c.name +
                              "] already visible (Status: '" + Morvel::ToString(before) + "') - nothing to show"));
    EXPECT_TRUE(BufferNames().empty());
  }
}

TEST_F(PopupManagerTest, AModalPopupRefusesEveryOtherShowSilently)
{
  SingletonPopupManager& manager = Boot(Screens(), false);
  manager.Show(ePopup::Terms, false);
  // Shown with preserve, so Terms is waiting in the buffer; the loop below checks that even this
  // waiting popup cannot be asked back.
  Popup* modal = manager.Show(ePopup::Inventory, true);
  Frames(1);
  log->Clear();
  TakeRecord();
  // Covers a new popup, the buffered one and a non-dismissable one, each with both values of
  // preserve.
  for (const ePopup other : {ePopup::Privacy, ePopup::Terms, ePopup::Store})
  {
    EXPECT_EQ(manager.Show(other, true), nullptr);
    EXPECT_EQ(manager.Show(other, false), nullptr);
  }
  EXPECT_EQ(manager.Toggle(ePopup::Privacy, false), nullptr);
  EXPECT_EQ(manager.GetCurrentPopup(), modal);
  EXPECT_EQ(modal->GetStatus(), Status::Shown);
  EXPECT_EQ(BufferNames(), std::vector<std::string>{"Terms"});
  EXPECT_TRUE(TakeRecord().empty());
  EXPECT_EQ(LogFaults(), 0);
  // LogFaults counts errors and warnings only, so information lines need a check of their own.
  EXPECT_FALSE(log->Contains("[INFO]")) << "nothing is logged";
}

// Toggle returns the popup when it shows one and null when it takes one away. An unknown type
// gives null as well, so only the log tells the last two apart.
TEST_F(PopupManagerTest, ToggleShowsAnAbsentPopupAndTakesAwayTheCurrentOne)
{
  SingletonPopupManager& manager = Boot(Screens(), false);
  Popup* terms = manager.Toggle(ePopup::Terms, false);
  ASSERT_NE(terms, nullptr);
  Popup* privacy = manager.Toggle(ePopup::Privacy, true);
  EXPECT_EQ(BufferNames(), std::vector<std::string>{"Terms"});
  Frames(1);
  // Preserve is true here, yet Privacy is not buffered: the call takes it off the screen and Terms
  // moves up.
  EXPECT_EQ(manager.Toggle(ePopup::Privacy, true), nullptr);
  EXPECT_EQ(privacy->GetStatus(), Status::Hiding);
  EXPECT_EQ(CurrentName(), "Terms") << "the buffered one comes back at once";
  manager.Toggle(ePopup::Terms, false);
  EXPECT_EQ(manager.GetCurrentPopup(), nullptr);
  // Boot was told to leave the background out, so this type has no definition. The message starts
  // with the name of the call that failed, as does the one for Show below.
  EXPECT_EQ(manager.Toggle(ePopup::Background, false), nullptr);
  EXPECT_TRUE(log->Contains("[ERR] [SingletonPopupManager]: [Toggle] Cannot find Popup of type Background"));
  EXPECT_EQ(manager.Show(ePopup::StartFromLauncher, false), nullptr);
  EXPECT_TRUE(log->Contains("[ERR] [SingletonPopupManager]: [Show] Cannot find Popup of type StartFromLauncher"));
}

TEST_F(PopupManagerTest, ThePopupOnScreenSignalFollowsWhatThePlayerSees)
{
  SingletonPopupManager& manager = Boot(Screens(), false);
  std::vector<std::string> onScreen;
  manager.OnSignalPopupOnScreen.Register(Morvel::SignalDelegate<Popup*>::FromFunction(
      "test", [&](Popup* const& _p) { onScreen.push_back(_p != nullptr ? _p->GetName() : "<none>"); }));
  manager.Show(ePopup::Terms, false);
  Frames(1);
  manager.Show(ePopup::Privacy, true);
  Frames(1);
  manager.GetCurrentPopup()->Hide();
  Frames(1);
  manager.GetCurrentPopup()->Hide();
  Frames(2);
  EXPECT_EQ(onScreen, (std::vector<std::string>{"Terms(Clone)", "Privacy(Clone)", "Terms(Clone)", "<none>"}));
}

TEST_F(PopupManagerTest, TheBackgroundReturnsWhenEveryOtherPopupHasGone)
{
  SingletonPopupManager& manager = Boot(Screens());
  Popup* terms = manager.Show(ePopup::Terms, false);  // without preserve: the background is kept
  EXPECT_EQ(BufferNames(), std::vector<std::string>{"Background"});
  // Either being inactive or having left Shown will do, as the hide may still be under way.
  EXPECT_FALSE(background->gameObject().activeSelf() && background->GetStatus() == Status::Shown);
  Frames(1);
  terms->Hide();
  Frames(2);
  EXPECT_EQ(manager.GetCurrentPopup(), background);
  EXPECT_EQ(background->GetStatus(), Status::Shown);
  EXPECT_EQ(LogFaults(), 0);
}

// Each frame adds the speed times the fixed time step to the alpha, however long the frame was.
// With speed 2 and a fixed step d, three frames give 6d at 20 frames a second and at 144 alike.
TEST_F(PopupManagerTest, TheDarkeningPanelFadesByTheFixedStepWhateverTheFrameLength)
{
  struct Case
  {
    const char* what;
    float frame;
  };
  const Case cases[] = {{"60 frames a second", 1.0F / 60.0F},
                        {"20 frames a second", 1.0F / 20.0F},
                        {"144 frames a second", 1.0F / 144.0F}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // The old engine has to go first: assigning directly would build the new one while the old one
    // and its manager still exist.
    engine.reset();
    engine = std::make_unique<Platform::Engine>();
    Platform::UISystem::Of(*engine);
    SingletonPopupManager& manager = Boot(Screens(), false);
    Platform::Time::SetTimeScale(0.0F);  // the game paused: the panel still fades
    const float step = manager.m_darkeningSpeed * Platform::Time::fixedDeltaTime();
    Popup* darkened = manager.Show(ePopup::Gameplay, false);
    // Checked before any frame is stepped: the panel is active and blocks presses from the moment
    // of the call, while still transparent.
    EXPECT_EQ(manager.DarkeningPanelAction(), SingletonPopupManager::eDarkeningPanelAction::Showing);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_TRUE(panel->blocksRaycasts());
    EXPECT_FALSE(panel->interactable());
    // It sits right under the darkened popup, over everything else on the canvas.
    const auto& children = canvas->transform().children();
    ASSERT_GE(children.size(), 2U);
    // Later children are drawn over earlier ones, so the last is in front.
    EXPECT_EQ(children[children.size() - 1], &darkened->transform());
    EXPECT_EQ(children[children.size() - 2], &panel->transform());
    for (int frame = 1; frame <= 3; ++frame)
    {
      engine->StepFrame(c.frame);
      EXPECT_NEAR(panel->alpha(), step * static_cast<float>(frame), 1e-5F);
    }
    // The limit of 200 frames turns a fade that never ends into a failed check instead of a hang.
    for (int frame = 0;
         frame < 200 && manager.DarkeningPanelAction() != SingletonPopupManager::eDarkeningPanelAction::None; ++frame)
    {
      engine->StepFrame(c.frame);
    }
    // Compared exactly: the fade must stop on 1 and not merely close to it, whatever the step size
    // adds up to.
    EXPECT_EQ(panel->alpha(), 1.0F);
    manager.Show(ePopup::Terms, false);  // not darkened: the panel lightens
    // Presses pass through as soon as the lightening starts, not when the panel has become
    // invisible.
    EXPECT_FALSE(panel->blocksRaycasts());
    for (int frame = 0;
         frame < 200 && manager.DarkeningPanelAction() != SingletonPopupManager::eDarkeningPanelAction::None; ++frame)
    {
      engine->StepFrame(c.frame);
    }
    EXPECT_EQ(panel->alpha(), 0.0F);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // The time scale is set through a static call, so it is put back before the next case.
    Platform::Time::SetTimeScale(1.0F);
  }
}

// Builds the manager by hand, as Boot would supply a panel and working templates. The faults
// surface at different times: a template without a popup when it is added, a null popup when the
// manager wakes, and the absent panel by the end of the first frame.
TEST_F(PopupManagerTest, DefinitionsWithoutAPopupAreReported)
{
  Platform::Resources::RegisterPrefab("tests/popups/empty", [](Platform::GameObject&) {});
  Platform::Scene& scene = engine->Scenes().CreateScene("UI");
  Platform::GameObject& object = scene.CreateGameObject("PopupManager");
  object.SetActive(false);
  auto* manager = object.AddComponent<SingletonPopupManager>();
  EXPECT_EQ(manager->AddDefinition(ePopup::Store, *Platform::Resources::LoadPrefab("tests/popups/empty")), nullptr);
  EXPECT_TRUE(log->Contains("The template 'tests/popups/empty' for Store has no Popup"));
  manager->AddDefinition(ePopup::Terms, nullptr);
  object.SetActive(true);
  EXPECT_TRUE(log->Contains("[ERR] [SingletonPopupManager]: Popup associated to Terms is null!"));
  Frames(1);
  EXPECT_TRUE(log->Contains("The Object Platform.CanvasGroup is null!"));
  // The type was added, but with nothing to show, so Show answers null.
  EXPECT_EQ(manager->Show(ePopup::Terms, false), nullptr);
}
}  // namespace

namespace
{
TEST_F(PopupManagerTest, APopupShownOverAnotherLeavesItRunningBeneathUntilEverythingAboveHasGone)
{
  // With a background, so two popups wait at once: the background in the buffer and the race
  // beneath.
  SingletonPopupManager& manager = Boot(Screens());
  Popup* race = manager.Show(ePopup::Progress, false);
  Frames(1);
  TakeRecord();
  // Unlike Show, this neither hides the current popup nor buffers it; it becomes PopupBeneath and
  // keeps its status.
  Popup* pause = manager.ShowOver(ePopup::Terms);
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(manager.PopupBeneath(), race);
  EXPECT_EQ(race->GetStatus(), Status::Shown) << "beneath, still on screen";
  Frames(1);
  // A popup opened from the one above with preserve goes and comes back above it.
  manager.Show(ePopup::Privacy, true);
  Frames(1);
  EXPECT_EQ(CurrentName(), "Privacy");
  EXPECT_EQ(manager.PopupBeneath(), race);
  Current()->Hide();
  Frames(2);
  EXPECT_EQ(CurrentName(), "Terms");
  Current()->Hide();
  Frames(2);
  // Once Terms has gone the popup beneath is next, ahead of the buffered background, and it
  // becomes current without being shown again.
  EXPECT_EQ(manager.GetCurrentPopup(), race) << "the background below it waits";
  EXPECT_EQ(manager.PopupBeneath(), nullptr);
  EXPECT_EQ(race->GetStatus(), Status::Shown);
  const std::vector<std::string> record = TakeRecord();
  // The record was drained after the race came up, so any Setup counted here would be a second
  // one.
  EXPECT_EQ(std::count(record.begin(), record.end(), "Progress:Setup"), 0) << "never shown again";
  EXPECT_EQ(std::count(record.begin(), record.end(), "Progress:Dismiss"), 0);
  // Gone in its turn, the background comes back.
  race->Hide();
  Frames(2);
  EXPECT_EQ(manager.GetCurrentPopup(), background);
  EXPECT_EQ(LogFaults(), 0);
}

// The parameter picks how the popup beneath is removed: true for a forced clear, false for a Show
// without preserve.
class PopupBeneathTakenAway : public PopupManagerTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PopupBeneathTakenAway, ByAShowWithoutPreserveOrAClear)
{
  const bool clear = GetParam();
  SingletonPopupManager& manager = Boot(Screens());
  // Held through a Ref because the test ends with this popup destroyed.
  Platform::Ref<Popup> race(manager.Show(ePopup::Progress, false));
  Frames(1);
  manager.ShowOver(ePopup::Terms);
  Frames(1);
  if (clear)
  {
    manager.ClearPopups(true);
  }
  else
  {
    manager.Show(ePopup::Privacy, false);
  }
  Frames(2);
  EXPECT_FALSE(race) << "hidden and destroyed";
  EXPECT_EQ(manager.PopupBeneath(), nullptr);
  // The forced clear takes the background as well, so nothing returns; in the other case Privacy
  // is on screen.
  EXPECT_EQ(CurrentName(), clear ? "<none>" : "Privacy");
}

INSTANTIATE_TEST_SUITE_P(Both, PopupBeneathTakenAway, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& _info) { return _info.param ? "Clear" : "Show"; });
}  // namespace
