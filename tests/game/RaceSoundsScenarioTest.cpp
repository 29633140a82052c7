// The race's sounds follow the race: the engines rise with the cars' speed, the player's
// louder; the tyres squeal in drifts and cars bump; the countdown beeps three times; the
// music is the race's while it is played and the calm piece before and after; a shot is
// heard for every shot fired.

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "core/GlobalEvents.h"
#include "core/SingletonTimeManager.h"
#include "game/GameAudio.h"
#include "game/content/CannonSounds.h"
#include "game/content/CarSounds.h"
#include "game/content/RaceSimulation.h"
#include "game/content/RaceSoundClips.h"
#include "game/content/RaceSoundDirector.h"
#include "platform/physics/RigidBody.h"
#include "race/Player.h"
#include "race/SingletonGameManager.h"
#include "race/cars/PlayerCar.h"
#include "race/finale/CannonLauncher.h"

namespace
{
using namespace Morvel;

// Gathers the highest and lowest marks over one whole race and judges most of them afterwards,
// since the frame in which a car drifts, bumps or is loudest is not known beforehand.
TEST(RaceSoundsScenario, TheSoundsFollowTheRace)
{
  // Must be set before the audio system is made. The final 1 replaces a driver already chosen in
  // the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  GlobalEvents::ResetForTests();
  SingletonTimeManager::ResetForTests();
  Singleton<>::ResetApplicationQuittingForTests();
  {
    auto engine = std::make_unique<Platform::Engine>();
    Platform::AudioDeviceSettings device;
    // Sound advances with the game's frames, not with real time, so a race stepped faster than
    // life keeps its sounds in step.
    device.pacing = Platform::eAudioPacing::GameClock;
    auto& audio = engine->AddSystem(std::make_unique<Platform::AudioSystem>(device));
    auto simulation = std::make_unique<RaceSimulation>(*engine, RaceSimulation::Options{1, 4});
    ASSERT_TRUE(simulation->Boot());

    float userPitchAtRest = 0.0F;
    float userTopPitch = 0.0F;
    float userLoudest = 0.0F;
    float othersLoudest = 0.0F;
    float mostSkid = 0.0F;
    int bumps = 0;
    // Can only fall to false, so a single playing frame with other music fails the test.
    bool raceMusicWhilePlaying = true;
    while (!simulation->Ended())
    {
      simulation->Frame();
      const SingletonGameManager* race = SingletonGameManager::Get(false);
      const bool playing = race != nullptr && race->GameState() == eGameState::Playing;
      if (playing && audio.music() != RaceSoundClips::MUSIC_RACE)
      {
        raceMusicWhilePlaying = false;
      }
      for (CarSounds* sounds : engine->FindObjectsOfType<CarSounds>())
      {
        const PlayerCar* car = sounds->m_car.Get();
        const Platform::AudioSource* engineSound = sounds->m_engine.Get();
        const bool user = car->GetPlayer() != nullptr && car->GetPlayer()->IsUserControlled;
        mostSkid = std::max(mostSkid, sounds->SkidLevel());
        // Adds one per car and frame whose count is above zero. It is no tally of bumps and serves
        // only the check against zero.
        bumps += sounds->BumpsPlayed() > 0 ? 1 : 0;
        if (!user)
        {
          othersLoudest = std::max(othersLoudest, engineSound->m_volume);
          // The other cars give only their loudness, skids and bumps; the pitch checks are for the
          // player's engine.
          continue;
        }
        // On the line through the countdown: idling.
        if (race != nullptr && race->GameState() == eGameState::ThreeTwoOne)
        {
          // Overwritten on each countdown frame, so the last one counts. If no countdown were seen
          // it would stay 0 and fail the check near 0.7.
          userPitchAtRest = engineSound->m_pitch;
          EXPECT_LT(glm::length(car->m_carRigidBody->velocity()), 0.5F);
        }
        userTopPitch = std::max(userTopPitch, engineSound->m_pitch);
        userLoudest = std::max(userLoudest, engineSound->m_volume);
        EXPECT_TRUE(engineSound->IsPlaying());
      }
    }
    EXPECT_NEAR(userPitchAtRest, 0.7F, 0.05F);
    EXPECT_GT(userTopPitch, 1.3F);
    EXPECT_GT(userLoudest, othersLoudest);
    EXPECT_GT(mostSkid, 0.5F);
    EXPECT_GT(bumps, 0);
    EXPECT_TRUE(raceMusicWhilePlaying);
    // The loop stops as soon as the race has ended, so a few more frames let the music change.
    engine->StepFrames(5, 1.0F / 60.0F);
    EXPECT_EQ(audio.music(), RaceSoundClips::MUSIC_MENU);  // the race has ended
    EXPECT_EQ(engine->FindObjectOfType<RaceSoundDirector>()->BeepsPlayed(), RaceSoundDirector::COUNTDOWN_BEEPS);
    const CannonLauncher* cannon = engine->FindObjectOfType<CannonLauncher>();
    // Without this, the equality below would also hold for a cannon that never fired.
    EXPECT_GT(cannon->NumShots(), 20);
    EXPECT_EQ(engine->FindObjectOfType<CannonSounds>()->ShotsHeard(), cannon->NumShots());
    // The simulation was built on a reference to the engine, so it goes first.
    simulation.reset();
    engine.reset();
  }
  GlobalEvents::ResetForTests();
  Singleton<>::ResetApplicationQuittingForTests();
}
}  // namespace
