// Tweens: reaching the target on the frame that crosses the duration, completion once,
// easing, time scale, and tweens dropped with their objects.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/anim/TweenManager.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

using namespace Platform;

namespace
{
// Steps a real engine by hand with chosen frame lengths, so the expected values follow from
// elapsed time over duration. Tweens are made on the manager belonging to the fixture's engine,
// get their settings by chained calls, and are checked after a step has moved time on. Callbacks
// write into locals captured by reference, so those locals must outlive the steps in which the
// tween still runs. The engine is declared before the manager reference because that reference is
// taken from it.
class TweenTest : public ::testing::Test
{
 protected:
  Engine engine;
  TweenManager& tweens = TweenManager::Of(engine);
  RectTransform* coin = RectTransform::Create("Coin");
};
}  // namespace

TEST_F(TweenTest, ALinearMoveArrivesOnTheFrameThatCrossesItsDurationAndCompletesOnce)
{
  struct Case
  {
    float frame;
    int framesBefore;  // frames that stay short of the target
  };
  // Three frames of 0.05 s reach 0.15 s and the fourth lands on 0.2 s. Six of 0.03 s reach 0.18 s
  // and the seventh overshoots to 0.21 s, yet must still end exactly on the target.
  for (const Case& c : {Case{0.05F, 3}, Case{1.0F / 60.0F, 11}, Case{0.03F, 6}})
  {
    SCOPED_TRACE(c.frame);
    // The cases share the coin, and the previous one left it at the origin, where the x > 0 check
    // below would fail.
    coin->SetAnchoredPosition({200, -400});
    int completed = 0;
    tweens.AnchoredPosition(*coin, {0, 0}, 0.2F).SetEase(Ease::Linear).OnComplete([&completed]() { ++completed; });
    engine.StepFrames(c.framesBefore, c.frame);
    EXPECT_GT(coin->anchoredPosition().x, 0.0F);
    EXPECT_EQ(completed, 0);
    // With 0.03 s frames, 0.18 of 0.2 s has passed and a tenth of the way is left: x = 20.
    const float expectedX = 200.0F * (1.0F - c.frame * static_cast<float>(c.framesBefore) / 0.2F);
    EXPECT_NEAR(coin->anchoredPosition().x, expectedX, 0.05F);  // linear on the way
    engine.StepFrame(c.frame);
    EXPECT_EQ(coin->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(completed, 1);
    engine.StepFrames(5, c.frame);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
  }
}

TEST_F(TweenTest, EasingsStartAndEndAtTheEndpoints)
{
  for (const Ease ease : EnumValues<Ease>())
  {
    SCOPED_TRACE(ToString(ease));
    EXPECT_EQ(EnumFromName<Ease>(ToString(ease)), ease);
    // Lies outside 10..20, so a setter that was not called fails the first check.
    float value = -1.0F;
    tweens.Value(nullptr, 10.0F, 20.0F, 1.0F, [&value](float _v) { value = _v; }).SetEase(ease);
    engine.StepFrame(0.001F);
    EXPECT_NEAR(value, 10.0F, 0.5F);  // a millisecond in: near the start, even for steep curves
    engine.StepFrames(2, 0.25F);      // frames stay below the engine's longest frame (1/3 s)
    // At 0.501 s the curves differ, so no common value can be expected here, only a finite one.
    const float middle = value;
    EXPECT_TRUE(std::isfinite(middle));
    engine.StepFrames(2, 0.25F);
    EXPECT_FLOAT_EQ(value, 20.0F);
  }
  EXPECT_FALSE(EnumFromName<Ease>("Wobbly"));
}

TEST_F(TweenTest, OutQuadMovesFasterAtTheStartThanInQuad)
{
  float in = 0.0F;
  float out = 0.0F;
  tweens.Value(nullptr, 0.0F, 1.0F, 1.0F, [&in](float _v) { in = _v; }).SetEase(Ease::InQuad);
  tweens.Value(nullptr, 0.0F, 1.0F, 1.0F, [&out](float _v) { out = _v; }).SetEase(Ease::OutQuad);
  engine.StepFrame(0.25F);
  // A quarter of the way in time: 0.25 squared is 0.0625 for InQuad, and 1 - 0.75 squared is
  // 0.4375 for OutQuad.
  EXPECT_NEAR(in, 0.0625F, 1e-4F);
  EXPECT_NEAR(out, 0.4375F, 1e-4F);
}

TEST_F(TweenTest, ScaleTweensMoveAllAxes)
{
  coin->transform().SetLocalScale(Vector3{0.2F});
  tweens.Scale(coin->transform(), 1.0F, 0.2F).SetEase(Ease::Linear);
  engine.StepFrame(0.1F);
  EXPECT_NEAR(coin->transform().localScale().y, 0.6F, 1e-4F);
  engine.StepFrame(0.1F);
  EXPECT_EQ(coin->transform().localScale(), Vector3(1.0F));
}

TEST_F(TweenTest, TheTimeScaleSlowsGameTimeTweensOnly)
{
  float game = 0.0F;
  float real = 0.0F;
  tweens.Value(nullptr, 0.0F, 1.0F, 1.0F, [&game](float _v) { game = _v; }).SetEase(Ease::Linear);
  tweens.Value(nullptr, 0.0F, 1.0F, 1.0F, [&real](float _v) { real = _v; })
      .SetEase(Ease::Linear)
      .SetIgnoreTimeScale(true);
  Time::SetTimeScale(0.5F);
  engine.StepFrame(0.2F);
  // The scale is set through a static call rather than on this engine, so it is put back before
  // anything else runs.
  Time::SetTimeScale(1.0F);
  EXPECT_NEAR(game, 0.1F, 1e-4F);
  EXPECT_NEAR(real, 0.2F, 1e-4F);
}

TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedIsDroppedWithoutCompleting)
{
  bool completed = false;
  tweens.AnchoredPosition(*coin, {0, 0}, 0.2F).OnComplete([&completed]() { completed = true; });
  engine.StepFrame(0.05F);
  Object::Destroy(&coin->gameObject());
  engine.StepFrame(0.05F);  // destroyed at the end of this frame
  // Brings the total to 0.35 s, well past the 0.2 s duration: a tween still alive would have
  // completed by now.
  engine.StepFrames(5, 0.05F);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ACallbackMayStartTheNextTweenAndKillingStopsOne)
{
  RectTransform* other = RectTransform::Create("Other");
  other->SetAnchoredPosition({100, 0});
  TweenHandle second;
  tweens.AnchoredPosition(*coin, {50, 0}, 0.1F)
      .SetEase(Ease::Linear)
      .OnComplete(
          [&]() {
            second = tweens.AnchoredPosition(*coin, {50, 50}, 0.1F).SetEase(Ease::Linear);
          });
  TweenHandle stopped = tweens.AnchoredPosition(*other, {0, 0}, 1.0F);
  engine.StepFrame(0.1F);
  EXPECT_TRUE(second.IsActive());
  stopped.Kill();
  // Read after the kill, so any later movement of the object shows as a difference.
  const Vector2 where = other->anchoredPosition();
  engine.StepFrame(0.1F);
  EXPECT_EQ(coin->anchoredPosition(), Vector2(50, 50));
  EXPECT_EQ(other->anchoredPosition(), where);
  EXPECT_FALSE(stopped.IsActive());
  stopped.SetEase(Ease::Linear);  // harmless on a finished tween
}

TEST_F(TweenTest, DelayedTweensStartFromWhereTheObjectIsThen)
{
  coin->SetAnchoredPosition({0, 0});
  tweens.AnchoredPosition(*coin, {100, 0}, 0.1F).SetEase(Ease::Linear).SetDelay(0.1F);
  engine.StepFrame(0.05F);
  coin->SetAnchoredPosition({50, 0});  // moved before the tween starts
  engine.StepFrame(0.1F);              // 0.05 s into the tween
  // The start is taken when the delay ends, not at creation: 50 + (100 - 50) * 0.5 = 75. A start
  // remembered from creation would give 50.
  EXPECT_NEAR(coin->anchoredPosition().x, 75.0F, 1e-3F);
}
