// One popup's status machine, its show and hide animations, its declared actions and the
// back key, driven through the popup manager over frames.

#include <gtest/gtest.h>

#include "PopupFixture.h"

namespace
{
using namespace PopupTest;
using Status = Popup::eStatus;

// Takes one popup per row through a full show and hide and counts the frames of both halves. A
// style of NONE still passes through Showing, so its status changes in a later frame and not
// inside Show().
TEST_F(PopupFixture, AStyledShowWaitsForItsAnimationWhileStyleNoneIsShownInTheNextFrame)
{
  struct Case
  {
    const char* what;
    Popup::PopupShowAnims show;
    Popup::PopupHideAnims hide;
    // False builds the template without an animator. The last row asks for a fade but has nothing
    // to play it, so it is expected to take as long as the row with no style.
    bool animator;
    int framesToShown;  // frames after Show() until the status is Shown
    int framesToGone;   // frames after Hide() until the copy is gone (destroyed at the end of its Hidden frame)
  };
  // 0.3 s at 60 frames a second: the clip's end event arrives in the 18th or 19th frame.
  const Case cases[] = {
      {"no animation", Popup::PopupShowAnims::NONE, Popup::PopupHideAnims::NONE, true, 1, 1},
      {"slide", Popup::PopupShowAnims::SlideInFromBottom, Popup::PopupHideAnims::SlideOutToBottom, true, 19, 18},
      {"fade", Popup::PopupShowAnims::FadeIn, Popup::PopupHideAnims::FadeOut, true, 16, 15},
      {"a style without an animator ends at once", Popup::PopupShowAnims::FadeIn, Popup::PopupHideAnims::FadeOut, false,
       1, 1},
  };
  // Boots with no definitions, because the loop adds one per row under the same identifier.
  Boot({}, false);
  int index = 0;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // The running index gives the templates different names, Styled0 to Styled3, so no row reuses
    // the template of an earlier one.
    const PopupConfig config{
        .name = "Styled" + std::to_string(index++), .show = c.show, .hide = c.hide, .animator = c.animator};
    Popup* popup = Manager().AddDefinition(ePopup::Store, RegisterTemplate(config));
    Popup* copy = Manager().Show(popup, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetStatus(), Status::Showing);
    int frames = 0;
    // The limit of 60 frames turns a popup stuck in Showing into a failed status check below
    // instead of an endless loop.
    while (copy->GetStatus() == Status::Showing && frames < 60)
    {
      Frames(1);
      ++frames;
    }
    EXPECT_EQ(copy->GetStatus(), Status::Shown);
    // One frame of slack either way, because the end event may fall on either side of a frame
    // boundary. The slide row expects 19 and so accepts 18 to 20.
    EXPECT_NEAR(frames, c.framesToShown, 1);
    // Full opacity is expected for the unstyled rows too, not just after a fade has ended.
    EXPECT_EQ(copy->GetComponent<Platform::CanvasGroup>()->alpha(), 1.0F);

    // The Ref turns false once the copy is destroyed. The plain pointer cannot tell, so after
    // Hide() the loop asks the Ref and leaves copy alone.
    Platform::Ref<Popup> alive(copy);
    copy->Hide();
    frames = 0;
    while (alive && frames < 60)
    {
      Frames(1);
      ++frames;
    }
    EXPECT_FALSE(alive) << "a hidden copy destroys itself";
    EXPECT_NEAR(frames, c.framesToGone, 1);
    // Empties the manager's list, since the next row adds another definition under ePopup::Store.
    Manager().m_popups.clear();
  }
}

