// Collision and trigger callbacks: order, counts, payload and endings.

#include "PhysicsFixture.h"

using namespace PhysicsTest;

namespace
{
// The log without its repeated lines: the shape of the event sequence.
std::vector<std::string> Collapsed(const std::vector<std::string>& _lines)
{
  std::vector<std::string> out;
  for (const std::string& line : _lines)
  {
    // Only neighbours are merged, so a second Enter after an Exit still shows up. The empty check
    // must come first, as back() needs an element.
    if (out.empty() || out.back() != line)
    {
      out.push_back(line);
    }
  }
  return out;
}
}  // namespace

TEST_F(PhysicsFixture, SphereLandsRollsAndLeavesWithOneEnterAndOneExit)
{
  GameObject* ground = StaticBox("Ground", {0, -0.5F, 0}, {6, 1, 6});
  auto* groundLog = ground->AddComponent<ContactLog>();
  RigidBody* ball = Ball("Ball", {0, 2, 0});
  auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
  // The ball drops 1.5 m in about 0.55 s, or 28 steps, which leaves some 30 steps of contact for
  // the Stay count.
  Steps(60);  // lands and settles
  ASSERT_EQ(ballLog->Count("Enter:Ground"), 1);
  EXPECT_GT(ballLog->Count("Stay:Ground"), 10);
  // The edge is at x = 3, about half a second away at this speed; the rest of the 60 steps is time
  // to fall below y -1.
  ball->SetVelocity({6, 0, 0});  // rolls off the far edge
  Steps(60);
  EXPECT_LT(ball->position().y, -1.0F);
  const std::vector<std::string> expectedBall{"Enter:Ground", "Stay:Ground", "Exit:Ground"};
  EXPECT_EQ(Collapsed(ballLog->lines), expectedBall);
  const std::vector<std::string> expectedGround{"Enter:Ball", "Stay:Ball", "Exit:Ball"};
  EXPECT_EQ(Collapsed(groundLog->lines), expectedGround);
}

TEST_F(PhysicsFixture, LandingReportsImpulseNormalAndRelativeVelocity)
{
  StaticBox("Ground", {0, -0.5F, 0}, {6, 1, 6});
  RigidBody* ball = Ball("Ball", {0, 3, 0});
  ball->SetMass(2.0F);
  auto* log = ball->gameObject().AddComponent<ContactLog>();
  Steps(60);
  // Both ASSERTs guard a front() call: on an empty list the test must stop here and not read past
  // it.
  ASSERT_EQ(log->enters.size(), 1U);
  const Collision& hit = log->enters.front();
  ASSERT_GT(hit.contactCount(), 0);
  EXPECT_EQ(hit.rigidbody, nullptr);  // the ground is static
  EXPECT_EQ(hit.thisCollider, ball->GetComponent<Collider>());
  EXPECT_NEAR(hit.contacts.front().normal.y, 1.0F, 1e-3F);  // from the ground towards the ball
  EXPECT_NEAR(hit.contacts.front().point.y, 0.0F, 0.05F);
  // Falling about 2.5 m: roughly 7 m/s, stopped by the contact: impulse about m * v upwards.
  EXPECT_GT(hit.relativeVelocity.y, 5.0F);
  // The fall gives about 7 m/s, so 2 kg need an impulse near 14; the bound is half of that, about
  // 7. relativeVelocity is positive while the ball moves down, so it is the other side's velocity
  // minus this one's.
  EXPECT_GT(hit.impulse.y, 0.5F * 2.0F * hit.relativeVelocity.y);
}

TEST_F(PhysicsFixture, TriggerReportsEnterAndExitButNoCollision)
{
  GameObject* zone = StaticBox("Zone", {0, 0, 0}, {4, 1, 4});
  zone->GetComponent<Collider>()->SetTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  RigidBody* ball = Ball("Ball", {0, 3, 0}, 0.25F);
  auto* ballLog = ball->gameObject().AddComponent<ContactLog>();
  // The zone spans y -0.5 to 0.5, and the ball overlaps it from a centre height of 0.75 down to
  // -0.75. At 7 to 8 m/s that takes about ten steps, enough for Stay events between enter and
  // exit.
  Steps(100);  // falls straight through
  EXPECT_LT(ball->position().y, -3.0F);
  EXPECT_EQ(ballLog->Count("TriggerEnter:Zone"), 1);
  EXPECT_EQ(ballLog->Count("TriggerExit:Zone"), 1);
  EXPECT_GT(ballLog->Count("TriggerStay:Zone"), 0);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:Ball"), 1);
  EXPECT_EQ(zoneLog->Count("TriggerExit:Ball"), 1);
  EXPECT_TRUE(ballLog->enters.empty());
}

