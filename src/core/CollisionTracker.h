#pragma once
// CollisionTracker: a per-physics-step record of the 2D contacts of one body, keyed by
// the other object. The owner forwards the contact callbacks, calls EndFrame after the
// step's callbacks and PrepareNextFrame before the next step.

#include <map>

#include "core/Collision2D.h"
#include "core/CollisionInfo.h"

namespace Morvel
{
class CollisionTracker
{
 public:
  void OnCollisionEnter(const Collision2D& _collision);
  void OnCollisionStay(const Collision2D& _collision);
  void OnCollisionExit(const Collision2D& _collision);
  void EndFrame();
  void PrepareNextFrame();

  // Keyed by the other object's instance number, so iteration order is creation order.
  const std::map<int, CollisionInfo>& ActiveCollisions() const { return m_activeCollisions; }
  int NumActiveCollisions() const { return static_cast<int>(m_activeCollisions.size()); }
  const CollisionInfo* Find(const Platform::GameObject& _other) const;

 private:
  CollisionInfo* FindTracked(const Collision2D& _collision);
  void Refresh(const Collision2D& _collision);
  static std::string NameOf(const Collision2D& _collision);

  std::map<int, CollisionInfo> m_activeCollisions;
  bool m_endFrameCalled = false;
};
}  // namespace Morvel
