// The counting score displays and the level-end screen's pieces that are driven by
// their animations: the counter's steps, the coin chest's one-time callback, and the
// progress bar's set-up and animation.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/StringHelpers.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/LevelProgressAnimatorController.h"
#include "progression/ProgressiveCounterVisualiser.h"
#include "progression/ScoreVisualiserCounter.h"
#include "progression/UI_ChestCoins.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace
{
using namespace Morvel;

constexpr float FRAME = 1.0F / 60.0F;

TEST(ProgressiveCounterTest, CountingFromZeroToAHundredTakesFivePercentOfTheRestAtLeastOneEveryFifthOfASecond)
{
  ProgressiveCounterVisualiser counter;
  // Without force the counter stays where it is until Update moves it.
  counter.SetScore(100, false);
  EXPECT_EQ(counter.ScoreCounter(), 0);
  std::vector<int> shown;
  int steps = 0;
  float clock = 0.0F;
  // Negative until the first step, which has no earlier one to be measured from.
  float lastStepAt = -1.0F;
  // The limit of 3600 frames, a minute of play, ends the loop if the counter never reaches its
  // target.
  for (int frame = 0; frame < 60 * 60 && counter.ScoreCounter() != 100; ++frame)
  {
    if (counter.Update(FRAME))
    {
      ++steps;
      shown.push_back(counter.ScoreCounter());
      if (lastStepAt >= 0.0F)
      {
        // Steps can only fall on a frame, so the gap may be off by one frame from 0.2 seconds.
        EXPECT_NEAR(clock - lastStepAt, 0.2F, FRAME + 1e-4F);
      }
      lastStepAt = clock;
    }
    clock += FRAME;
  }
  ASSERT_GE(shown.size(), 3U);
  // The fraction is carried between steps and cut off only for show: 5, then 5 + 4.75 = 9.75 shown
  // as 9, then 9.75 + 4.5125 = 14.2625 shown as 14. Adding whole numbers only would give 13.
  EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 3), (std::vector<int>{5, 9, 14}));
  EXPECT_EQ(shown.back(), 100);
  // A whole second is five steps' worth of time, yet nothing may change once the target is
  // reached.
  EXPECT_FALSE(counter.Update(1.0F));  // stopped at the target
  // A later target starts at once.
  counter.SetScore(150, false);
  EXPECT_TRUE(counter.Update(FRAME));
  // With force the target is shown at once.
  EXPECT_TRUE(counter.SetScore(7, true));
  // 7 is below the value already reached, so force also takes the counter down without counting.
  EXPECT_EQ(counter.ScoreCounter(), 7);
}

class ScreenPieces : public ::testing::Test
{
 protected:
  Platform::GameObject& Make(const std::string& _name)
  {
    Platform::GameObject* object = Platform::GameObject::Create(_name);
    object->AddComponent<Platform::RectTransform>();
    return *object;
  }

  // Members are destroyed in reverse order, so the engine goes first, while the log and the static
  // state are still in place.
  TestSupport::ScopedStaticState<> state;
  TestSupport::ScopedLogRecorder log;
  Platform::Engine engine;
};

TEST_F(ScreenPieces, TheCounterDisplayWritesOnlyChangesWithThePlayersSeparators)
{
  Platform::GameObject& object = Make("Score");
  auto* text = object.AddComponent<Platform::Text>();
  auto* display = object.AddComponent<ScoreVisualiserCounter>();
  display->SetScore(12345, true);
  // The expected text comes from the same helper, so this checks that the display uses it, not
  // which separators it writes.
  EXPECT_EQ(text->text(), StringHelpers::GetScoreFormat(12345));
  // A marker: if the display wrote its text again, the marker would be gone.
  text->SetText("changed");
  display->SetScore(12345, true);  // the same value: not written again
  EXPECT_EQ(text->text(), "changed");
}

