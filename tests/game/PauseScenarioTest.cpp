// Pausing a race as a player does it: the real boot scene booted headless, Play clicked,
// the race driven by the computer cars, Escape (or the gamepad's Start, or the window
// losing the focus) pressed, frames stepped while the race stands still, and the pause
// screen's buttons clicked where they are on the screen.

#include <string>

#include <gtest/gtest.h>

#include "BootedGame.h"
#include "flow/SingletonFlowManager.h"
#include "flow/SingletonPauseManager.h"
#include "flow/SingletonPopupManager.h"
#include "flow/UI_PopupPause.h"
#include "flow/UI_PopupQuit.h"
#include "platform/audio/AudioSystem.h"
#include "progression/UI_PopupStore.h"
#include "race/SingletonGameManager.h"
#include "race/screens/UI_PopupGameplay.h"
#include "race/screens/UI_PopupPlay.h"

namespace
{
using namespace Morvel;
using GameTest::FRAME;
using GameTest::Game;

// Each test gets a Game of its own, so no pause, level or quit request carries over from one test
// to another.
class PauseScenario : public ::testing::Test
{
 protected:
  Game game;
};

TEST_F(PauseScenario, EscapeFreezesTheRaceUnderThePauseScreenAndEscapeLetsItGoOn)
{
  ASSERT_TRUE(game.StartRace());
  game.Seconds(2.0F);
  game.Key(SDL_SCANCODE_ESCAPE);
  ASSERT_NE(game.UntilShown<UI_PopupPause>(), nullptr);
  EXPECT_TRUE(Game::Pause().IsPaused());
  EXPECT_EQ(Platform::Time::timeScale(), 0.0F);
  EXPECT_TRUE(game.audio->GroupPaused(Platform::eAudioGroup::Effects));
  EXPECT_FALSE(game.audio->GroupPaused(Platform::eAudioGroup::Music));
  // The race screen stays up beneath, darkened.
  EXPECT_NE(dynamic_cast<UI_PopupGameplay*>(SingletonPopupManager::Get(false)->PopupBeneath()), nullptr);
  // The race is compared as one string taken before and after the wait, so a change in anything it
  // records shows up as a difference.
  const std::string frozen = Game::RaceState();
  // The physics clock is kept apart from the race string: it would reveal a fixed step that
  // happened to move nothing.
  const double fixedTime = Platform::Time::fixedTime();
  game.Seconds(3.0F);
  EXPECT_EQ(Game::RaceState(), frozen) << "cars, scores and clock stand still";
  EXPECT_EQ(Platform::Time::fixedTime(), fixedTime) << "no physics step ran";
  EXPECT_EQ(SingletonGameManager::Get(false)->GameState(), eGameState::Playing);

  game.Key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(Game::Pause().IsPaused());
  EXPECT_EQ(Platform::Time::timeScale(), 1.0F);
  EXPECT_FALSE(game.audio->GroupPaused(Platform::eAudioGroup::Effects));
  EXPECT_NE(game.UntilShown<UI_PopupGameplay>(), nullptr) << "the same race screen, current again";
  game.Seconds(1.0F);
  EXPECT_NE(Game::RaceState(), frozen) << "the race goes on";
  // A race starts with about 30 on the clock, as the restart test checks. Two seconds before the
  // pause and one after it leave about 27, so the bound has roughly a second to spare.
  EXPECT_LT(SingletonGameManager::Get(false)->CurrentTimer(), 28.0F);
}

TEST(PauseComparison, ARacePausedAndResumedEndsWhereTheSameRaceWithoutAPauseDoes)
{
  // Index 0 holds the run without a pause, index 1 the paused one.
  std::string states[2];
  for (const bool pause : {false, true})
  {
    SCOPED_TRACE(pause ? "paused" : "not paused");
    // Declared inside the loop, so the first game is torn down before the second boots and both
    // races begin from a fresh start.
    Game game;
    ASSERT_TRUE(game.StartRace());
    // Counted in frames rather than seconds, because the two runs can only match if they step the
    // race equally often.
    game.Frames(150);
    if (pause)
    {
      game.Key(SDL_SCANCODE_ESCAPE);
      ASSERT_NE(game.UntilShown<UI_PopupPause>(), nullptr);
      // These two seconds must add nothing to the race; a single game step leaking through the
      // pause would set the paused run ahead of the other.
      game.Seconds(2.0F);
      UI_PopupPause* screen = game.UntilShown<UI_PopupPause>();
      ASSERT_NE(screen, nullptr);
      game.Click(*screen, "Resume");
    }
    else
    {
      game.Frames(1);  // the frame the resume click takes is a game frame too
    }
    // Both runs should then have 150 + 1 + 300 = 451 game frames behind them when their states are
    // taken.
    game.Frames(300);
    states[pause ? 1 : 0] = Game::RaceState();
  }
  // Two empty states would be equal as well, so the text must first be seen to hold the separator
  // that comes with cars.
  EXPECT_NE(states[0].find("; "), std::string::npos) << "cars on the road: " << states[0];
  EXPECT_EQ(states[1], states[0]);
}

TEST_F(PauseScenario, TheGamepadsStartPausesAndResumesAndTheWindowLosingFocusPauses)
{
  ASSERT_TRUE(game.StartRace());
  game.PadStart();
  ASSERT_NE(game.UntilShown<UI_PopupPause>(), nullptr);
  game.PadStart();
  EXPECT_FALSE(Game::Pause().IsPaused());
  ASSERT_NE(game.UntilShown<UI_PopupGameplay>(), nullptr);

  // The event arrives while the race is running again, so the pause seen next is caused by the
  // focus and not left over from the gamepad.
  game.WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(Game::Pause().IsPaused());
  EXPECT_EQ(Platform::Time::timeScale(), 0.0F);
  ASSERT_NE(game.UntilShown<UI_PopupPause>(), nullptr);
  game.WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(Game::Pause().IsPaused()) << "the player resumes, not the window";
  // Resuming by key puts the race back in play, without which the check after minimising would
  // pass on the old pause.
  game.Key(SDL_SCANCODE_ESCAPE);
  ASSERT_NE(game.UntilShown<UI_PopupGameplay>(), nullptr);
  game.WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(Game::Pause().IsPaused());
}

TEST_F(PauseScenario, RestartPlaysTheLevelAgainFromTheStartOfItsRace)
{
  ASSERT_TRUE(game.StartRace());
  game.Seconds(3.0F);
  // The reference turns false once the manager it refers to is destroyed, which is how the test
  // notices the level being replaced. A plain pointer would dangle, and Get would simply return
  // whichever manager is current.
  const Platform::Ref<SingletonGameManager> first(SingletonGameManager::Get(false));
  game.Key(SDL_SCANCODE_ESCAPE);
  UI_PopupPause* pause = game.UntilShown<UI_PopupPause>();
  ASSERT_NE(pause, nullptr);
  game.Click(*pause, "Restart");
  EXPECT_FALSE(Game::Pause().IsPaused());
  EXPECT_EQ(Platform::Time::timeScale(), 1.0F);
  // Waits up to 300 frames and stops as soon as the old level's manager is gone. Checking the race
  // state straight after the click could still read the old race.
  for (int frame = 0; frame < 60 * 5 && first; ++frame)
  {
    game.Frames(1);
  }
  ASSERT_FALSE(first) << "a new level";
  // No Play press: the new level's race starts by itself.
  ASSERT_TRUE(game.UntilPlaying());
  // A full clock shows that the race began anew; had it carried on after the three seconds played,
  // it would stand near 27.
  EXPECT_NEAR(SingletonGameManager::Get(false)->CurrentTimer(), 30.0F, 0.1F);
  EXPECT_EQ(SingletonFlowManager::Get(false)->FlowState(), eFlowState::InGame);
}

TEST_F(PauseScenario, QuitGoesToTheStartScreenAndSettingsComeBackToThePause)
{
  ASSERT_TRUE(game.StartRace());
  // Watches one race through the whole test: it must survive the visit to the settings and be gone
  // after Quit.
  const Platform::Ref<SingletonGameManager> race(SingletonGameManager::Get(false));
  game.Key(SDL_SCANCODE_ESCAPE);
  UI_PopupPause* pause = game.UntilShown<UI_PopupPause>();
  ASSERT_NE(pause, nullptr);
  game.Click(*pause, "Settings");
  UI_PopupStore* settings = game.UntilShown<UI_PopupStore>();
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(Game::Pause().IsPaused());
  game.Key(SDL_SCANCODE_ESCAPE);  // the settings' back button
  // The pause screen is looked up again after the settings, so the click on Quit goes to the
  // screen that is shown now.
  pause = game.UntilShown<UI_PopupPause>();
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(race) << "the same race, still frozen";
  EXPECT_EQ(Platform::Time::timeScale(), 0.0F);

  game.Click(*pause, "Quit");
  EXPECT_NE(game.UntilShown<UI_PopupPlay>(), nullptr);
  EXPECT_FALSE(race) << "the level was loaded again";
  // This is the new level's manager. Unlike after Restart, its race waits for Play.
  EXPECT_EQ(SingletonGameManager::Get(false)->GameState(), eGameState::PressPlayToStart);
  EXPECT_FALSE(Game::Pause().IsPaused());
  EXPECT_EQ(Platform::Time::timeScale(), 1.0F);
}

// The question is raised three times and answered by Escape, by Stay and by Quit. Only the last
// may set the engine's quit request, so the flag is checked after each answer.
TEST_F(PauseScenario, EscapeOnTheStartScreenAsksBeforeTheGameIsLeft)
{
  ASSERT_NE(game.UntilShown<UI_PopupPlay>(), nullptr);
  game.Key(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(Game::Pause().IsPaused()) << "nothing to pause before the race";
  UI_PopupQuit* question = game.UntilShown<UI_PopupQuit>();
  ASSERT_NE(question, nullptr);
  game.Key(SDL_SCANCODE_ESCAPE);  // Escape again: stay
  EXPECT_NE(game.UntilShown<UI_PopupPlay>(), nullptr);
  EXPECT_FALSE(game.engine.QuitRequested());
  game.Key(SDL_SCANCODE_ESCAPE);
  question = game.UntilShown<UI_PopupQuit>();
  ASSERT_NE(question, nullptr);
  game.Click(*question, "Stay");
  EXPECT_NE(game.UntilShown<UI_PopupPlay>(), nullptr);
  EXPECT_FALSE(game.engine.QuitRequested());
  game.Key(SDL_SCANCODE_ESCAPE);
  question = game.UntilShown<UI_PopupQuit>();
  ASSERT_NE(question, nullptr);
  game.Click(*question, "Quit");
  EXPECT_TRUE(game.engine.QuitRequested());
}
}  // namespace