// Compares two traces of one cycle: the statuses sent by the signal and the callbacks noted by the
// recording popup. Repeated calls must leave a warning in the log and no extra entry in either
// trace.
TEST_F(PopupFixture, StatusChangesRunTheCallbacksInOrderAndRefuseRepeats)
{
  Boot({{ePopup::Store, {.name = "Store"}}}, false);
  std::vector<std::string> statuses;
  Popup* copy = Manager().Show(ePopup::Store, false);
  // Registered after Show() has already set Showing, which is why the expected list starts with
  // Shown.
  copy->OnSignalStatusChanged.Register(Morvel::SignalDelegate<Popup::PopupStatusChanged>::FromFunction(
      "test", [&](const Popup::PopupStatusChanged& _c) { statuses.push_back(Morvel::ToString(_c.Status)); }));
  Frames(1);
  log->Clear();
  copy->Show();
  EXPECT_TRUE(log->Contains("[WARN] [Store(Clone)]: Popup 'Store(Clone)' already showing. Status: 'Shown'"));
  copy->Hide();
  // The second call comes in the same frame, while the status is still Hiding. It must not run the
  // dismiss callback again, so the record below holds one Dismiss.
  copy->Hide();
  EXPECT_TRUE(log->Contains("[WARN] [Store(Clone)]: Popup 'Store(Clone)' is already hiding. Status: 'Hiding'"));
  // Enough frames for an unstyled hide to reach Hidden. The copy destroys itself after that, so
  // the checks below read the log and the collected lists, not the copy.
  Frames(2);
  EXPECT_EQ(statuses, (std::vector<std::string>{"Shown", "Hiding", "Hidden"}));
  // Nothing took the record earlier, so it reaches back to Setup. Dismiss belongs to the start of
  // hiding and Hidden to its end.
  EXPECT_EQ(TakeRecord(), (std::vector<std::string>{"Store:Setup", "Store:Shown", "Store:Dismiss", "Store:Hidden"}));
  EXPECT_TRUE(log->Contains("[INFO] [Store(Clone)]: Setting Status for 'Store(Clone)' [Shown] -> [Hiding]"));
}

// The action notes the status it finds when it runs. "A while Shown" can be recorded only if the
// press runs the action before it starts to hide the popup.
TEST_F(PopupFixture, AButtonThatHidesThePopupRunsItsActionFirst)
{
  std::vector<std::string> seen;
  PopupConfig config{.name = "Ask"};
  config.declare = [&seen](RecordingPopup& _popup)
  {
    // The action runs long after this function has returned, so it holds its own Ref to the popup
    // by value.
    Platform::Ref<RecordingPopup> popup(&_popup);
    // The last argument decides whether the press also hides the popup. Button a passes true and
    // ends in Hiding, while b passes false and leaves the popup Shown.
    _popup.RegisterButton(
        _popup.a.Get(),
        [&seen, popup] { seen.push_back(std::string("A while ") + Morvel::ToString(popup->GetStatus())); }, true);
    _popup.RegisterButton(
        _popup.b.Get(), [&seen] { seen.push_back("B"); }, false);
    _popup.RegisterToggle(_popup.t.Get(), [&seen](bool _on) { seen.push_back(_on ? "T on" : "T off"); });
  };
  Boot({{ePopup::Store, config}}, false);
  auto* copy = AsRecording(Manager().Show(ePopup::Store, false));
  // Not shown yet: the listeners are not attached, a press does nothing.
  copy->b->Press();
  EXPECT_TRUE(seen.empty());
  // This frame takes the popup from Showing to Shown, and with that the listeners are attached.
  Frames(1);
  copy->b->Press();
  copy->t->SetIsOn(true);
  EXPECT_EQ(copy->GetStatus(), Status::Shown);
  copy->a->Press();
  EXPECT_EQ(seen, (std::vector<std::string>{"B", "T on", "A while Shown"}));
  EXPECT_EQ(copy->GetStatus(), Status::Hiding);
  // Hiding detached them again.
  copy->b->Press();
  EXPECT_EQ(seen.size(), 3U);
  EXPECT_TRUE(log->Contains("Popup CLICK 'A' [Ask(Clone)]"));
}

