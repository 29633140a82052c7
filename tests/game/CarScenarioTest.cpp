// The car in a running race of level 1: hits and invincibility, kill colliders, the
// coins a hit pays, the start delay, skid marks, and the computer driver at a wall.

#include <gtest/gtest.h>

#include "data/DSGameProgress.h"
#include "game/content/RaceSimulation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "race/RaceLayers.h"
#include "race/RaceProgress.h"
#include "race/SingletonGameManager.h"
#include "race/cars/CarModel.h"
#include "race/cars/CarSphereRigidBody.h"
#include "race/cars/ImpactDeformable.h"
#include "race/cars/PlayerCarSphere.h"
#include "race/drivers/CarInput3D.h"
#include "race/drivers/CarInput3D_AI.h"
#include "support/RaceFixture.h"

namespace
{
using namespace Morvel;
using Status = PlayerCar::eStatus;

// A driver with fixed inputs.
class FixedDriver final : public CarInput3D
{
 public:
  float steer = 0.0F;
  // Held down from the start, so a test that uses this driver only has to change the steering.
  bool pressed = true;
  void SetMemory(bool /*_memory*/) override {}
  bool IsPressed() override { return pressed; }
  float GetMovementHorizontal() override { return steer; }
  float GetMovementVertical() override { return 0.0F; }
};

// Boots a level with its goal switched off and lets a test strike a car at a moment of its
// choosing. Races here run on until the test ends them, and a car gets onto the cannon only when
// the test calls PlayerReachedGoal itself.
class CarInRace : public TestSupport::RaceFixture
{
 protected:
  CarInRace()
  {
    RaceSimulation::Options options{1, 2};
    // Done as soon as the level is built, before a car could drive into the goal and change the
    // race under a test.
    options.OnLevelBuilt = [] { Platform::Engine::Current().FindGameObject("Goal")->SetActive(false); };
    Boot(options);
  }
  // Something tagged _tag touches the car's sphere.
  static void Touch(PlayerCarSphere& _car, const std::string& _tag)
  {
    // No physics step is involved: a hand-made collision goes straight to the listeners of the
    // sphere's signal, so the car's reaction can be checked as soon as Touch returns. The
    // collision is a local, valid only during Invoke. Its single contact lies one unit ahead of
    // the car, with the normal pointing back at it.
    Platform::GameObject* other = Platform::GameObject::Create("Thing");
    other->SetTag(_tag);
    Platform::Collision collision;
    collision.gameObject = other;
    collision.contacts.push_back({_car.GetPosition() + Platform::Vector3(0, 0, 1), {0, 0, -1}, 0.0F, 1.0F});
    _car.GetCarSphereRigidBody()->OnSignalCollisionEnter.Invoke(&collision);
    Platform::Object::Destroy(other);
  }
  PlayerCarSphere& Enemy(size_t _index) const
  {
    // The cast result is dereferenced unchecked, so each enemy asked for must have a
    // PlayerCarSphere.
    return *dynamic_cast<PlayerCarSphere*>(race->Enemies().at(_index)->GetPlayerCar());
  }
  PlayerCarSphere& PlayerCarOf() const { return *dynamic_cast<PlayerCarSphere*>(race->GetPlayer()->GetPlayerCar()); }
};

TEST_F(CarInRace, CannonBallsKnockOutOnlyCarsThatAreNotInvincible)
{
  UntilPlaying();
  PlayerCarSphere& car = Enemy(0);
  ASSERT_EQ(car.GetStatus(), Status::Invincible);
  Touch(car, "CannonBall");
  EXPECT_EQ(car.GetStatus(), Status::Invincible);
  Seconds(2.1F);
  ASSERT_EQ(car.GetStatus(), Status::Playing);
  // Taken after the car has driven for 2.1 s, so a smaller z later on shows that it was put back.
  const float startZ = car.GetPosition().z;
  Touch(car, "CannonBall");
  EXPECT_EQ(car.GetStatus(), Status::Hit);
  EXPECT_FLOAT_EQ(car.HitTimer(), 2.0F);
  // 1.9 s and then 0.2 s straddle the 2 s hit timer: still out at 1.9, back at 2.1.
  Seconds(1.9F);
  EXPECT_EQ(car.GetStatus(), Status::Hit);
  Seconds(0.2F);
  // Back on its start line, invincible again.
  EXPECT_EQ(car.GetStatus(), Status::Invincible);
  EXPECT_LT(car.GetPosition().z, startZ);
  EXPECT_NEAR(car.GetPosition().z, car.transform().parent()->position().z, 0.5F);
}

TEST_F(CarInRace, KillCollidersKnockOutForHalfTheTime)
{
  UntilPlaying();
  PlayerCarSphere& car = Enemy(1);
  // Struck without first waiting out the start invincibility, as the cannon ball test has to.
  Touch(car, "Destroy");
  EXPECT_EQ(car.GetStatus(), Status::Hit);
  EXPECT_FLOAT_EQ(car.HitTimer(), 1.0F);
  Seconds(1.05F);
  EXPECT_EQ(car.GetStatus(), Status::Invincible);
}

TEST_F(CarInRace, HitsPayCoinsOnlyWhileThePlayerSitsOnTheCannon)
{
  UntilPlaying();
  DSGameProgress* progress = RaceProgress::Progress();
  ASSERT_NE(progress, nullptr);
  const int coins = progress->Coins();
  // Enemy 0 takes the cannon, which is why the targets below start at index 1.
  race->PlayerReachedGoal(race->Enemies()[0].get());
  Seconds(2.1F);  // everyone past the start invincibility
  Touch(Enemy(1), "CannonBall");
  EXPECT_EQ(progress->Coins(), coins);  // a computer car on the cannon pays nothing

  race->PlayerReachedGoal(race->GetPlayer());
  ASSERT_TRUE(race->IsUserOnCannon());
  Seconds(2.1F);
  PlayerCarSphere* target = nullptr;
  // Enemy 1 was knocked out a moment ago and may still be invincible, so the first car that is
  // really in play is looked up.
  for (size_t i = 1; i < race->Enemies().size() && target == nullptr; ++i)
  {
    target = Enemy(i).GetStatus() == Status::Playing ? &Enemy(i) : nullptr;
  }
  ASSERT_NE(target, nullptr);
  Touch(*target, "CannonBall");
  EXPECT_EQ(progress->Coins(), coins + 15);  // 5, tripled
  Touch(*target, "CannonBall");              // a knocked-out car counts as invincible: no second payment
  EXPECT_EQ(progress->Coins(), coins + 15);
}

TEST_F(CarInRace, ComputerCarsWaitTheirStartDelay)
{
  // The delay settings must be in place during the countdown, because the delay has been drawn by
  // the time UntilPlaying returns.
  while (race->GameState() != eGameState::ThreeTwoOne)
  {
    simulation->Frame();
  }
  PlayerCarSphere& car = Enemy(0);
  car.m_maxStartDelay = 2.0F;
  car.m_startDelayProb = 1.0F;
  UntilPlaying();
  const float delay = car.StartDelay();
  EXPECT_GE(delay, 0.0F);
  EXPECT_LE(delay, 2.0F);
  const float z = car.GetPosition().z;
  // Stops 0.1 s short of the start. With a delay of 1.5 s the car is checked at 1.4 s and again at
  // 1.9 s. The max keeps a delay under 0.1 s from giving a negative wait.
  Seconds(std::max(0.0F, delay - 0.1F));
  EXPECT_FLOAT_EQ(car.CurrentSpeed(), 0.0F);
  EXPECT_NEAR(car.GetPosition().z, z, 0.2F);
  Seconds(0.5F);
  EXPECT_FLOAT_EQ(car.StartDelay(), 0.0F);
  EXPECT_GT(car.CurrentSpeed(), 0.0F);
}

TEST_F(CarInRace, SkidMarksOnlyAtFullLockOnTheGround)
{
  PlayerCarSphere& car = PlayerCarOf();
  auto* driver = car.gameObject().AddComponent<FixedDriver>();
  car.SetCarInput3D(driver);
  UntilPlaying();
  Seconds(0.5F);
  ASSERT_TRUE(car.IsOnGround());
  CarModel* model = car.GetCarModel();
  // Three steering values cover the three cases: 0.6 drifts without trails, 1.0 drifts with them,
  // and 0.2 ends both.
  driver->steer = 0.6F;  // a drift, not at full lock
  Seconds(0.3F);
  EXPECT_TRUE(car.IsDrifting());
  EXPECT_FALSE(model->TrailsEmitting());
  driver->steer = 1.0F;
  Seconds(0.1F);
  EXPECT_TRUE(car.IsMaxDrift());
  EXPECT_TRUE(model->TrailsEmitting());
  driver->steer = 0.2F;
  Seconds(0.1F);
  EXPECT_FALSE(car.IsDrifting());
  EXPECT_FALSE(model->TrailsEmitting());
}

TEST_F(CarInRace, TheComputerDriverTurnsAwayFromAWall)
{
  UntilPlaying();
  PlayerCarSphere& car = Enemy(0);
  auto* ai = car.gameObject().GetComponent<CarInput3D_AI>();
  ASSERT_NE(ai, nullptr);
  const Platform::Vector3 eye = car.m_carModelParent->position();
  // A wall straight ahead, turned so that its face looks back along -X: on the car's right.
  for (const float side : {1.0F, -1.0F})
  {
    SCOPED_TRACE(side);
    Platform::GameObject* wall = Platform::GameObject::Create("TestWall");
    wall->SetLayer(RaceLayers::BOUNDARIES);
    wall->transform().SetPosition(eye + Platform::Vector3(0.0F, 0.0F, 3.0F));
    // At +45 degrees the face that looked along -Z points to about (-0.71, 0, -0.71), so the way
    // out is left, -1. At -45 degrees it is mirrored and the answer is +1.
    wall->transform().SetEulerAngles({0.0F, side * 45.0F, 0.0F});
    wall->AddComponent<Platform::BoxCollider>()->SetSize({20.0F, 6.0F, 0.5F});
    // A frame of zero length lets the engine take in the new wall while the car stays where eye
    // was measured.
    engine->StepFrame(0.0F);
    ai->Update();
    ASSERT_TRUE(ai->IsCollidingWithBoundaries());
    // Turned +45 about Y, the face towards the car points to -X (the wall is on the right).
    const float away = side > 0.0F ? -1.0F : 1.0F;
    // Asked repeatedly, since the driver must keep to one side and not waver between calls.
    for (int i = 0; i < 3; ++i)
    {
      EXPECT_FLOAT_EQ(ai->GetMovementHorizontal(), away);
    }
    // Removed before the next pass, or the second wall would be judged with the first still
    // standing.
    Platform::Object::Destroy(wall);
    engine->StepFrame(0.0F);
  }
}
}  // namespace