TEST_F(PhysicsFixture, KinematicBodyEntersStaticTrigger)
{
  GameObject* zone = StaticBox("Goal", {0, 0, 5}, {2, 2, 2});
  zone->GetComponent<Collider>()->SetTrigger(true);
  GameObject* pole = StaticBox("Pole", {0, 0, 0}, {1, 1, 1});
  auto* body = pole->AddComponent<RigidBody>();
  body->SetKinematic(true);
  auto* log = pole->AddComponent<ContactLog>();
  // The pole is 1 m deep and the goal spans z 4 to 6, so they overlap while the pole's centre is
  // between 3.5 and 6.5. Fifty moves of 0.2 m end at z 10, well past the far side, so both an
  // enter and an exit are due.
  for (int i = 0; i < 50; ++i)
  {
    body->MovePosition(body->position() + Vector3(0, 0, 0.2F));
    Steps(1);
  }
  EXPECT_NEAR(pole->transform().position().z, 10.0F, 1e-3F);  // the Transform follows the moves
  EXPECT_EQ(log->Count("TriggerEnter:Goal"), 1);
  EXPECT_EQ(log->Count("TriggerExit:Goal"), 1);
}

TEST_F(PhysicsFixture, DisablingAnObjectEndsItsContactsAtOnce)
{
  GameObject* ground = StaticBox("Ground", {0, -0.5F, 0}, {6, 1, 6});
  auto* groundLog = ground->AddComponent<ContactLog>();
  GameObject* zone = StaticBox("Zone", {0, 0.5F, 0}, {2, 1, 2});
  zone->GetComponent<Collider>()->SetTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  RigidBody* ball = Ball("Ball", {0, 1, 0});
  // The ball starts inside the zone and has 0.5 m to fall to the ground, about 0.32 s, so after
  // 0.6 s both contacts exist.
  Steps(30);
  ASSERT_EQ(groundLog->Count("Enter:Ball"), 1);
  ASSERT_EQ(zoneLog->Count("TriggerEnter:Ball"), 1);
  // No step runs between this call and the next two checks: both exits must be delivered before
  // SetActive returns.
  ball->gameObject().SetActive(false);
  EXPECT_EQ(groundLog->lines.back(), "Exit:Ball");
  EXPECT_EQ(zoneLog->lines.back(), "TriggerExit:Ball");
  Steps(5);  // nothing more about the ball
  EXPECT_EQ(groundLog->lines.back(), "Exit:Ball");
  EXPECT_EQ(groundLog->Count("Exit:Ball"), 1);
  ball->gameObject().SetActive(true);  // back where it was: a new contact
  Steps(5);
  EXPECT_EQ(groundLog->Count("Enter:Ball"), 2);
}

