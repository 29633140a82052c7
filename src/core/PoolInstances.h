#pragma once
// PoolInstances: the live pool of one template. Idle instances wait, first in first
// out, under an inactive container object named after the pool, so they are inactive in
// the scene without their own active flag being touched. Handing one out moves it under
// the requester's parent; taking it back moves it under the container again.

#include <cstdint>
#include <string>

#include "core/RingQueue.h"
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
  bool HasAvailableInstances() const { return !InstancesQueue.IsEmpty(); }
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
  RingQueue<Platform::Ref<PoolableComponent>> InstancesQueue;
  std::string PoolName;

 private:
  std::string m_templateName;
  // The queue's members by address (kept when one is destroyed while idle), in step with
  // InstancesQueue. A pool holds a few dozen at most, so a scan answers HasInstance.
  RingQueue<const PoolableComponent*> m_queueKeys;
};
}  // namespace Morvel
