/*
 * Creates an effect from a template, filling in a missing position or rotation from the parent.
 */
#include "core/ParticlesHelpers.h"

#include "core/DebugUtils.h"
#include "core/SelfDestroyingParticles.h"

namespace Morvel
{
Platform::GameObject* ParticlesHelpers::Instantiate(const Platform::Prefab& _template, bool _selfDestroy,
                                                    Platform::Transform* _parent,
                                                    std::optional<Platform::Vector3> _position,
                                                    std::optional<Platform::Quaternion> _rotation)
{
  DebugUtils::Assert(_parent != nullptr || (_position.has_value() && _rotation.has_value()), "parent cannot be null!",
                     "ParticlesHelpers");
  // Each value falls back on its own: a given position with no rotation still takes the parent's
  // rotation. The fallback argument is evaluated even when a position was given, so the null test
  // on the parent is needed in both cases.
  const Platform::Vector3 position =
      _position.value_or(_parent != nullptr ? _parent->position() : Platform::Vector3(0.0F));
  const Platform::Quaternion rotation =
      _rotation.value_or(_parent != nullptr ? _parent->rotation() : Platform::IdentityRotation());
  Platform::GameObject* copy = _template.Instantiate(position, rotation, _parent);
  if (copy != nullptr && _selfDestroy)
  {
    copy->AddComponent<SelfDestroyingParticles>();
  }
  return copy;
}
}  // namespace Morvel