// The press is set to hide the popup after its action, and the action itself brings up another
// popup. Both may want the first one gone, yet it must be hidden a single time.
TEST_F(PopupFixture, AHidingButtonWhoseActionBringsUpAnotherScreenHidesItsPopupOnceWithoutWarnings)
{
  PopupConfig ask{.name = "Ask"};
  ask.declare = [this](RecordingPopup& _popup)
  {
    // Captures the fixture, because the action needs its Manager() when the button is pressed.
    _popup.RegisterButton(
        _popup.a.Get(), [this] { Manager().Show(ePopup::Progress, false); }, true);
  };
  Boot({{ePopup::Store, ask}, {ePopup::Progress, PopupConfig{.name = "Next"}}}, false);
  auto* copy = AsRecording(Manager().Show(ePopup::Store, false));
  Frames(1);
  ASSERT_EQ(copy->GetStatus(), Status::Shown);
  copy->a->Press();
  EXPECT_EQ(copy->GetStatus(), Status::Hiding);
  // By now the first popup may have destroyed itself, so the checks go through Current() and not
  // through copy.
  Frames(2);
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->GetName(), "Next(Clone)");
  // This is the text a second Hide() logs, as the status test above shows, so a count of 0 means
  // that hiding was not asked for twice.
  EXPECT_EQ(log->Count("is already hiding"), 0);
  EXPECT_EQ(LogFaults(), 0);
}

// Actions can be registered during the start step, through declare. Once the popup has run its
// first frame, registering must log an error and attach nothing.
TEST_F(PopupFixture, ActionsRegisteredAfterTheStartStepAreRefused)
{
  Boot({{ePopup::Store, {.name = "Late"}}}, false);
  auto* copy = AsRecording(Manager().Show(ePopup::Store, false));
  Frames(1);
  // The button and the toggle share this counter, so a single check covers both refused
  // registrations.
  int pressed = 0;
  copy->RegisterButton(
      copy->a.Get(), [&] { ++pressed; }, false);
  copy->RegisterToggle(copy->t.Get(), [&](bool) { ++pressed; });
  EXPECT_TRUE(
      log->Contains("[ERR] [Late(Clone)]: You can't register Button Actions after the initialisation phase! "
                    "Use the DeclareButtonActions() to do so!"));
  EXPECT_TRUE(log->Contains("You can't register Toggle Actions after the initialisation phase!"));
  copy->a->Press();
  copy->t->SetIsOn(true);
  EXPECT_EQ(pressed, 0);
  // Activating is a second way to attach a listener. With no action stored for the button it must
  // fail as well, so the press that follows still counts nothing.
  copy->ActivateButton(copy->a.Get());
  EXPECT_TRUE(log->Contains("The action for button 'A' is not registered"));
  copy->a->Press();
  EXPECT_EQ(pressed, 0);
}

// Makes three mistakes in one declaration: a null button, a null toggle and the same button twice.
// The valid registration between them must still work.
TEST_F(PopupFixture, RegistrationMistakesAreReportedAndIgnored)
{
  PopupConfig config{.name = "Twice"};
  config.declare = [](RecordingPopup& _popup)
  {
    _popup.RegisterButton(
        nullptr, [] {}, false);
    _popup.RegisterToggle(nullptr, [](bool) {});
    _popup.RegisterButton(
        _popup.a.Get(), [] { Record().push_back("first"); }, false);
    // The first registration wins. The press below records "first" alone, so this action neither
    // replaces the earlier one nor runs beside it.
    _popup.RegisterButton(
        _popup.a.Get(), [] { Record().push_back("second"); }, false);
  };
  Boot({{ePopup::Store, config}}, false);
  auto* copy = AsRecording(Manager().Show(ePopup::Store, false));
  Frames(1);
  // Throws away the entries made while showing, so that the next TakeRecord() holds just what the
  // press adds.
  TakeRecord();
  copy->a->Press();
  EXPECT_EQ(TakeRecord(), std::vector<std::string>{"first"});
  EXPECT_TRUE(log->Contains("[ERR] [Twice(Clone)]: Attempting to register button action to null button!"));
  EXPECT_TRUE(log->Contains("[ERR] [Twice(Clone)]: Attempting to register toggle action to null toggle!"));
  EXPECT_TRUE(log->Contains("[ERR] [Twice(Clone)]: The action for button 'A' is already been registered with '"));
}

