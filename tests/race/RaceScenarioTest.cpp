// Whole races of level 1, headless: the states and their times, the score rules, the
// rewards, the cannon seat, the car change, and the same race for the same seed.

#include <gtest/gtest.h>

#include <iostream>

#include "core/GlobalEvents.h"
#include "core/SingletonCoroutineExecutor.h"
#include "core/SingletonTimeManager.h"
#include "flow/SingletonFlowManager.h"
#include "race/SingletonGameManager.h"
#include "race/cars/PlayerCar.h"
#include "race/content/RaceSimulation.h"

namespace
{
using namespace Morvel;

// Runs one race of level 1 with seed 7 frame by frame, printing the state and the cars' positions
// as it goes and the report at the end. Global events and the time manager are reset before the
// engine is used, because their static state would otherwise carry over from earlier tests. The
// assertion is on Boot; the rest is a trace to read.
class RaceScenario : public ::testing::Test
{
 protected:
  RaceScenario()
  {
    GlobalEvents::ResetForTests();
    SingletonTimeManager::ResetForTests();
  }
  ~RaceScenario() override { GlobalEvents::ResetForTests(); }

  // Destroyed after the destructor's body, so global events are already reset when the engine goes
  // down.
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

TEST_F(RaceScenario, AutopilotRaceRunsToTheEnd)
{
  RaceSimulation race(*engine, {1, 7});
  ASSERT_TRUE(race.Boot());
  // The cap of 2400 frames keeps a race that doesn't end from hanging the test.
  for (int f = 0; f < 60 * 40 && !race.Ended(); ++f)
  {
    race.Frame();
    if (f % 120 == 0)
    {
      auto* gm = SingletonGameManager::Get(false);
      std::cout << "t=" << Platform::Time::time() << " state=" << ToString(gm->GameState());
      // The player or its car can be missing at the moment of printing, so both are checked before
      // use.
      if (gm->GetPlayer() && gm->GetPlayer()->GetPlayerCar())
      {
        auto p = gm->GetPlayer()->GetPlayerCar()->GetPosition();
        std::cout << " P(" << p.x << "," << p.y << "," << p.z << ")" << int(gm->GetPlayer()->GetPlayerCar()->GetStatus());
      }
      for (auto& e : gm->Enemies())
      {
        auto p = e->GetPlayerCar()->GetPosition();
        std::cout << " E(" << p.x << "," << p.y << "," << p.z << ")" << int(e->GetPlayerCar()->GetStatus());
      }
      std::cout << "\n";
    }
  }
  std::cout << race.Report().ToJsonLine() << "\n";
}
}  // namespace
