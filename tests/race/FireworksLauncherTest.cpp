// Fireworks: one random effect after each random pause while enabled, all stopped on
// disable, and one chain only after being enabled again.

#include <gtest/gtest.h>

#include "core/SingletonCoroutineExecutor.h"
#include "platform/runtime/Runtime.h"
#include "race/finale/FireworksLauncher.h"
#include "support/ScopedStaticState.h"

using namespace Platform;

namespace
{
// Steps simulated time over a launcher with three short, non-looping particle systems and judges
// it by its launch count. The constructor builds the routine executor's object first, then the
// launcher and its child systems. The test runs the launcher, switches its object off, then on
// again. NumLaunched keeps counting across the break, so each later phase is measured against the
// count saved at the disable.
class FireworksLauncherTest : public testing::Test
{
 protected:
  FireworksLauncherTest()
  {
    GameObject::Create("Routines")->AddComponent<Morvel::SingletonCoroutineExecutor>();
    GameObject* object = GameObject::Create("Fireworks");
    launcher = object->AddComponent<Morvel::FireworksLauncher>();
    for (int i = 0; i < 3; ++i)
    {
      GameObject* child = GameObject::Create("Firework", &object->transform());
      auto* particles = child->AddComponent<ParticleSystem>();
      particles->main().playOnAwake = false;
      particles->main().looping = false;
      particles->main().duration = 0.3F;
      launcher->m_fireworks.emplace_back(particles);
    }
  }

  bool AnyPlaying() const
  {
    for (const auto& firework : launcher->m_fireworks)
    {
      if (firework->isPlaying())
      {
        return true;
      }
    }
    return false;
  }

  TestSupport::ScopedStaticState<Morvel::SingletonCoroutineExecutor> state;
  // Declared after state, so it is built after it and destroyed before it; the constructor body,
  // which creates objects, runs once both exist.
  Engine engine;
  Morvel::FireworksLauncher* launcher = nullptr;
};
}  // namespace

TEST_F(FireworksLauncherTest, LaunchesOneAfterAnotherAndStopsWhenDisabled)
{
  engine.StepFrames(250, 0.02F);  // 5 s: between 5 and 10 launches at 0.5 to 1 s apart
  EXPECT_GE(launcher->NumLaunched(), 5);
  EXPECT_LE(launcher->NumLaunched(), 10);

  launcher->gameObject().SetActive(false);
  EXPECT_FALSE(AnyPlaying());
  // The next 100 frames are 2 s, twice the longest pause, so a chain that outlived the disable
  // would raise this count.
  const int launched = launcher->NumLaunched();
  engine.StepFrames(100, 0.02F);
  EXPECT_EQ(launcher->NumLaunched(), launched);

  launcher->gameObject().SetActive(true);
  engine.StepFrames(250, 0.02F);
  // The upper bound matters here: a second chain beside the first would roughly double the
  // launches.
  const int again = launcher->NumLaunched() - launched;
  EXPECT_GE(again, 5);
  EXPECT_LE(again, 10);
}
