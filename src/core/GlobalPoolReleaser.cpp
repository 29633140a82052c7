#include "core/GlobalPoolReleaser.h"

#include "core/DebugUtils.h"
#include "core/PoolableComponent.h"

namespace Morvel
{
void GlobalPoolReleaser::HandleContact(Platform::GameObject* _bodyObject, Platform::GameObject* _otherObject)
{
  if (_bodyObject == nullptr)
  {
    return;
  }
  const std::vector<PoolableComponent*> poolables = _bodyObject->GetComponents<PoolableComponent>();
  if (!poolables.empty())
  {
    if (poolables.size() > 1)
    {
      DebugUtils::LogWarning("Multiple Poolable Components found... will destroy the first one");
    }
    poolables.front()->ReleaseToGlobalPool(0.0F, true);
    return;
  }
  if (m_destroyIfNotPoolable && _otherObject != nullptr)
  {
    Platform::Object::Destroy(_otherObject);
  }
}
}  // namespace Morvel
