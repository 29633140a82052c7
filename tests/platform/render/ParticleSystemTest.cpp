// Particle simulation: emission, bursts, delay, duration and looping, gravity, the cap.

#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"

using namespace Platform;

namespace
{
constexpr float STEP = 0.02F;

class ParticleSystemTest : public ::testing::Test
{
 protected:
  ParticleSystem& Make(bool _playOnAwake = false)
  {
    GameObject* object = GameObject::Create("Effect");
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->main().playOnAwake = _playOnAwake;
    system->main().startLifetime = MinMaxCurve::Of(10.0F);
    system->emission().rateOverTime = 0.0F;
    object->SetActive(true);
    return *system;
  }

  static void Run(ParticleSystem& _system, float _seconds)
  {
    for (float t = 0.0F; t < _seconds - 1e-4F; t += STEP)
    {
      _system.Simulate(STEP);
    }
  }

  Engine engine;
};

TEST_F(ParticleSystemTest, EmissionRateAndBurstsCountParticles)
{
  struct Case
  {
    const char* name;
    float rate;
    std::vector<ParticleSystem::Burst> bursts;
    float seconds;
    int expected;
  };
  const Case cases[] = {
      {"rate only", 10.0F, {}, 1.0F, 10},
      {"burst at start", 0.0F, {{0.0F, 30}}, 0.1F, 30},
      {"burst later, not yet", 0.0F, {{0.5F, 7}}, 0.4F, 0},
      {"burst later, reached", 0.0F, {{0.5F, 7}}, 0.6F, 7},
      {"rate and burst", 20.0F, {{0.0F, 5}}, 0.5F, 15},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ParticleSystem& system = Make();
    system.main().duration = 5.0F;
    system.emission().rateOverTime = c.rate;
    system.emission().bursts = c.bursts;
    system.Play();
    Run(system, c.seconds);
    EXPECT_EQ(system.particleCount(), c.expected);
  }
}

TEST_F(ParticleSystemTest, APlayThatDoesNotLoopEndsAfterItsDurationAndParticlesLiveOn)
{
  ParticleSystem& system = Make();
  system.main().duration = 0.5F;
  system.main().looping = false;
  system.main().startLifetime = MinMaxCurve::Of(1.0F);
  system.emission().bursts = {{0.0F, 4}};
  system.Play();
  Run(system, 0.6F);
  EXPECT_FALSE(system.isPlaying());
  EXPECT_EQ(system.particleCount(), 4);
  EXPECT_TRUE(system.IsAlive()) << "alive while particles remain";
  Run(system, 0.5F);
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
  EXPECT_TRUE(system.isStopped());
}

TEST_F(ParticleSystemTest, ALoopingPlayRepeatsItsBursts)
{
  ParticleSystem& system = Make();
  system.main().duration = 0.5F;
  system.emission().bursts = {{0.0F, 3}};
  system.Play();
  Run(system, 1.1F);  // loops starting at 0, 0.5 and 1.0
  EXPECT_TRUE(system.isPlaying());
  EXPECT_EQ(system.particleCount(), 9);
}

TEST_F(ParticleSystemTest, StartDelayHoldsTheFirstEmission)
{
  ParticleSystem& system = Make();
  system.main().startDelay = MinMaxCurve::Of(0.3F);
  system.emission().bursts = {{0.0F, 2}};
  system.Play();
  Run(system, 0.2F);
  EXPECT_EQ(system.particleCount(), 0);
  Run(system, 0.2F);
  EXPECT_EQ(system.particleCount(), 2);
  EXPECT_NEAR(system.time(), 0.4F, 1e-4F);
}

TEST_F(ParticleSystemTest, StartValuesBetweenTwoConstantsStayInTheirRange)
{
  ParticleSystem& system = Make();
  system.main().startSize = MinMaxCurve::Between(0.2F, 0.4F);
  system.main().startLifetime = MinMaxCurve::Between(1.0F, 2.0F);
  system.main().startSpeed = MinMaxCurve::Between(3.0F, 4.0F);
  system.main().startColor = {1, 0.5F, 0, 1};
  system.Emit(50);
  float smallest = 1.0F;
  float largest = 0.0F;
  for (const auto& particle : system.particles())
  {
    smallest = std::min(smallest, particle.size);
    largest = std::max(largest, particle.size);
    EXPECT_GE(particle.lifetime, 1.0F);
    EXPECT_LE(particle.lifetime, 2.0F);
    EXPECT_GE(glm::length(particle.velocity), 3.0F - 1e-4F);
    EXPECT_LE(glm::length(particle.velocity), 4.0F + 1e-4F);
    EXPECT_EQ(particle.color, Vector4(1, 0.5F, 0, 1));
  }
  EXPECT_GE(smallest, 0.2F);
  EXPECT_LE(largest, 0.4F);
  EXPECT_GT(largest - smallest, 0.05F) << "the sizes are drawn, not all the same";
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownAndTheCapHolds)
{
  ParticleSystem& system = Make();
  system.main().gravityModifier = 1.0F;
  system.main().startSpeed = MinMaxCurve::Of(0.0F);
  system.main().maxParticles = 5;
  system.Emit(20);
  EXPECT_EQ(system.particleCount(), 5);
  Run(system, 1.0F);
  EXPECT_NEAR(system.particles().front().velocity.y, -9.81F, 0.01F);
  EXPECT_LT(system.particles().front().position.y, -4.0F);
}

TEST_F(ParticleSystemTest, ASystemThatOnlyEmitsWhenAskedHasRoomForItsCapFromTheStart)
{
  GameObject* object = GameObject::Create("Sparks");
  object->SetActive(false);
  auto* system = object->AddComponent<ParticleSystem>();
  system->main().playOnAwake = false;
  system->main().maxParticles = 48;
  system->emission().rateOverTime = 0.0F;
  object->SetActive(true);
  const ParticleSystem::Particle* storage = system->particles().data();
  for (int count : {3, 20, 48, 60})
  {
    SCOPED_TRACE(count);
    system->Clear(false);
    system->Emit(count);
    EXPECT_EQ(system->particleCount(), std::min(count, 48));
    EXPECT_EQ(system->particles().data(), storage);  // never moved to a bigger block mid-play
  }
}

TEST_F(ParticleSystemTest, StopEndsEmissionClearRemovesParticles)
{
  ParticleSystem& system = Make();
  system.emission().rateOverTime = 50.0F;
  system.Play();
  Run(system, 0.2F);
  const int before = system.particleCount();
  EXPECT_GT(before, 0);
  system.Stop();
  Run(system, 0.2F);
  EXPECT_EQ(system.particleCount(), before);
  system.Clear();
  EXPECT_EQ(system.particleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, PlayOnAwakeSimulatesInUpdateAndDrawsCameraFacingQuads)
{
  auto& render = engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
  Camera& camera = RenderTest::AddCamera();
  camera.transform().SetEulerAngles({0.0F, 90.0F, 0.0F});  // looking along +X
  ParticleSystem& system = Make(true);
  system.transform().SetPosition({5, 0, 0});
  system.emission().rateOverTime = 100.0F;
  engine.StepFrames(10, 0.02F);
  const int count = system.particleCount();
  ASSERT_GT(count, 0);
  const CameraPass& pass = render.lastFrame().passes.at(0);
  ASSERT_EQ(pass.items.size(), 1U);
  EXPECT_EQ(pass.items[0].vertexCount, static_cast<uint32_t>(count * 6));
  // Every quad faces the camera: its corners share their x (the camera looks along x).
  const auto& v = render.lastFrame().dynamicVertices;
  const uint32_t first = pass.items[0].firstVertex;
  EXPECT_NEAR(v[first].position.x, v[first + 1].position.x, 1e-4F);
  EXPECT_NEAR(v[first].position.x, v[first + 2].position.x, 1e-4F);
}
}  // namespace
