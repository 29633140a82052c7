/*
 * Gives each test its own engine and steps it by hand, so time passes in whole frames of 0.02 s.
 * Tests build a scene with StaticBox and Ball, add a ContactLog to the objects that should listen,
 * call Steps, then read what was logged. The log holds plain text such as "Enter:Ground", so a
 * whole event sequence can be compared with one vector of strings.
 */
#pragma once
// A headless engine with a physics world, helpers to put bodies and colliders in it, and
// a component that logs the physics callbacks its object hears.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"

namespace PhysicsTest
{
using namespace Platform;

// Seconds per frame. Tests work out expected speeds and falls from it: 50 steps are 1 s.
constexpr float STEP = 0.02F;

class ContactLog : public Component
{
 public:
  void OnCollisionEnter(const Collision& _c) override { Add("Enter", _c); }
  void OnCollisionStay(const Collision& _c) override { Add("Stay", _c); }
  void OnCollisionExit(const Collision& _c) override { Add("Exit", _c); }
  void OnTriggerEnter(Collider& _other) override { lines.push_back("TriggerEnter:" + _other.GetName()); }
  void OnTriggerStay(Collider& _other) override { lines.push_back("TriggerStay:" + _other.GetName()); }
  void OnTriggerExit(Collider& _other) override { lines.push_back("TriggerExit:" + _other.GetName()); }

  // Compares whole lines, so "Enter:Ball" does not count "TriggerEnter:Ball".
  int Count(const std::string& _line) const
  {
    int count = 0;
    for (const std::string& line : lines)
    {
      count += line == _line ? 1 : 0;
    }
    return count;
  }

  std::vector<std::string> lines;
  std::vector<Collision> enters;  // copies, read after the callbacks

 private:
  void Add(const std::string& _what, const Collision& _c)
  {
    lines.push_back(_what + ":" + _c.gameObject->GetName());
    if (_what == "Enter")
    {
      enters.push_back(_c);
    }
  }
};

class PhysicsFixture : public testing::Test
{
 protected:
  PhysicsFixture() : world(PhysicsWorld::Of(engine)) {}

  // _size is the full edge length: a height of 1 centred at y -0.5 puts the top at y 0. The box is
  // static until a test adds a RigidBody.
  GameObject* StaticBox(const std::string& _name, const Vector3& _position, const Vector3& _size, int _layer = 0)
  {
    GameObject* object = GameObject::Create(_name);
    object->SetLayer(_layer);
    object->transform().SetPosition(_position);
    object->AddComponent<BoxCollider>()->SetSize(_size);
    return object;
  }

  RigidBody* Ball(const std::string& _name, const Vector3& _position, float _radius = 0.5F, int _layer = 0)
  {
    GameObject* object = GameObject::Create(_name);
    object->SetLayer(_layer);
    object->transform().SetPosition(_position);
    object->AddComponent<SphereCollider>()->SetRadius(_radius);
    return object->AddComponent<RigidBody>();
  }

  void Steps(int _count) { engine.StepFrames(_count, STEP); }

  // Declared before world, because members are built in this order and world's initialiser needs a
  // finished engine.
  Engine engine;
  PhysicsWorld& world;
};
}  // namespace PhysicsTest
