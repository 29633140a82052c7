// The releaser volume under real physics: what falls into it is pooled back or removed.

#include <gtest/gtest.h>

#include "core/GlobalPoolReleaser.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"

using namespace Platform;

namespace
{
// Drops a rock onto a volume in a running physics world and checks whether it still exists
// afterwards. The cases vary two switches: whether the volume is a trigger or solid, and whether
// objects that can't be pooled are destroyed. The rock carries no poolable component, so only the
// second switch can remove it.
struct Case
{
  const char* name;
  bool trigger;
  bool destroyIfNotPoolable;
  bool removed;
};

GameObject* FallingRock()
{
  GameObject* rock = GameObject::Create("Rock");
  rock->transform().SetPosition({0.0F, 3.0F, 0.0F});
  rock->AddComponent<SphereCollider>()->SetRadius(0.4F);
  rock->AddComponent<RigidBody>();
  return rock;
}
}  // namespace

TEST(PoolReleaserPhysicsTest, WhatEntersTheVolumeIsRemovedOnlyWhenAsked)
{
  const Case cases[] = {
      {"trigger removes a falling rock", true, true, true},
      {"trigger keeps it when not asked", true, false, false},
      {"solid floor removes what lands", false, true, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A new engine for each case keeps the previous drain and rock out of the next one.
    Engine engine;
    PhysicsWorld::Of(engine);
    GameObject* drain = GameObject::Create("Drain");
    auto* box = drain->AddComponent<BoxCollider>();
    box->SetSize({10.0F, 1.0F, 10.0F});
    box->SetTrigger(c.trigger);
    drain->AddComponent<Morvel::GlobalPoolReleaser>()->SetDestroyIfNotPoolable(c.destroyIfNotPoolable);
    // The reference turns empty once the object is destroyed, which a raw pointer could not show.
    const Ref<GameObject> rock(FallingRock());
    // Two seconds of simulated time, enough to fall from height 3.
    engine.StepFrames(100, 0.02F);
    EXPECT_EQ(!rock, c.removed);
  }
}
