#pragma once
// GlobalPool: the scene-wide pool of reusable objects (coins, splats, cannon balls and
// their trajectory markers). Pools are keyed by their PoolableComponent's PoolName and
// grouped by category; a caller asks for a category and names a sub-category (a pool of
// that category by configuration order) or lets the pool pick one at random.
//
// The pool owns its idle instances and lends them out; handed-out instances are tracked
// by weak reference, so an instance destroyed by someone else is simply forgotten.
// Requests never throw: unknown pools, exhausted maxima and type mismatches are reported
// and answer none.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Pool.h"
#include "core/PoolInstances.h"
#include "core/PoolableComponent.h"
#include "core/Singleton.h"

namespace Morvel
{
class GlobalPool : public Singleton<GlobalPool>
{
 public:
  explicit GlobalPool(std::vector<Pool> _pools = {}) : m_pools(std::move(_pools)) {}

  template <class T>
  T* TryGetInstance(ePoolCategory _poolCategory, const Platform::Vector3& _position,
                    const Platform::Quaternion& _rotation, Platform::Transform* _parent, int _subCategoryNumber);
  template <class T>
  T* TryGetInstance(const std::string& _poolName, const Platform::Vector3& _position,
                    const Platform::Quaternion& _rotation, Platform::Transform* _parent);
  // A pool for the template is made on the spot if none has its PoolName.
  template <class T>
  T* TryGetInstance(const Platform::Prefab& _source, const Platform::Vector3& _position,
                    const Platform::Quaternion& _rotation, Platform::Transform* _parent);

  void ReleaseInstance(PoolableComponent* _instance, bool _destroyIfNotInPool);
  bool HasInstance(const PoolableComponent* _instance) const;
  // The template's poolable component as T (none if it is not a T), and the template.
  template <class T>
  T* GetOriginalPrefab(const std::string& _poolName) const;
  const Platform::Prefab* GetOriginalTemplate(const std::string& _poolName) const;
  int GetNumberSubCategoriesOf(ePoolCategory _poolCategory) const;
  std::string GetSubCategoryName(ePoolCategory _poolCategory, int _index) const;
  void RegisterExternalInstance(PoolableComponent* _instance);

  void OnActivated() { m_active = true; }
  void OnDeactivated();
  void OnPause() {}
  void OnResume() {}
  void OnStatusReady() {}
  void OnStatusTutorial() {}
  void OnStatusPlay(int /*_respawnNum*/) {}
  void OnStatusKilled() {}
  void OnStatusRespawn() {}

  bool IsPoolActive() const { return m_active; }
  int NumActiveInstances() const;
  const PoolInstances* FindPool(const std::string& _poolName) const;

 protected:
  void OnAwake() override;
  void OnStart() override { m_active = true; }

 private:
  void RegisterConfiguredPool(const Pool& _pool);
  // The template built once, inactive, to read its PoolableComponent; none if it has none.
  PoolableComponent* SourceOf(const Platform::Prefab& _template);
  PoolInstances* FindPoolMutable(const std::string& _poolName);
  PoolableComponent* ClaimByName(const std::string& _poolName, const Platform::Vector3& _position,
                                 const Platform::Quaternion& _rotation, Platform::Transform* _parent);
  PoolableComponent* ClaimByTemplate(const Platform::Prefab& _source, const Platform::Vector3& _position,
                                     const Platform::Quaternion& _rotation, Platform::Transform* _parent,
                                     std::string& _poolName);
  PoolableComponent* FreshCopy(const Platform::Prefab& _source, const Platform::Vector3& _position,
                               const Platform::Quaternion& _rotation, Platform::Transform* _parent);
  // A claimed instance that the caller cannot use goes straight back to its pool.
  void ReturnUnusable(PoolableComponent& _instance);
  const std::string* PoolNameAt(ePoolCategory _poolCategory, int _subCategoryNumber);
  void AddActive(PoolableComponent& _instance);
  void RemoveActive(PoolableComponent& _instance);
  void AssertActive() const;

  std::vector<Pool> m_pools;
  std::unordered_map<std::string, std::unique_ptr<PoolInstances>> m_poolDictionaryAvailable;
  std::map<ePoolCategory, std::vector<std::string>> m_poolCategoriesAvailable;
  // Keyed by instance number: a deterministic order for releasing everything.
  // The instances handed out, sorted by instance id: a sorted list keeps its storage as
  // instances come and go every frame (a map would make a node for each).
  std::vector<std::pair<int, Platform::Ref<PoolableComponent>>> m_activeInstances;
  std::unordered_map<const Platform::Prefab*, Platform::Ref<PoolableComponent>> m_sources;
  Platform::Ref<Platform::GameObject> m_sourcesContainer;
  bool m_active = false;
};

template <class T>
T* GlobalPool::TryGetInstance(ePoolCategory _poolCategory, const Platform::Vector3& _position,
                              const Platform::Quaternion& _rotation, Platform::Transform* _parent,
                              int _subCategoryNumber)
{
  AssertActive();
  const std::string* poolName = PoolNameAt(_poolCategory, _subCategoryNumber);
  if (poolName == nullptr)
  {
    return nullptr;
  }
  return TryGetInstance<T>(*poolName, _position, _rotation, _parent);
}

template <class T>
T* GlobalPool::TryGetInstance(const std::string& _poolName, const Platform::Vector3& _position,
                              const Platform::Quaternion& _rotation, Platform::Transform* _parent)
{
  AssertActive();
  PoolableComponent* claimed = ClaimByName(_poolName, _position, _rotation, _parent);
  if (claimed == nullptr)
  {
    return nullptr;
  }
  T* typed = dynamic_cast<T*>(claimed);
  if (typed == nullptr)
  {
    DebugUtils::LogError("The ClaimedInstance (from [" + _poolName + "] is null when casted to " +
                         TypeNames::SimpleNameOf<T>());
    ReturnUnusable(*claimed);
    return nullptr;
  }
  AddActive(*typed);
  return typed;
}

template <class T>
T* GlobalPool::TryGetInstance(const Platform::Prefab& _source, const Platform::Vector3& _position,
                              const Platform::Quaternion& _rotation, Platform::Transform* _parent)
{
  AssertActive();
  std::string poolName;
  PoolableComponent* claimed = ClaimByTemplate(_source, _position, _rotation, _parent, poolName);
  if (claimed == nullptr)
  {
    return nullptr;
  }
  T* typed = dynamic_cast<T*>(claimed);
  if (typed == nullptr)
  {
    DebugUtils::LogError("The ClaimedInstance (from [" + _source.name() + "] is null when casted to " +
                         TypeNames::SimpleNameOf<T>());
    ReturnUnusable(*claimed);
    typed = dynamic_cast<T*>(FreshCopy(_source, _position, _rotation, _parent));
    if (typed == nullptr)
    {
      return nullptr;
    }
  }
  AddActive(*typed);
  return typed;
}

template <class T>
T* GlobalPool::GetOriginalPrefab(const std::string& _poolName) const
{
  const PoolInstances* pool = FindPool(_poolName);
  if (pool == nullptr)
  {
    DebugUtils::LogError("Pool " + _poolName + " is not recognised!");
    return nullptr;
  }
  return dynamic_cast<T*>(pool->SourcePoolableComponent.Get());
}
}  // namespace Morvel
