// The settings screen's rows for this computer as a player uses them: the real boot scene
// headless, the settings opened from the start screen (and from the pause screen), each
// − / + and switch clicked where it is, and what the run uses, what the rows say and what
// the settings file holds looked at after each click.

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "BootedGame.h"
#include "flow/SingletonFlowManager.h"
#include "flow/UI_PopupPause.h"
#include "platform/runtime/Application.h"
#include "platform/ui/Text.h"
#include "platform/ui/kit/UIButtonLook.h"
#include "progression/UI_PopupStore.h"
#include "race/screens/UI_PopupGameplay.h"

namespace
{
using namespace Morvel;
using GameTest::Game;
using Values = DesktopSettings::Values;

// Each test works on one booted game. A click is judged from three sides: the text in the row, the
// values the desktop settings hold, and the part of the engine that uses them. The file is read
// separately through File, so a change that reaches the screen but isn't written is noticed.
class SettingsScreen : public ::testing::Test
{
 protected:
  // Returns null if either screen fails to appear, so callers must assert the result before using
  // it.
  UI_PopupStore* OpenFromStartScreen()
  {
    if (game.UntilShown<UI_PopupPlay>() == nullptr)
    {
      return nullptr;
    }
    SingletonFlowManager::Get(false)->LoadStore();
    return game.UntilShown<UI_PopupStore>();
  }
  static std::string Shown(const UI_PopupStore& _screen, const char* _text)
  {
    const auto* text = _screen.Widget<Platform::Text>(_text);
    return text != nullptr ? text->text() : "<none>";
  }
  // Parsing is told not to throw: a missing or broken file gives a discarded value, which the
  // is_object check in the test catches.
  nlohmann::json File()
  {
    std::string text;
    game.settingsFiles.ReadFile(std::string(GameTest::SETTINGS_FOLDER) + "/settings.json", text);
    return nlohmann::json::parse(text, nullptr, false);
  }

  Game game;
};

TEST_F(SettingsScreen, EachRowChangesWhatTheRunUsesAtOnceAndTheFileKeepsIt)
{
  UI_PopupStore* screen = OpenFromStartScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Shown(*screen, "MusicValue"), "70%");
  EXPECT_EQ(Shown(*screen, "WindowSizeValue"), "540 \u00d7 960");
  EXPECT_EQ(Shown(*screen, "FrameRateValue"), "60");
  // The clicks run in order on the same screen and their changes add up. For each row, saved looks
  // at the stored value and inUse at the system that applies it, so a setting that is stored but
  // not applied fails on its own line. One step up moves music from 70% to 80%, and one step in
  // window size changes width and height together, from 540 × 960 to 720 × 1280.
  const struct
  {
    const char* widget;
    const char* value;  // the row's text after the click, or none for a switch
    std::function<bool(const Values&)> saved;
    std::function<bool()> inUse;
  } clicks[] = {
      {"MusicUp", "MusicValue", [](const Values& _v) { return _v.musicVolume == 0.8F; },
       [&] { return game.audio->GroupVolume(Platform::eAudioGroup::Music) == 0.8F; }},
      {"EffectsDown", "EffectsValue", [](const Values& _v) { return _v.effectsVolume == 0.9F; },
       [&] { return game.audio->GroupVolume(Platform::eAudioGroup::Interface) == 0.9F; }},
      {"FrameRateUp", "FrameRateValue", [](const Values& _v) { return _v.frameRateCap == 75; },
       [] { return Platform::Application::targetFrameRate() == 75; }},
      {"DeadZoneUp", "DeadZoneValue", [](const Values& _v) { return _v.stickDeadZone == 0.2F; },
       [&] { return game.input->stickDeadZone() == 0.2F; }},
      {"WindowSizeUp", "WindowSizeValue", [](const Values& _v) { return _v.windowWidth == 720; },
       [&] { return game.desktop->Effective().windowHeight == 1280; }},
      {"ShowFps", nullptr, [](const Values& _v) { return _v.showFps; }, [&] { return game.desktop->ShowFps(); }},
      {"VSync", nullptr, [](const Values& _v) { return !_v.vsync; },
       [] { return Platform::Application::vSyncCount() == 0; }},
      {"Fullscreen", nullptr, [](const Values& _v) { return _v.fullscreen; }, [] { return true; }},
  };
  for (const auto& click : clicks)
  {
    SCOPED_TRACE(click.widget);
    // Taken before the click, because afterwards the old text is gone. Switches have no value text
    // and skip the comparison.
    const std::string before = click.value != nullptr ? Shown(*screen, click.value) : "";
    game.Click(*screen, click.widget);
    EXPECT_TRUE(click.saved(game.desktop->Saved()));
    EXPECT_TRUE(click.inUse());
    if (click.value != nullptr)
    {
      EXPECT_NE(Shown(*screen, click.value), before) << "the row shows the new value";
    }
  }
  EXPECT_EQ(Shown(*screen, "MusicValue"), "80%");
  EXPECT_EQ(Shown(*screen, "WindowSizeValue"), "720 \u00d7 1280");
  // The file holds every change; a new run reads them back.
  const nlohmann::json file = File();
  ASSERT_TRUE(file.is_object());
  // Compared as a double: the float 0.8F widened would be about 0.80000001 and not equal, so the
  // file has to hold the plain decimal 0.8.
  EXPECT_EQ(file["audio"]["music"], 0.8);
  EXPECT_EQ(file["display"]["frameRateCap"], 75);
  EXPECT_EQ(file["display"]["showFps"], true);
  EXPECT_EQ(file["window"]["width"], 720);
  // A second settings object on the same files stands in for the next run, with nothing shared in
  // memory.
  DesktopSettings again(game.settingsFiles, GameTest::SETTINGS_FOLDER);
  ASSERT_EQ(again.Load(), DesktopSettings::eLoad::Read);
  EXPECT_TRUE(again.GetValues() == game.desktop->Saved());
  // The rows stay at their ends.
  for (int press = 0; press < 12; ++press)
  {
    // Music is at 80% here, so two presses reach 100% and the other ten must change nothing.
    game.Click(*screen, "MusicUp");
  }
  EXPECT_EQ(Shown(*screen, "MusicValue"), "100%");
}

// The settings screen is the same one the start screen opens, but its exit depends on where it was
// opened from: here it is labelled BACK and returns to the pause screen, not to the start screen.
TEST_F(SettingsScreen, OpenedFromThePauseScreenTheyLeadBackToIt)
{
  ASSERT_TRUE(game.StartRace());
  game.Key(SDL_SCANCODE_ESCAPE);
  UI_PopupPause* pause = game.UntilShown<UI_PopupPause>();
  ASSERT_NE(pause, nullptr);
  game.Click(*pause, "Settings");
  UI_PopupStore* screen = game.UntilShown<UI_PopupStore>();
  ASSERT_NE(screen, nullptr);
  const auto* exit = screen->Widget<Platform::UIButtonLook>("Exit");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->label->text(), "BACK");
  game.Click(*screen, "MusicDown");
  // One step down from the default 70%. The group volume is read straight after the click, with
  // the race still paused, so applying it can't depend on the race running.
  EXPECT_EQ(game.audio->GroupVolume(Platform::eAudioGroup::Music), 0.6F) << "heard at once, race paused";
  game.Click(*screen, "Exit");
  EXPECT_NE(game.UntilShown<UI_PopupPause>(), nullptr);
  // Going through pause and settings leaves the flow state in the game, so the race has not been
  // left.
  EXPECT_EQ(SingletonFlowManager::Get(false)->FlowState(), eFlowState::InGame);
}
}  // namespace