// A callback that ends another contact (switching its object off) hears that exit at once,
// in the middle of its own callback; the record it was handed must still say what it said.
TEST_F(PhysicsFixture, AnExitDeliveredInsideACallbackLeavesThatCallbacksRecordAlone)
{
  // Once armed with a victim, switches it off from inside the enter callback for "Late", and
  // compares the record it was handed before and after.
  class SwitchOffOnEnter : public Component
  {
   public:
    void OnCollisionEnter(const Collision& _c) override
    {
      // Victim is null until the test arms it, so the landing of "Early" passes through here
      // without effect.
      if (_c.gameObject->GetName() != "Late" || victim == nullptr)
      {
        return;
      }
      // Copies taken before the nested exit arrives. If both callbacks shared one record, the exit
      // for "Early" would overwrite the values compared below.
      const int before = _c.contactCount();
      const Vector3 impulse = _c.impulse;
      victim->SetActive(false);  // its exit reaches this object now
      // Cleared so that a later enter cannot run the check again and replace its result.
      victim = nullptr;
      // A count above 0 is required, or two empty records would agree and prove nothing. The flag
      // stays false if "Late" never lands.
      countsMatched =
          before > 0 && _c.contactCount() == before && _c.impulse == impulse && _c.gameObject->GetName() == "Late";
    }
    void OnCollisionExit(const Collision& _c) override { exits.push_back(_c.gameObject->GetName()); }
    GameObject* victim = nullptr;
    bool countsMatched = false;
    std::vector<std::string> exits;
  };
  GameObject* ground = StaticBox("Ground", {0, -0.5F, 0}, {10, 1, 10});
  auto* watcher = ground->AddComponent<SwitchOffOnEnter>();
  RigidBody* early = Ball("Early", {-2, 0.6F, 0});
  Steps(20);  // resting on the ground
  // Armed only after "Early" is in contact, since switching off an object that touches nothing
  // would give no exit to hear.
  watcher->victim = &early->gameObject();
  Ball("Late", {2, 1.5F, 0});
  // "Late" falls 1 m in about 0.45 s, or 23 steps, so 40 steps cover its landing.
  Steps(40);
  EXPECT_TRUE(watcher->countsMatched);
  EXPECT_EQ(watcher->exits, std::vector<std::string>{"Early"});
}

TEST_F(PhysicsFixture, DestroyedBodyEndsItsContacts)
{
  GameObject* ground = StaticBox("Ground", {0, -0.5F, 0}, {6, 1, 6});
  auto* groundLog = ground->AddComponent<ContactLog>();
  RigidBody* ball = Ball("Ball", {0, 1, 0});
  Steps(30);
  Object::Destroy(&ball->gameObject());
  // Unlike the test that disables an object, this one lets frames pass before it looks for the
  // exit. The pair count then shows that the world keeps no record of the destroyed ball.
  Steps(3);
  EXPECT_EQ(groundLog->Count("Exit:Ball"), 1);
  EXPECT_EQ(world.TouchingPairCount(), 0U);
}

TEST_F(PhysicsFixture, CallbacksReachTheBodyObjectOfAChildCollider)
{
  StaticBox("Ground", {0, -0.5F, 0}, {6, 1, 6});
  GameObject* car = GameObject::Create("Car");
  car->transform().SetPosition({0, 2, 0});
  auto* carLog = car->AddComponent<ContactLog>();
  // The car has no collider of its own; the wheel below it supplies the body's shape. Contacts of
  // that shape are expected in the logs of both objects.
  car->AddComponent<RigidBody>();
  GameObject* wheel = GameObject::Create("Wheel", &car->transform());
  wheel->transform().SetLocalPosition({0, -0.5F, 0});
  wheel->AddComponent<SphereCollider>();
  auto* wheelLog = wheel->AddComponent<ContactLog>();
  Steps(60);
  EXPECT_EQ(carLog->Count("Enter:Ground"), 1);
  EXPECT_EQ(wheelLog->Count("Enter:Ground"), 1);
  // The wheel's radius of 0.5 plus its offset of 0.5 below the car puts the car's origin at y 1.
  EXPECT_NEAR(car->transform().position().y, 1.0F, 0.05F);  // the wheel rests on the ground
}

TEST_F(PhysicsFixture, LayerMatrixLetsIgnoredLayersPassThrough)
{
  StaticBox("Ground", {0, -0.5F, 0}, {6, 1, 6}, 2);
  RigidBody* ghost = Ball("Ghost", {-1, 1, 0}, 0.5F, 1);
  RigidBody* solid = Ball("Solid", {1, 1, 0}, 0.5F, 3);
  // Set as (1, 2) and read back as (2, 1), because the rule must hold whichever layer is named
  // first.
  world.IgnoreLayerCollision(1, 2);
  EXPECT_TRUE(world.GetIgnoreLayerCollision(2, 1));
  Steps(50);
  // The ghost falls freely for 1 s, about 4.9 m from y 1. The solid ball on layer 3 is the
  // control: it shows that the ground still stops layers outside the ignored pair.
  EXPECT_LT(ghost->position().y, -2.0F);
  EXPECT_NEAR(solid->position().y, 0.5F, 0.05F);
}
