// The car's body rig on level 1's road: the drive push moves the sphere down the road,
// the body tilts with the slope, steering slides it sideways, and a knocked-out body
// rolls onto its roof.

#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "race/RaceLayers.h"
#include "race/cars/CarBodyRig.h"
#include "race/level/LevelBuilder.h"
#include "race/level/LevelDefinitionReader.h"

namespace
{
using Platform::Vector3;

class CarRigOnLevelOne : public ::testing::Test
{
 protected:
  CarRigOnLevelOne()
  {
    definition = *Morvel::LevelDefinitionReader::Load("level01");
    built = Morvel::LevelBuilder::Build(definition);
    start = built.SpawnPoints.front()->transform().position();
    Platform::GameObject* car = Platform::GameObject::Create("Car");
    car->transform().SetPosition(start);
    Platform::GameObject* sphere = Platform::GameObject::Create("Sphere", &car->transform());
    sphere->SetLayer(Morvel::RaceLayers::CARS);
    sphere->transform().SetLocalPosition({0, 1, 0});
    rig.Sphere = sphere->AddComponent<Platform::SphereCollider>();
    rig.Sphere->SetRadius(1.0F);
    rig.Body = sphere->AddComponent<Platform::RigidBody>();
    rig.Body->SetMass(300.0F);
    rig.Body->SetDrag(2.0F);
    Platform::GameObject* anchor = Platform::GameObject::Create("ModelPosition", &car->transform());
    Platform::GameObject* up = Platform::GameObject::Create("OrientationUp", &anchor->transform());
    Platform::GameObject* turn = Platform::GameObject::Create("OrientationTurn", &up->transform());
    Platform::GameObject* parent = Platform::GameObject::Create("ModelParent", &turn->transform());
    rig.ModelPosition = &anchor->transform();
    rig.OrientationUp = &up->transform();
    rig.OrientationTurn = &turn->transform();
    rig.ModelParent = &parent->transform();
  }

  // Steps physics with the rig pushing; ground contact read by a short ray, as the
  // car's contact handlers would report it.
  void Drive(int _steps, float _steer, float _speed = 88.0F)
  {
    for (int i = 0; i < _steps; ++i)
    {
      Morvel::CarStepInput input;
      Platform::RaycastHit hit;
      input.OnGround = Platform::Physics::Raycast(rig.SphereCentre(), {0, -1, 0}, hit, 1.2F,
                                                  Morvel::RaceLayers::Mask(Morvel::RaceLayers::ROAD));
      if (input.OnGround)
      {
        rig.SetGroundNormal(hit.normal);
      }
      input.InputSteer = _steer;
      input.CurrentSpeed = _speed;
      input.CurrentRotate = _steer * 20.0F;
      input.MaxAngle = 30.0F;
      rig.StepPhysics(input, 0.02F);
      engine.StepFrame(0.02F);
    }
  }

  Platform::Engine engine;
  Morvel::LevelDefinition definition;
  Morvel::BuiltLevel built;
  Vector3 start{0.0F};
  Morvel::CarBodyRig rig;
};

TEST_F(CarRigOnLevelOne, DrivesDownTheRoadAndTiltsWithTheSlope)
{
  ASSERT_TRUE(rig.IsComplete());
  Drive(150, 0.0F);  // 3 s
  const Vector3 at = rig.SphereCentre();
  EXPECT_GT(at.z - start.z, 60.0F);
  EXPECT_NEAR(at.x, 0.0F, 1.0F);
  // The anchor sits on the ground under the sphere, where the sphere was when the step began.
  const Vector3 lag = rig.Body->velocity() * 0.02F;
  EXPECT_NEAR(rig.ModelPosition->position().y, at.y - lag.y - 1.0F, 0.02F);
  EXPECT_NEAR(rig.ModelPosition->position().z, at.z - lag.z, 0.05F);
  // Going downhill, the body's nose points down the slope.
  EXPECT_LT(rig.OrientationUp->forward().y, -0.01F);
  EXPECT_GT(rig.OrientationUp->up().y, 0.95F);
}

TEST_F(CarRigOnLevelOne, SteeringSlidesSidewaysAndDriftsTheBody)
{
  Drive(40, 0.0F);
  const float x0 = rig.SphereCentre().x;
  Drive(50, 1.0F);
  EXPECT_GT(rig.SphereCentre().x - x0, 3.0F);
  EXPECT_TRUE(rig.Drift().IsMaxDrift());
  // The body yaws towards the drift angle; the drive direction does not.
  EXPECT_GT(rig.OrientationTurn->localEulerAngles().y, 20.0F);
  EXPECT_NEAR(rig.OrientationUp->forward().x, 0.0F, 0.05F);
}

TEST_F(CarRigOnLevelOne, AirPushDecaysWithoutItsVerticalPart)
{
  Drive(30, 0.0F);
  const Vector3 ground = rig.LastAddedAccelerationForce();
  Morvel::CarStepInput air;
  air.OnGround = false;
  air.FlightDecelerationFactor = 1.0F;
  rig.StepPhysics(air, 0.02F);
  EXPECT_FLOAT_EQ(rig.LastAddedAccelerationForce().y, 0.0F);
  EXPECT_NEAR(rig.LastAddedAccelerationForce().z, ground.z / 2.0F, 1e-3F);
}

TEST_F(CarRigOnLevelOne, KnockedOutBodyRollsOntoItsRoof)
{
  Drive(10, 0.0F);
  rig.StepKnockedOut(1.0F);
  EXPECT_GT(rig.OrientationUp->up().y, 0.9F);  // t = 1: nothing yet
  for (float t = 0.9F; t >= 0.0F; t -= 0.1F)
  {
    rig.StepKnockedOut(t);
  }
  rig.StepKnockedOut(0.0F);
  EXPECT_LT(rig.OrientationUp->up().y, -0.9F);
  EXPECT_NEAR(rig.ModelPosition->position().y, rig.SphereCentre().y + 1.0F, 1e-3F);
}
}  // namespace