// Follows one registered action through detaching and attaching again, first while the popup is
// shown and then while it is hiding, when activation is refused.
TEST_F(PopupFixture, ADeactivatedButtonDoesNothingUntilItIsActivatedAgain)
{
  PopupConfig config{.name = "Buttons"};
  config.declare = [](RecordingPopup& _popup)
  {
    _popup.RegisterButton(
        _popup.a.Get(), [] { Record().push_back("A"); }, false);
  };
  Boot({{ePopup::Store, config}}, false);
  auto* copy = AsRecording(Manager().Show(ePopup::Store, false));
  Frames(1);
  TakeRecord();
  copy->DeactivateButton(copy->a.Get());
  copy->a->Press();
  EXPECT_TRUE(TakeRecord().empty());
  copy->ActivateButton(copy->a.Get());
  copy->a->Press();
  copy->ActivateButton(copy->a.Get());  // once more: still one listener
  copy->a->Press();
  // Two presses give two entries. Had the repeated activation added a second listener, the last
  // press would have recorded "A" twice and the list would hold three.
  EXPECT_EQ(TakeRecord(), (std::vector<std::string>{"A", "A"}));
  // Hide() records the dismissal at once and leaves the popup in Hiding. No frame runs after it,
  // so the copy still exists for the calls below.
  copy->Hide();
  EXPECT_EQ(TakeRecord(), std::vector<std::string>{"Buttons:Dismiss"});
  // Hiding has detached the click listeners. Activating one button now would make it react on a
  // popup that is on its way out, so the call logs an error and the press stays silent.
  copy->ActivateButton(copy->a.Get());
  EXPECT_TRUE(
      log->Contains("[ERR] [Buttons(Clone)]: [Buttons(Clone)] Attempting to Activate the button 'A' when Click "
                    "Listeners are not attached!"));
  copy->a->Press();
  EXPECT_TRUE(TakeRecord().empty());
  copy->DeactivateButton(nullptr);
  EXPECT_TRUE(log->Contains("Attempting to deactivate null button!"));
}

// Three layouts get the key twice, once during the fade-in and once when shown. The first press
// must do nothing in any layout.
TEST_F(PopupFixture, TheBackKeyPressesTheBackButtonOnlyWhileThePopupIsShown)
{
  struct Case
  {
    const char* what;
    PopupConfig config;
    const char* pressed;  // what the back key presses once the popup is shown, or ""
  };
  // Shared by the three rows. The configuration decides which button the key reaches: a as the
  // back button, or b as the close button.
  const auto declare = [](RecordingPopup& _popup)
  {
    _popup.RegisterButton(
        _popup.a.Get(), [] { Record().push_back("A"); }, false);
    _popup.RegisterButton(
        _popup.b.Get(), [] { Record().push_back("B"); }, false);
  };
  const std::vector<Case> cases = {
      {"back button",
       {.name = "Back", .show = Popup::PopupShowAnims::FadeIn, .backButton = true, .declare = declare},
       "A"},
      {"close button as back button",
       {.name = "Close",
        .show = Popup::PopupShowAnims::FadeIn,
        .closeButton = true,
        .backKeyCloses = true,
        .declare = declare},
       "B"},
      {"no back button", {.name = "None", .show = Popup::PopupShowAnims::FadeIn, .declare = declare}, ""},
  };
  Boot({}, false);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    Popup* source = Manager().AddDefinition(ePopup::Store, RegisterTemplate(c.config));
    auto* copy = AsRecording(Manager().Show(source, false));
    // One frame is far less than the fade needs, so the popup is still Showing when the key is
    // pressed.
    Frames(1);
    ASSERT_EQ(copy->GetStatus(), Status::Showing);
    TakeRecord();
    PressKey(SDL_SCANCODE_ESCAPE);
    Frames(1);
    EXPECT_EQ(TakeRecord(), std::vector<std::string>{}) << "while showing";
    // Half a second is 30 frames at 60 a second, well beyond the 16 or so that the fade-in takes.
    Seconds(0.5F);
    ASSERT_EQ(copy->GetStatus(), Status::Shown);
    // Drops the entry made on reaching Shown, so that the comparison below sees the key press
    // alone.
    TakeRecord();
    PressKey(SDL_SCANCODE_ESCAPE);
    Frames(1);
    std::vector<std::string> expected;
    if (*c.pressed != '\0')
    {
      expected.push_back(c.pressed);
    }
    // The second row therefore expects "B", "Close:CloseClicked" and "Close:Dismiss". The first
    // expects just "A", since that button was registered without hiding.
    if (std::string(c.pressed) == "B")
    {
      // The close button runs its action, asks the popup and hides it.
      expected.push_back(c.config.name + ":CloseClicked");
      expected.push_back(c.config.name + ":Dismiss");
    }
    EXPECT_EQ(TakeRecord(), expected);
    Manager().ClearPopups(true);
    // Gives the cleared popup time to finish before the definitions are dropped and the next row
    // starts.
    Seconds(0.5F);
    Manager().m_popups.clear();
  }
}