namespace
{
TEST(ImpactDent, PushesNearVerticesAndFadesOut)
{
  const std::vector<Platform::Vector3> original{{0, 0, 0}, {0.5F, 0, 0}, {2, 0, 0}};
  std::vector<Platform::Vector3> vertices = original;
  // Radius 1, depth 0.2, limit 1. The result is the number of vertices moved: two of the three.
  EXPECT_EQ(ImpactDeformable::Dent(vertices, original, {0, 0, 0}, {0, -1, 0}, 1.0F, 0.2F, 1.0F), 2);
  EXPECT_NEAR(vertices[0].y, -0.2F, 1e-6F);   // full depth at the contact
  EXPECT_NEAR(vertices[1].y, -0.05F, 1e-6F);  // (1 - 0.5)^2 of it halfway out
  EXPECT_EQ(vertices[2], original[2]);        // outside the radius
  for (int i = 0; i < 10; ++i)
  {
    // Ten more dents of 0.2 would add 2.0 without the limit, which is measured from the original
    // vertices and not from the last dent.
    ImpactDeformable::Dent(vertices, original, {0, 0, 0}, {0, -1, 0}, 1.0F, 0.2F, 0.3F);
  }
  EXPECT_NEAR(vertices[0].y, -0.3F, 1e-5F);  // repeated hits never push past the limit
}

TEST_F(CarInRace, CannonBallsDentTheBodyOnlyWithImpactEffectsOn)
{
  UntilPlaying();
  Seconds(2.1F);
  for (const bool effects : {true, false})
  {
    SCOPED_TRACE(effects);
    // A fresh car for each pass, as the first one is left knocked out and dented.
    PlayerCarSphere& car = Enemy(effects ? 0 : 1);
    ASSERT_EQ(car.GetStatus(), Status::Playing);
    car.m_impactDeformable->SetEnabled(effects);
    auto* body = car.GetCarModel()->BodyMeshFilterIdentifier->GetComponent<Platform::MeshRenderer>();
    // A copy, not a reference, so the dent cannot change what it is compared with.
    const std::vector<Platform::Vector3> before = body->mesh()->vertices();
    Touch(car, "CannonBall");
    EXPECT_EQ(body->mesh()->vertices() != before, effects);
    EXPECT_EQ(car.m_impactDeformable->DentCount(), effects ? 1 : 0);
  }
}
}  // namespace
