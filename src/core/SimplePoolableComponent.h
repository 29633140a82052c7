#pragma once
// SimplePoolableComponent: a pooled object that needs no hooks of its own (coins).

#include "core/PoolableComponent.h"

namespace Morvel
{
class SimplePoolableComponent : public PoolableComponent
{
 public:
  void OnStartedFromPoolImpl() override {}
  void OnRelesasedToPoolImpl() override {}
};
}  // namespace Morvel
