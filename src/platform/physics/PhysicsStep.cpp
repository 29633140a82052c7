// PhysicsWorld: the fixed step and the contact and trigger callbacks it delivers.

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletParts.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/GameObject.h"

namespace Platform
{
namespace
{
// A manifold point counts as touching within this gap, or when the solver pushed on it
// (a fast body is stopped by a contact that was still open when the step began).
constexpr float TOUCH_DISTANCE = 0.01F;
}  // namespace

void PhysicsWorld::OnFixedStep(float _step)
{
  if (m_stepping || m_delivering)
  {
    Console::Error("PhysicsWorld: a physics step was asked for from inside a physics callback; ignored");
    return;
  }
  if (!(_step > 0.0F))
  {
    return;
  }
  m_stepping = true;
  m_lastStep = _step;
  Sync();
  for (RigidBody* body : m_bodies)
  {
    if (body->m_inWorld)
    {
      ApplyPushes(*body, _step);
    }
  }
  // Exactly one Bullet step of the engine's fixed length; the engine keeps the accumulator.
  m_bullet->world->stepSimulation(_step, 1, _step);
  ++m_stepCount;
  WriteBackPoses();
  GatherContacts();
  m_stepping = false;
  // Still guarded: the events are a view into the tracker that another step would rewrite.
  m_delivering = true;
  Deliver(m_contacts.FinishStep());
  m_delivering = false;
}

void PhysicsWorld::GatherContacts()
{
  btCollisionDispatcher& dispatcher = m_bullet->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i)
  {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const int count = manifold->getNumContacts();
    for (int j = 0; j < count; ++j)
    {
      const btManifoldPoint& point = manifold->getContactPoint(j);
      if (point.getDistance() > TOUCH_DISTANCE && point.getAppliedImpulse() <= 0.0F)
      {
        continue;
      }
      Collider* a = ColliderOf(manifold->getBody0(), point.m_index0);
      Collider* b = ColliderOf(manifold->getBody1(), point.m_index1);
      if (a == nullptr || b == nullptr || a == b)
      {
        continue;
      }
      ContactTracker::Point record;
      record.onA = FromBullet(point.getPositionWorldOnA());
      record.onB = FromBullet(point.getPositionWorldOnB());
      record.normalOnB = FromBullet(point.m_normalWorldOnB);
      record.distance = point.getDistance();
      record.impulse = point.getAppliedImpulse();
      m_contacts.AddPoint(*a, *b, a->m_isTrigger || b->m_isTrigger, record);
    }
  }
}

void PhysicsWorld::Deliver(std::span<const ContactTracker::Event> _events)
{
  // A callback may end a contact (switching a collider off), whose exit is delivered at
  // once, inside the callback: each depth of delivery has its own scratch record.
  if (m_deliveries.size() <= m_deliveryDepth)
  {
    m_deliveries.push_back(std::make_unique<DeliveryScratch>());
  }
  DeliveryScratch& scratch = *m_deliveries[m_deliveryDepth];
  ++m_deliveryDepth;
  for (const ContactTracker::Event& event : _events)
  {
    // A callback earlier in the list may have ended this pair (by disabling a collider);
    // its exit was delivered then.
    const bool ended = event.phase != ContactTracker::ePhase::Exit && !m_contacts.IsTouching(event.key);
    if (ended)
    {
      continue;
    }
    DeliverToSide(event, true, scratch);
    if (event.phase != ContactTracker::ePhase::Exit && !m_contacts.IsTouching(event.key))
    {
      continue;
    }
    DeliverToSide(event, false, scratch);
  }
  --m_deliveryDepth;
}

void PhysicsWorld::DeliverToSide(const ContactTracker::Event& _event, bool _sideA, DeliveryScratch& _scratch)
{
  Collider& self = _sideA ? *_event.a : *_event.b;
  Collider& other = _sideA ? *_event.b : *_event.a;
  const auto velocityBeforeStep = [](const Collider& _collider)
  {
    const RigidBody* body = _collider.m_body;
    return body != nullptr && body->m_inWorld ? body->m_velocityBeforeStep : Vector3(0.0F);
  };
  // The record afresh, its list's storage kept.
  std::vector<ContactPoint> contacts = std::move(_scratch.collision.contacts);
  contacts.clear();
  Collision& collision = _scratch.collision;
  collision = Collision{};
  collision.contacts = std::move(contacts);
  if (!_event.trigger)
  {
    collision.collider = &other;
    collision.rigidbody = other.m_body;
    collision.gameObject = &other.gameObject();
    collision.thisCollider = &self;
    collision.relativeVelocity = velocityBeforeStep(other) - velocityBeforeStep(self);
    for (const ContactTracker::Point& point : _event.points)
    {
      ContactPoint contact;
      contact.point = _sideA ? point.onB : point.onA;
      contact.normal = _sideA ? point.normalOnB : -point.normalOnB;
      contact.separation = point.distance;
      contact.impulse = point.impulse;
      collision.impulse += contact.normal * point.impulse;
      collision.contacts.push_back(contact);
    }
  }
  // The collider's object hears it, and the body's object when that is another one.
  std::vector<Component*>& receivers = _scratch.receivers;
  receivers.clear();
  for (const auto& component : self.gameObject().GetAllComponents())
  {
    receivers.push_back(component.get());
  }
  if (self.m_body != nullptr && &self.m_body->gameObject() != &self.gameObject())
  {
    for (const auto& component : self.m_body->gameObject().GetAllComponents())
    {
      receivers.push_back(component.get());
    }
  }
  for (Component* receiver : receivers)
  {
    if (!receiver->IsBehaviour() || !receiver->IsActiveAndEnabled())
    {
      continue;
    }
    switch (_event.phase)
    {
      case ContactTracker::ePhase::Enter:
        _event.trigger ? receiver->OnTriggerEnter(other) : receiver->OnCollisionEnter(collision);
        break;
      case ContactTracker::ePhase::Stay:
        _event.trigger ? receiver->OnTriggerStay(other) : receiver->OnCollisionStay(collision);
        break;
      case ContactTracker::ePhase::Exit:
        _event.trigger ? receiver->OnTriggerExit(other) : receiver->OnCollisionExit(collision);
        break;
    }
  }
}
}  // namespace Platform
