/*
 * Turns a step's contact callbacks into one entry per other object: a count of open contacts and
 * two unit vectors. Enter creates the entry and raises the count, enter and stay both pass through
 * Refresh to blend directions in, and exit only lowers the count. Entries that reach zero stay
 * readable until EndFrame drops them, and PrepareNextFrame then clears the directions of the
 * survivors. Failed checks log an error and never throw.
 */
#include "core/CollisionTracker.h"

#include <glm/geometric.hpp>

#include "core/DebugUtils.h"

namespace Morvel
{
namespace
{
// Lengths up to 1e-5 give the zero vector, which avoids dividing by zero when contacts cancel out.
Platform::Vector2 Normalised(const Platform::Vector2& _v)
{
  const float length = glm::length(_v);
  return length > 1e-5F ? _v / length : Platform::Vector2(0.0F);
}
}  // namespace

void CollisionInfo::ResetCollisionData()
{
  AverageImpulseVec = Platform::Vector2(0.0F);
  AverageImpulseDir = Platform::Vector2(0.0F);
}

void CollisionInfo::AddCollisionData(const Platform::Vector2& _vec, const Platform::Vector2& _dir)
{
  // The stored value is a unit vector or zero, so a new direction weighs as much as all earlier
  // ones together: (1, 0) then (0, 1) gives about (0.71, 0.71), and another (0, 1) gives about
  // (0.38, 0.92).
  AverageImpulseVec = Normalised(AverageImpulseVec + _vec);
  AverageImpulseDir = Normalised(AverageImpulseDir + _dir);
}

void CollisionInfo::OneCollisionExited()
{
  // Keeps the count from going negative, since EndFrame removes an entry only at exactly zero.
  if (!DebugUtils::Assert(NumCumulativeCollisions > 0,
                          "Received Collision Exit when there are no registered collisions!"))
  {
    return;
  }
  --NumCumulativeCollisions;
}

std::string CollisionTracker::NameOf(const Collision2D& _collision)
{
  return _collision.gameObject != nullptr ? _collision.gameObject->GetName() : std::string("<none>");
}

CollisionInfo* CollisionTracker::FindTracked(const Collision2D& _collision)
{
  if (_collision.gameObject == nullptr)
  {
    return nullptr;
  }
  const auto found = m_activeCollisions.find(_collision.gameObject->GetInstanceID());
  return found == m_activeCollisions.end() ? nullptr : &found->second;
}

const CollisionInfo* CollisionTracker::Find(const Platform::GameObject& _other) const
{
  const auto found = m_activeCollisions.find(_other.GetInstanceID());
  return found == m_activeCollisions.end() ? nullptr : &found->second;
}

void CollisionTracker::OnCollisionEnter(const Collision2D& _collision)
{
  if (!DebugUtils::VerifyNotNull(_collision.gameObject, "CollisionTracker"))
  {
    return;
  }
  const int key = _collision.gameObject->GetInstanceID();
  auto found = m_activeCollisions.find(key);
  if (found == m_activeCollisions.end())
  {
    // The rigid body is taken from the first contact only; later enters of the same object just
    // raise the count.
    found = m_activeCollisions.emplace(key, CollisionInfo(_collision.rigidBody)).first;
  }
  found->second.OneCollisionEntered();
  // Must follow the emplace, because Refresh looks the entry up again and logs an error if it is
  // absent.
  Refresh(_collision);
}

void CollisionTracker::OnCollisionStay(const Collision2D& _collision)
{
  if (FindTracked(_collision) == nullptr)
  {
    DebugUtils::LogError("Collision with object " + NameOf(_collision) + " not found");
    return;
  }
  Refresh(_collision);
}

void CollisionTracker::OnCollisionExit(const Collision2D& _collision)
{
  CollisionInfo* info = FindTracked(_collision);
  if (info == nullptr)
  {
    DebugUtils::LogError("Collision with object " + NameOf(_collision) + " not found");
    return;
  }
  info->OneCollisionExited();
}

void CollisionTracker::Refresh(const Collision2D& _collision)
{
  DebugUtils::Assert(!_collision.contacts.empty(), "no contact point?!?!");
  Platform::Vector2 normals(0.0F);
  Platform::Vector2 directions(0.0F);
  for (const ContactPoint2D& contact : _collision.contacts)
  {
    normals += contact.normal;
    // Points from the other object's position to the contact: position (2, 0) and contact (2, 3)
    // give (0, 1).
    directions += Normalised(contact.point - _collision.otherPosition);
  }
  CollisionInfo* info = FindTracked(_collision);
  if (info == nullptr)
  {
    DebugUtils::LogError("Collision with object " + NameOf(_collision) + " not found");
    return;
  }
  // With no contacts both sums are zero, so the stored directions keep their value.
  info->AddCollisionData(Normalised(normals), Normalised(directions));
}

void CollisionTracker::EndFrame()
{
  DebugUtils::Assert(!m_endFrameCalled, "End Frame already called for collision tracker!");
  // Set even when the check above fails; PrepareNextFrame expects it and clears it, so the two
  // calls must alternate, starting with EndFrame.
  m_endFrameCalled = true;
  std::erase_if(m_activeCollisions, [](const auto& _entry) { return _entry.second.NumCumulativeCollisions == 0; });
}

void CollisionTracker::PrepareNextFrame()
{
  DebugUtils::Assert(m_endFrameCalled, "End Frame NOT called for collision tracker!");
  m_endFrameCalled = false;
  for (auto& [key, info] : m_activeCollisions)
  {
    info.ResetCollisionData();
  }
}
}  // namespace Morvel
