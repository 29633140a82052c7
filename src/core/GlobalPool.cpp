/*
 * Keeps pools of reusable instances by name and tracks which instances are handed out. OnAwake
 * turns the configured pools into a name lookup plus an ordered name list per category; a category
 * request picks a name from that list and then follows the same path as a request by name. The
 * TryGetInstance templates claim an instance, cast it, and only then put it on the active list,
 * from which ReleaseInstance removes it once its pool has taken it back. SourceOf supplies the
 * PoolName that a template is registered under. Deactivation releases what is still alive on the
 * active list.
 */
#include "core/GlobalPool.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/MathHelpers.h"

namespace Morvel
{
void GlobalPool::OnAwake()
{
  // Clearing the lookup also destroys the PoolInstances it owns, so a second call rebuilds
  // everything from m_pools.
  m_poolDictionaryAvailable.clear();
  m_poolCategoriesAvailable.clear();
  for (const Pool& pool : m_pools)
  {
    RegisterConfiguredPool(pool);
  }
}

void GlobalPool::RegisterConfiguredPool(const Pool& _pool)
{
  // A size below 1 is reported but does not stop registration: the pool is added and the loop at
  // the end creates nothing. A missing template or component does stop it.
  DebugUtils::Assert(_pool.PoolSize > 0, "Ensure to have a pool of at least 1 element!");
  if (!DebugUtils::Assert(_pool.Template != nullptr, "Ensure to set a pool component!"))
  {
    return;
  }
  PoolableComponent* source = SourceOf(*_pool.Template);
  if (!DebugUtils::Assert(source != nullptr, "Ensure to set a pool component!"))
  {
    return;
  }
  const std::string name = source->PoolName;
  // The first pool to use a PoolName keeps it. A later one is reported and dropped before it
  // reaches either lookup.
  if (const PoolInstances* registered = FindPool(name))
  {
    DebugUtils::Assert(false, "The pool " + name + " for " + source->gameObject().GetName() +
                                  " is already registered with " + registered->Template->name() + "!");
    return;
  }
  auto instances = std::make_unique<PoolInstances>(_pool.PoolCategory, *_pool.Template, *source, &transform(),
                                                   _pool.MaxInstancesAllowed);
  // Taken before the move: the unique_ptr changes hands but the PoolInstances stays at its
  // address, so the reference remains valid while the map owns it.
  PoolInstances& pool = *instances;
  m_poolDictionaryAvailable.emplace(name, std::move(instances));
  // The category's first pool creates its list here. Names are appended in configuration order,
  // and that position is the sub-category number: with pools A, B and C in one category, number 1
  // is B.
  std::vector<std::string>& names = m_poolCategoriesAvailable[_pool.PoolCategory];
  if (std::find(names.begin(), names.end(), name) != names.end())
  {
    DebugUtils::LogError("pool category out of sync (" + name + " already in " + ToString(_pool.PoolCategory) + ")");
  }
  else
  {
    names.push_back(name);
  }
  // Fills the pool up front. A failed creation is reported and the loop goes on, so the pool stays
  // registered with whatever could be made.
  for (int32_t i = 0; i < _pool.PoolSize; ++i)
  {
    if (pool.CreateNewInstance() == nullptr)
    {
      DebugUtils::Assert(false, fmt::format("pool configuration incorrect for [{0}]. Num Instances: {1}. Max: {2}",
                                            name, _pool.PoolSize, _pool.MaxInstancesAllowed));
    }
  }
}

PoolableComponent* GlobalPool::SourceOf(const Platform::Prefab& _template)
{
  // The cache is keyed by the template's address and holds weak references, so a copy that has
  // been destroyed fails the second test and is built again.
  if (auto found = m_sources.find(&_template); found != m_sources.end() && found->second)
  {
    return found->second.Get();
  }
  if (!m_sourcesContainer)
  {
    // Inactive, so the template copies kept for reading never wake or run.
    Platform::GameObject* container = Platform::GameObject::Create("Pool templates", &transform());
    // Must happen before a copy is placed underneath, or that copy could wake while it is being
    // instantiated.
    container->SetActive(false);
    m_sourcesContainer = container;
  }
  Platform::GameObject* copy = _template.Instantiate(&m_sourcesContainer->transform());
  auto* source = copy != nullptr ? copy->GetComponent<PoolableComponent>() : nullptr;
  if (source == nullptr)
  {
    DebugUtils::LogError("The template " + _template.name() + " has no PoolableComponent on its root");
    Platform::Object::Destroy(copy);
    return nullptr;
  }
  copy->SetName(_template.name());
  m_sources[&_template] = source;
  return source;
}

const PoolInstances* GlobalPool::FindPool(const std::string& _poolName) const
{
  const auto found = m_poolDictionaryAvailable.find(_poolName);
  return found == m_poolDictionaryAvailable.end() ? nullptr : found->second.get();
}

PoolInstances* GlobalPool::FindPoolMutable(const std::string& _poolName)
{
  const auto found = m_poolDictionaryAvailable.find(_poolName);
  return found == m_poolDictionaryAvailable.end() ? nullptr : found->second.get();
}

void GlobalPool::AssertActive() const
{
  // Reports only: the requests that call this carry on whatever the outcome.
  DebugUtils::Assert(m_active, "New Pool Instance requested but the game is not active yet!");
}

const std::string* GlobalPool::PoolNameAt(ePoolCategory _poolCategory, int _subCategoryNumber)
{
  const auto found = m_poolCategoriesAvailable.find(_poolCategory);
  // An empty list is turned away here too, so the random draw below has at least one name to
  // choose from.
  if (found == m_poolCategoriesAvailable.end() || found->second.empty())
  {
    DebugUtils::LogError(std::string("Pool ") + ToString(_poolCategory) + " is not recognised!");
    return nullptr;
  }
  const int count = static_cast<int>(found->second.size());
  // A negative number asks for a random pool. With 3 names, -1 draws 0, 1 or 2, while an explicit
  // 3 is refused below as "requested 3/3".
  const int index = _subCategoryNumber < 0 ? MathHelpers::GetRandomInt(count) : _subCategoryNumber;
  if (index >= count)
  {
    DebugUtils::LogError(fmt::format("Not enough sub-categories (requested {0}/{1})", index, count));
    return nullptr;
  }
  // Points into the category's own list, so it is valid only until that list is changed or
  // cleared.
  return &found->second[static_cast<size_t>(index)];
}

// Finds the pool, grows it by one instance if none is idle, then hands out the next. An unknown
// name or a failed growth answers null. The instance is not on the active list yet; TryGetInstance
// adds it after the cast succeeds.
PoolableComponent* GlobalPool::ClaimByName(const std::string& _poolName, const Platform::Vector3& _position,
                                           const Platform::Quaternion& _rotation, Platform::Transform* _parent)
{
  PoolInstances* pool = FindPoolMutable(_poolName);
  if (pool == nullptr)
  {
    DebugUtils::LogError("Pool " + _poolName + " is not recognised!");
    return nullptr;
  }
  if (!pool->HasAvailableInstances())
  {
    DebugUtils::LogWarning("Pool " + _poolName + " doesn't have any available instance!");
    if (pool->CreateNewInstance() == nullptr)
    {
      return nullptr;
    }
  }
  return pool->ClaimNextAvailableInstance(_position, _rotation, _parent);
}

// Unlike ClaimByName, an unknown name leads to a new pool instead of a failure. The lookup uses
// the PoolName read from the template's component, not the template itself, so two templates
// sharing a PoolName draw from whichever pool was registered first.
PoolableComponent* GlobalPool::ClaimByTemplate(const Platform::Prefab& _source, const Platform::Vector3& _position,
                                               const Platform::Quaternion& _rotation, Platform::Transform* _parent,
                                               std::string& _poolName)
{
  PoolableComponent* source = SourceOf(_source);
  if (source == nullptr)
  {
    return nullptr;
  }
  _poolName = source->PoolName;
  PoolInstances* pool = FindPoolMutable(_poolName);
  if (pool == nullptr)
  {
    DebugUtils::LogWarning("Pool " + _poolName + " is not recognised (Object: " + _source.name() + ")!");
    DebugUtils::Log("Creating new Pool from " + _source.name() + " with name " + _poolName);
    Platform::Transform* parent = transform().parent();
    // The name is not added to m_poolCategoriesAvailable, so this pool is reached by name or
    // template and not through a category. It is given this object's parent, where configured
    // pools get this object's own transform.
    auto instances = std::make_unique<PoolInstances>(ePoolCategory::Default, _source, *source, parent, 0);
    pool = instances.get();
    m_poolDictionaryAvailable.emplace(_poolName, std::move(instances));
    // On failure the empty pool stays registered; the next request finds it and tries again in the
    // check below.
    if (pool->CreateNewInstance() == nullptr)
    {
      return nullptr;
    }
  }
  if (!pool->HasAvailableInstances())
  {
    DebugUtils::LogWarning("Pool " + _poolName + " doesn't have any available instance (Object: " + _source.name() +
                           ")!");
    if (pool->CreateNewInstance() == nullptr)
    {
      return nullptr;
    }
  }
  return pool->ClaimNextAvailableInstance(_position, _rotation, _parent);
}

// Used by TryGetInstance when the claimed instance is not of the requested type. No pool hands
// this copy out, so OnStartedFromPool is called here directly.
PoolableComponent* GlobalPool::FreshCopy(const Platform::Prefab& _source, const Platform::Vector3& _position,
                                         const Platform::Quaternion& _rotation, Platform::Transform* _parent)
{
  Platform::GameObject* copy = _source.Instantiate(_position, _rotation, _parent);
  auto* instance = copy != nullptr ? copy->GetComponent<PoolableComponent>() : nullptr;
  if (instance == nullptr)
  {
    DebugUtils::Assert(false, "The source instance to clone is null!");
    Platform::Object::Destroy(copy);
    return nullptr;
  }
  copy->SetName(_source.name());
  DebugUtils::Log("New Instance [" + copy->GetName() + "] Created from source [" + _source.name() + "]");
  instance->OnStartedFromPool();
  return instance;
}

// Goes to the pool directly instead of through GlobalPool::ReleaseInstance, because the instance
// was never added to the active list and RemoveActive would report it.
void GlobalPool::ReturnUnusable(PoolableComponent& _instance)
{
  if (PoolInstances* pool = FindPoolMutable(_instance.PoolName))
  {
    _instance.m_isRequestedRelease = true;
    pool->ReleaseInstance(_instance);
  }
}

void GlobalPool::ReleaseInstance(PoolableComponent* _instance, bool _destroyIfNotInPool)
{
  if (!DebugUtils::VerifyNotNull(_instance, this))
  {
    return;
  }
  if (PoolInstances* pool = FindPoolMutable(_instance->PoolName))
  {
    // The active list changes only if the pool accepts the instance; a refused release leaves the
    // entry in place.
    if (pool->ReleaseInstance(*_instance))
    {
      RemoveActive(*_instance);
    }
    return;
  }
  DebugUtils::LogWarning(fmt::format("Pool {0} that identifies for the instance {1} ({2}) is not recognised!",
                                     _instance->PoolName, _instance->GetName(), _instance->GetInstanceID()));
  // With no pool to take the instance back, its release hook is called here. Destroying comes last
  // because the steps before it still use the instance.
  _instance->OnRelesasedToPool();
  RemoveActive(*_instance);
  if (_destroyIfNotInPool)
  {
    Platform::Object::Destroy(&_instance->gameObject());
  }
}

bool GlobalPool::HasInstance(const PoolableComponent* _instance) const
{
  if (_instance == nullptr)
  {
    return false;
  }
  if (const PoolInstances* pool = FindPool(_instance->PoolName))
  {
    return pool->HasInstance(*_instance);
  }
  DebugUtils::LogWarning(fmt::format("Pool {0} that identifies for the instance {1} ({2}) is not recognised!",
                                     _instance->PoolName, _instance->GetName(), _instance->GetInstanceID()));
  return false;
}

const Platform::Prefab* GlobalPool::GetOriginalTemplate(const std::string& _poolName) const
{
  const PoolInstances* pool = FindPool(_poolName);
  if (pool == nullptr)
  {
    DebugUtils::LogError("Pool " + _poolName + " is not recognised!");
    return nullptr;
  }
  return pool->Template;
}

int GlobalPool::GetNumberSubCategoriesOf(ePoolCategory _poolCategory) const
{
  const auto found = m_poolCategoriesAvailable.find(_poolCategory);
  return found == m_poolCategoriesAvailable.end() ? 0 : static_cast<int>(found->second.size());
}

// A negative index is an error here, not a request for a random pool as in PoolNameAt. Failure
// answers an empty string.
std::string GlobalPool::GetSubCategoryName(ePoolCategory _poolCategory, int _index) const
{
  const auto found = m_poolCategoriesAvailable.find(_poolCategory);
  if (found == m_poolCategoriesAvailable.end() || _index < 0 || _index >= static_cast<int>(found->second.size()))
  {
    DebugUtils::LogError(fmt::format("No sub-category {0} in {1}", _index, ToString(_poolCategory)));
    return {};
  }
  return found->second[static_cast<size_t>(_index)];
}

// Puts an instance that was not claimed here on the same active list, so it is counted and
// released on deactivation like the others.
void GlobalPool::RegisterExternalInstance(PoolableComponent* _instance)
{
  if (DebugUtils::VerifyNotNull(_instance, this))
  {
    AddActive(*_instance);
  }
}

void GlobalPool::AddActive(PoolableComponent& _instance)
{
  const int id = _instance.GetInstanceID();
  auto found = std::lower_bound(m_activeInstances.begin(), m_activeInstances.end(), id,
                                [](const auto& _entry, int _id) { return _entry.first < _id; });
  if (found != m_activeInstances.end() && found->first == id)
  {
    // A live entry means a double registration and is left alone. A dead one is a leftover from a
    // destroyed instance with the same id, and its slot is reused.
    if (found->second)
    {
      DebugUtils::Assert(false, "Instance [" + _instance.GetName() + "] already registered as active!");
      return;
    }
    found->second = Platform::Ref<PoolableComponent>(&_instance);
    return;
  }
  // Inserting at the lower bound keeps the list sorted, which both binary searches rely on: adding
  // 7 to ids 4 and 9 gives 4, 7, 9.
  m_activeInstances.emplace(found, id, Platform::Ref<PoolableComponent>(&_instance));
}

void GlobalPool::RemoveActive(PoolableComponent& _instance)
{
  const int id = _instance.GetInstanceID();
  auto found = std::lower_bound(m_activeInstances.begin(), m_activeInstances.end(), id,
                                [](const auto& _entry, int _id) { return _entry.first < _id; });
  if (found == m_activeInstances.end() || found->first != id || !found->second)
  {
    DebugUtils::Assert(false, "Instance [" + _instance.GetName() + "] not registered as active!");
    return;
  }
  m_activeInstances.erase(found);
}

// Entries whose instance was destroyed elsewhere can remain with an empty reference, so the list's
// size could overstate the count.
int GlobalPool::NumActiveInstances() const
{
  int count = 0;
  for (const auto& [key, instance] : m_activeInstances)
  {
    count += instance ? 1 : 0;
  }
  return count;
}

void GlobalPool::OnDeactivated()
{
  m_active = false;
  // Works on a copy because a release that reaches RemoveActive erases from m_activeInstances,
  // which would invalidate a loop running over it.
  std::vector<Platform::Ref<PoolableComponent>> handedOut;
  handedOut.reserve(m_activeInstances.size());
  for (const auto& [key, instance] : m_activeInstances)
  {
    handedOut.push_back(instance);
  }
  for (const Platform::Ref<PoolableComponent>& instance : handedOut)
  {
    // Looked up at its turn, since releasing an earlier instance may have destroyed this one.
    if (PoolableComponent* live = instance.Get())
    {
      live->ReleaseToGlobalPool(0.0F, false);
    }
  }
}
}  // namespace Morvel
