#pragma once
// FollowMainCamera: keeps an effect (rain, snow) at a place relative to the main
// camera's position, without turning with it, so the weather falls around the view.

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

namespace Morvel
{
class FollowMainCamera final : public Platform::Component
{
 public:
  Platform::Vector3 Offset{0.0F, 14.0F, 18.0F};
  void LateUpdate() override;
};
}  // namespace Morvel
