#pragma once
// PoolInstances: the live pool of one template. Idle instances wait, first in first
// out, under an inactive container object named after the pool, so they are inactive in
// the scene without their own active flag being touched. Handing one out moves it under
// the requester's parent; taking it back moves it under the container again.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>

#include "core/ePoolCategory.h"
#include "platform/runtime/Runtime.h"

namespace Morvel
{
class PoolableComponent;

class PoolInstances
{
 public:
  // _template builds the copies; _sourcePoolableComponent is the template's poolable
  // component as built once for reading (name, pool name, type).
  PoolInstances(ePoolCategory _poolCategory, const Platform::Prefab& _template,
                PoolableComponent& _sourcePoolableComponent, Platform::Transform* _parent,
                int32_t _maxInstancesAllowed);
  PoolInstances(const PoolInstances&) = delete;
  PoolInstances& operator=(const PoolInstances&) = delete;

  PoolableComponent* CreateNewInstance();
  bool HasAvailableInstances() const { return !InstancesQueue.empty(); }
  PoolableComponent* ClaimNextAvailableInstance(const Platform::Vector3& _position,
                                                const Platform::Quaternion& _rotation, Platform::Transform* _parent);
  // False when refused (wrong pool, or already idle here).
  bool ReleaseInstance(PoolableComponent& _instance);
  bool HasInstance(const PoolableComponent& _instance) const;

  Platform::Ref<Platform::GameObject> PoolGameObjectContainer;
  ePoolCategory PoolCategory;
  const Platform::Prefab* Template;
  Platform::Ref<PoolableComponent> SourcePoolableComponent;
  int32_t NumInstancesCreated = 0;
  int32_t MaxInstancesAllowed;
  std::deque<Platform::Ref<PoolableComponent>> InstancesQueue;
  std::string PoolName;

 private:
  std::string m_templateName;
  // The queue's members by address, for a quick test; kept in step with InstancesQueue.
  std::deque<const PoolableComponent*> m_queueKeys;
  std::unordered_set<const PoolableComponent*> m_queued;
};
}  // namespace Morvel
