#pragma once
// A headless engine and one race simulation in it, for tests that boot a real level and
// step it frame by frame. The process-wide state is cleared before the engine is made and
// after it is gone (ScopedStaticState is the first member), and the simulation goes before
// the engine it runs in. Base is the gtest base (testing::Test, or TestWithParam<...>).

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/content/RaceSimulation.h"
#include "platform/runtime/Runtime.h"
#include "race/SingletonGameManager.h"
#include "support/ScopedStaticState.h"

namespace TestSupport
{
template <class Base = testing::Test>
class RaceFixtureOf : public Base
{
 protected:
  // The longest wait for a race state: a minute of game time.
  static constexpr int MAX_WAIT_FRAMES = 60 * 60;

  // Boots the level of _options; its objects exist, its components have not started
  // yet. A level that does not boot fails the test at once (nothing after it can run).
  Morvel::SingletonGameManager& Boot(Morvel::RaceSimulation::Options _options = {})
  {
    simulation = std::make_unique<Morvel::RaceSimulation>(*engine, std::move(_options));
    race = simulation->Boot() ? Morvel::SingletonGameManager::Get(false) : nullptr;
    if (race == nullptr)
    {
      throw std::runtime_error("level " + std::to_string(simulation->GetOptions().Level) + " did not boot");
    }
    return *race;
  }

  // A fresh application for the next race of one test.
  void Restart()
  {
    race = nullptr;
    simulation.reset();
    engine.reset();
    ScopedStaticState<>::Reset();
    engine = std::make_unique<Platform::Engine>();
  }

  void Seconds(float _seconds)
  {
    const float frame = simulation->GetOptions().FrameSeconds;
    for (int i = 0; i < static_cast<int>(std::lround(_seconds / frame)); ++i)
    {
      simulation->Frame();
    }
  }

  void UntilState(Morvel::eGameState _state)
  {
    for (int i = 0; i < MAX_WAIT_FRAMES && race->GameState() != _state; ++i)
    {
      simulation->Frame();
    }
    ASSERT_EQ(race->GameState(), _state);
  }

  void UntilPlaying() { UntilState(Morvel::eGameState::Playing); }

  ScopedStaticState<> state;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  std::unique_ptr<Morvel::RaceSimulation> simulation;
  Morvel::SingletonGameManager* race = nullptr;
};

using RaceFixture = RaceFixtureOf<testing::Test>;
}  // namespace TestSupport