TEST_F(ScreenPieces, TheCoinChestRunsTheFirstCallbackOnceWhenItsOpeningAnimationEnds)
{
  Platform::GameObject& chest = Make("Chest");
  // The chest stays inactive until its images, text container and animator are in place, so it
  // first becomes active fully wired.
  chest.SetActive(false);
  Platform::GameObject& closed = Make("Closed");
  closed.transform().SetParent(&chest.transform());
  Platform::GameObject& open = Make("Open");
  open.transform().SetParent(&chest.transform());
  auto* coins = chest.AddComponent<UI_ChestCoins>();
  coins->m_chestImage = closed.AddComponent<Platform::Image>();
  coins->m_chestClosed = coins->m_chestImage;
  coins->m_chestOpen = open.AddComponent<Platform::Image>();
  coins->m_textContainer = &open;
  ASSERT_TRUE(chest.AddComponent<Platform::Animator>()->LoadController("anim/chest_coins"));
  chest.SetActive(true);
  engine.StepFrame(FRAME);

  int first = 0;
  int second = 0;
  coins->Open([&] { ++first; });
  EXPECT_FALSE(coins->CanOpen());
  // The second callback is dropped, not queued: it has still not run after the animation has
  // ended.
  coins->Open([&] { ++second; });  // changes nothing
  EXPECT_EQ(first, 0);             // not before the animation has ended
  // Two seconds of frames, enough for the opening to end and for a repeated callback to show up in
  // the count.
  engine.StepFrames(120, FRAME);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(closed.activeSelf());
  EXPECT_TRUE(open.activeSelf());
  coins->Reset();
  EXPECT_TRUE(coins->CanOpen());
  // Checked last, so it covers the set-up, the opening and the reset.
  EXPECT_EQ(log->Count("is null"), 0);
}

TEST_F(ScreenPieces, TheProgressBarMovesFromItsSetUpBoxAndReportsTheEnd)
{
  Platform::GameObject& bar = Make("Bar");
  // Inactive while the animator and the controller are joined, as with the chest.
  bar.SetActive(false);
  Platform::GameObject& fill = Make("Fill");
  fill.transform().SetParent(&bar.transform());
  auto* image = fill.AddComponent<Platform::Image>();
  auto* animator = bar.AddComponent<Platform::Animator>();
  ASSERT_TRUE(animator->LoadController("anim/progress_bar"));
  auto* controller = bar.AddComponent<LevelProgressAnimatorController>();
  controller->m_progressBarAnimator = animator;
  bar.SetActive(true);
  std::vector<int> unlocked;
  std::vector<bool> complete;
  controller->OnSignalAnimationLevelUnlocked.Register(
      SignalDelegate<int>::FromFunction("test.unlocked", [&](const int& _box) { unlocked.push_back(_box); }));
  controller->OnSignalAnimationComplete.Register(
      SignalDelegate<bool>::FromFunction("test.complete", [&](const bool& _last) { complete.push_back(_last); }));

  // The bar starts at box 2, so the move to box 3 must report 3 alone; the box it was set up with
  // is not reported.
  controller->SetupAnimation(2);
  engine.StepFrames(10, FRAME);
  EXPECT_TRUE(controller->Animate(3));
  engine.StepFrames(120, FRAME);
  EXPECT_EQ(unlocked, std::vector<int>{3});
  // The signal may come more than once, so only its last value is checked.
  ASSERT_FALSE(complete.empty());
  EXPECT_TRUE(complete.back());
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0F);

  // Set up twice (dismissed before it animated): reported, then set up anew.
  controller->SetupAnimation(1);
  // No Animate came between the two calls, so this one is reported. The count of 1 also shows that
  // the set-up before it, made after a finished animation, was not.
  controller->SetupAnimation(1);
  EXPECT_EQ(log->Count("Progress animation already setup"), 1);
  // The bar already stands at box 1, so there is no way to go and Animate returns false.
  EXPECT_FALSE(controller->Animate(1));  // nothing moves
}
}  // namespace