// The popup's answer decides. With closeAnswer false the press leaves the status at Shown, and the
// same button closes the popup once the answer is true.
TEST_F(PopupFixture, TheCloseButtonHidesThePopupOnlyWhenItAgrees)
{
  Boot({{ePopup::Store, {.name = "Closing", .closeButton = true}}}, false);
  auto* copy = AsRecording(Manager().Show(ePopup::Store, false));
  Frames(1);
  copy->closeAnswer = false;
  copy->b->Press();
  EXPECT_EQ(copy->GetStatus(), Status::Shown);
  copy->closeAnswer = true;
  copy->b->Press();
  EXPECT_EQ(copy->GetStatus(), Status::Hiding);
}

// Switches the object itself off and on, going around Show() and Hide(). The popup has to notice
// the mismatch, log it and bring its status back in line.
TEST_F(PopupFixture, SwitchingAShownPopupOffHidesIt)
{
  Boot({{ePopup::Store, {.name = "Off", .clone = true}}}, false);
  auto* copy = AsRecording(Manager().Show(ePopup::Store, false));
  Frames(1);
  // The status goes to Hiding and not straight to Hidden, which leaves the popup in the state that
  // the second half of the test needs.
  copy->gameObject().SetActive(false);
  EXPECT_TRUE(log->Contains("[WARN] [Off(Clone)]: [Off(Clone)] Expected hidden, but found Shown"));
  EXPECT_EQ(copy->GetStatus(), Status::Hiding);
  // Switched on again from outside while not showing: back to hidden and off.
  copy->gameObject().SetActive(true);
  EXPECT_TRUE(log->Contains("[ERR] [Off(Clone)]: [Off(Clone)] Expected showing, but found Hiding"));
  EXPECT_EQ(copy->GetStatus(), Status::Hidden);
  EXPECT_FALSE(copy->gameObject().activeSelf());
}

// A FadeOut would normally take about 15 frames. Quitting leaves no frames to play it, so the
// popup must be Hidden as soon as Quit() returns.
TEST_F(PopupFixture, QuittingTheApplicationHidesTheShownPopupWithoutAnimation)
{
  Boot({{ePopup::Store, {.name = "Quit", .hide = Popup::PopupHideAnims::FadeOut}}}, false);
  auto* copy = AsRecording(Manager().Show(ePopup::Store, false));
  Frames(1);
  TakeRecord();
  engine->Quit();
  EXPECT_EQ(copy->GetStatus(), Status::Hidden);
  // The shortcut skips the animation but not the callbacks: both still run, in the usual order.
  EXPECT_EQ(TakeRecord(), (std::vector<std::string>{"Quit:Dismiss", "Quit:Hidden"}));
  EXPECT_FALSE(log->Contains("Popup status changed is current popup?!?!"));
}
}  // namespace
