/*
 * Copies the main camera's position plus a world-space offset in LateUpdate, after the frame's
 * ordinary updates.
 */
#include "game/content/FollowMainCamera.h"

#include "platform/render/Camera.h"
#include "platform/runtime/Transform.h"

namespace Morvel
{
void FollowMainCamera::LateUpdate()
{
  if (const Platform::Camera* camera = Platform::Camera::main())
  {
    transform().SetPosition(camera->transform().position() + Offset);
  }
}
}  // namespace Morvel
