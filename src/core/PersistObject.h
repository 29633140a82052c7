#pragma once
// PersistObject: keeps its object (and its tree) alive across scene changes.

#include "platform/runtime/Runtime.h"

namespace Morvel
{
class PersistObject : public Platform::Component
{
 public:
  void Awake() override { Platform::Engine::Current().MarkPersistent(gameObject()); }
};
}  // namespace Morvel
