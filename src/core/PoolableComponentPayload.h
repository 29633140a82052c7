#pragma once
// PoolableComponentPayload: a signal payload naming one pooled component.

namespace Morvel
{
class PoolableComponent;

class PoolableComponentPayload
{
 public:
  explicit PoolableComponentPayload(PoolableComponent* _component) : Component(_component) {}
  PoolableComponent* const Component;
};
}  // namespace Morvel
