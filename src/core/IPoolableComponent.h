#pragma once
// IPoolableComponent: any component on a pooled object (or its children) may implement
// this to hear when the object is handed out and when it is taken back.

namespace Morvel
{
class IPoolableComponent
{
 public:
  virtual ~IPoolableComponent() = default;
  virtual void OnStartedFromPoolImpl() = 0;
  virtual void OnRelesasedToPoolImpl() = 0;
};
}  // namespace Morvel
