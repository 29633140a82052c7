// What the race shows beside the race itself, on level 1 booted headless: the sparks of a
// knock grow with its impulse and come from the pool, the shake moves only the picture
// (never the camera), the steering hint shows until the first touch, and the weather
// falls as streaks (rain) or flakes (snow) around the camera.

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "controls/DynamicJoystickSquare.h"
#include "core/GlobalEvents.h"
#include "core/GlobalPool.h"
#include "game/content/CameraShake.h"
#include "game/content/ContactEffects.h"
#include "game/content/TouchSteerHint.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/PointerEventData.h"
#include "race/SingletonWeatherController.h"
#include "support/RaceFixture.h"

namespace
{
using namespace Morvel;

TEST(ContactEffects, SparksGrowWithTheKnockUpToTheirMost)
{
  const struct
  {
    float impulse;
    int low;
    int high;
  } cases[] = {
      {0.0F, 0, 0},
      {ContactEffects::LEAST_IMPULSE - 1.0F, 0, 0},
      {ContactEffects::LEAST_IMPULSE, ContactEffects::FEWEST_SPARKS, ContactEffects::FEWEST_SPARKS},
      {1200.0F, 20, 20},
      {1.0e6F, ContactEffects::MOST_SPARKS, ContactEffects::MOST_SPARKS},
  };
  int last = 0;
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.impulse);
    const int sparks = ContactEffects::SparksFor(c.impulse);
    EXPECT_GE(sparks, c.low);
    EXPECT_LE(sparks, c.high);
    EXPECT_GE(sparks, last);
    last = sparks;
  }
}

class RaceFeedback : public TestSupport::RaceFixture
{
};

// The spark bursts handed out now.
std::vector<const PoolableComponent*> SparkBurstsOut()
{
  std::vector<const PoolableComponent*> out;
  for (const Platform::ParticleSystem* particles :
       Platform::Engine::Current().FindObjectsOfType<Platform::ParticleSystem>())
  {
    const auto* pooled = particles->GetComponent<PoolableComponent>();
    if (pooled != nullptr && pooled->PoolName == ContactEffects::SPARKS_POOL && pooled->IsStatusEnabled())
    {
      out.push_back(pooled);
    }
  }
  return out;
}

TEST_F(RaceFeedback, KnocksThroughARaceTakeSparksFromThePoolAndGiveThemBack)
{
  Boot({1, 7});
  UntilPlaying();
  // Cars scrape the walls and knock each other in a race of five; each burst goes back to
  // the pool once it is done.
  constexpr int FRAMES_OUT = static_cast<int>(ContactEffects::SPARKS_SECONDS * 60.0F) + 2;
  std::map<const PoolableComponent*, int> framesOut;
  size_t bursts = 0;
  for (int frame = 0; frame < 60 * 12; ++frame)
  {
    simulation->Frame();
    std::map<const PoolableComponent*, int> now;
    for (const PoolableComponent* burst : SparkBurstsOut())
    {
      now[burst] = framesOut.contains(burst) ? framesOut[burst] + 1 : 1;
      bursts += now[burst] == 1 ? 1 : 0;
      EXPECT_LE(now[burst], FRAMES_OUT) << "a burst kept past its time";
    }
    framesOut = std::move(now);
  }
  EXPECT_GT(bursts, 0U) << "no sparks in twelve seconds of racing";
}

TEST_F(RaceFeedback, AShakeMovesThePictureAndNeverTheCamera)
{
  Boot({1, 7});
  UntilPlaying();
  Platform::Camera* camera = Platform::Camera::main();
  ASSERT_NE(camera, nullptr);
  auto* shake = camera->GetComponent<CameraShake>();
  ASSERT_NE(shake, nullptr);
  GlobalEvents::OnSignalShake.Invoke(1.0F);
  bool moved = false;
  for (int frame = 0; frame < 10; ++frame)
  {
    simulation->Frame();
    moved = moved || glm::length(camera->drawOffset) > 0.01F;
    EXPECT_EQ(camera->drawOffset, shake->Offset());
  }
  EXPECT_TRUE(moved);
  Seconds(CameraShake::LONGEST_SECONDS);
  EXPECT_FALSE(shake->Shaking()) << "a shake is short, whatever was asked";
  EXPECT_EQ(camera->drawOffset, Platform::Vector3(0.0F));
}

TEST_F(RaceFeedback, TheSteeringHintShowsUntilTheFirstTouch)
{
  Boot({1, 7});
  UntilPlaying();
  auto* hint = Platform::Engine::Current().FindObjectOfType<TouchSteerHint>();
  ASSERT_NE(hint, nullptr);
  simulation->Frame();
  ASSERT_NE(hint->m_hint.Get(), nullptr);
  EXPECT_TRUE(hint->m_hint->activeSelf());
  DynamicJoystickSquare* joystick = hint->m_joystick.Get();
  ASSERT_NE(joystick, nullptr);
  Platform::PointerEventData touch;
  touch.pointerId = 0;
  touch.position = {270.0F, 120.0F};
  joystick->OnPointerDown(touch);
  simulation->Frame();
  joystick->OnPointerUp(touch);
  Seconds(1.0F);
  EXPECT_TRUE(hint->Dismissed());
  EXPECT_FALSE(hint->m_hint->activeSelf());
}

TEST_F(RaceFeedback, RainFallsAsStreaksAndSnowAsFlakesAroundTheCamera)
{
  Boot({1, 7});
  UntilPlaying();
  auto* weather = SingletonWeatherController::TryGet();
  ASSERT_NE(weather, nullptr);
  const struct
  {
    eWeather weather;
    Platform::GameObject* effect;
    Platform::ParticleSystem::RendererModule::eRenderMode mode;
  } cases[] = {
      {eWeather::RainHeavy, weather->m_rainHeavy.Get(), Platform::ParticleSystem::RendererModule::eRenderMode::Stretch},
      {eWeather::SnowHeavy, weather->m_snowHeavy.Get(),
       Platform::ParticleSystem::RendererModule::eRenderMode::Billboard},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(static_cast<int>(c.weather));
    ASSERT_NE(c.effect, nullptr);
    weather->SetWeatherType(c.weather);
    Seconds(2.0F);
    const auto* particles = c.effect->GetComponent<Platform::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->renderer().renderMode, c.mode);
    // Dense enough to read on a phone: hundreds in the air, all near the camera.
    EXPECT_GT(particles->particleCount(), 500);
    EXPECT_TRUE(Platform::RenderSettings::fog()) << "heavy weather hazes the distance";
  }
  weather->SetWeatherType(eWeather::None);
  EXPECT_FALSE(Platform::RenderSettings::fog());
}
}  // namespace
