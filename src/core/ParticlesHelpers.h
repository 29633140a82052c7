#pragma once
// ParticlesHelpers: one-shot effects (sparks, fireworks) made from a template, placed at
// a parent or at a given place, optionally removing themselves when they are done.

#include <optional>

#include "platform/runtime/Runtime.h"

namespace Morvel
{
class ParticlesHelpers
{
 public:
  // Without a parent, both a position and a rotation must be given (reported otherwise;
  // the effect then appears at the world origin).
  static Platform::GameObject* Instantiate(const Platform::Prefab& _template, bool _selfDestroy,
                                           Platform::Transform* _parent,
                                           std::optional<Platform::Vector3> _position = std::nullopt,
                                           std::optional<Platform::Quaternion> _rotation = std::nullopt);
};
}  // namespace Morvel
