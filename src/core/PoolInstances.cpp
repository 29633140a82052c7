/*
 * Creates, hands out and takes back the copies of one template. A new copy goes straight into the
 * idle queue, so getting a fresh one means calling CreateNewInstance and then
 * ClaimNextAvailableInstance; claiming alone does not create. InstancesQueue and m_queueKeys are
 * pushed and popped together, so the same position in both stands for the same instance.
 * ReleaseInstance uses those addresses to refuse an instance that is already idle.
 */
#include "core/PoolInstances.h"

#include <fmt/format.h>

#include "core/DebugUtils.h"
#include "core/PoolableComponent.h"

namespace Morvel
{
// The template is kept by address, so it must outlive the pool. The pool name is copied from the
// source component.
PoolInstances::PoolInstances(ePoolCategory _poolCategory, const Platform::Prefab& _template,
                             PoolableComponent& _sourcePoolableComponent, Platform::Transform* _parent,
                             int32_t _maxInstancesAllowed)
    : PoolCategory(_poolCategory),
      Template(&_template),
      SourcePoolableComponent(&_sourcePoolableComponent),
      MaxInstancesAllowed(_maxInstancesAllowed),
      PoolName(_sourcePoolableComponent.PoolName),
      m_templateName(_sourcePoolableComponent.gameObject().GetName())
{
  Platform::GameObject* container = Platform::GameObject::Create(PoolName);
  container->transform().SetParent(_parent, true);
  container->SetActive(false);
  PoolGameObjectContainer = container;
}

PoolableComponent* PoolInstances::CreateNewInstance()
{
  // With a maximum of 3 the fourth call returns null. The count goes up only after a successful
  // copy and does not go down when an instance is destroyed.
  if (MaxInstancesAllowed > 0 && NumInstancesCreated >= MaxInstancesAllowed)
  {
    DebugUtils::LogWarning(
        [&] { return fmt::format("Too many instances of [{0}] (max: {1})", PoolName, MaxInstancesAllowed); });
    return nullptr;
  }
  Platform::GameObject* container = PoolGameObjectContainer.Get();
  if (container == nullptr)
  {
    DebugUtils::LogError("The container of pool " + PoolName + " was destroyed");
    return nullptr;
  }
  Platform::GameObject* copy = Template->Instantiate(&container->transform());
  auto* instance = copy != nullptr ? copy->GetComponent<PoolableComponent>() : nullptr;
  if (instance == nullptr)
  {
    DebugUtils::LogError("The template " + m_templateName + " of pool " + PoolName + " has no PoolableComponent");
    Platform::Object::Destroy(copy);
    return nullptr;
  }
  ++NumInstancesCreated;
  InstancesQueue.PushBack(instance);
  m_queueKeys.PushBack(instance);
  // The third copy of a template named Coin becomes Coin_003.
  copy->SetName(m_templateName + fmt::format("_{0:03}", NumInstancesCreated));
  instance->PoolName = PoolName;
  return instance;
}

PoolableComponent* PoolInstances::ClaimNextAvailableInstance(const Platform::Vector3& _position,
                                                             const Platform::Quaternion& _rotation,
                                                             Platform::Transform* _parent)
{
  while (!InstancesQueue.IsEmpty())
  {
    const Platform::Ref<PoolableComponent> front = InstancesQueue.Front();
    InstancesQueue.PopFront();
    m_queueKeys.PopFront();
    PoolableComponent* instance = front.Get();
    if (instance == nullptr)
    {
      // Destroyed while idle by someone else: forget it.
      continue;
    }
    Platform::Transform& transform = instance->transform();
    // Local values are relative to the parent, so they are set after the move to it. The start
    // hooks run last and see the object in its final place.
    transform.SetParent(_parent, true);
    transform.SetLocalPosition(_position);
    transform.SetLocalRotation(_rotation);
    instance->OnStartedFromPool();
    return instance;
  }
  return nullptr;
}

bool PoolInstances::ReleaseInstance(PoolableComponent& _instance)
{
  const std::string& name = _instance.GetName();
  DebugUtils::Assert(
      _instance.PoolName == PoolName, [&]
      { return "The instance " + name + " is identified as " + _instance.PoolName + " and not " + PoolName + "!"; });
  if (!DebugUtils::Assert(!HasInstance(_instance), [&]
                          { return "The instance " + name + " is already released in " + _instance.PoolName + "!"; }))
  {
    // Refused: an instance queued twice would be handed out to two callers at once.
    return false;
  }
  // Queued before the callback, because OnRelesasedToPool asks the global pool whether it holds
  // this instance and warns if not. The move to the container comes last, so the release hooks
  // still run under the requester's parent.
  InstancesQueue.PushBack(&_instance);
  m_queueKeys.PushBack(&_instance);
  _instance.OnRelesasedToPool();
  if (Platform::GameObject* container = PoolGameObjectContainer.Get())
  {
    _instance.transform().SetParent(&container->transform(), true);
  }
  return true;
}

bool PoolInstances::HasInstance(const PoolableComponent& _instance) const
{
  for (size_t i = 0; i < m_queueKeys.Size(); ++i)
  {
    if (m_queueKeys[i] == &_instance)
    {
      return true;
    }
  }
  return false;
}
}  // namespace Morvel
