#pragma once
// Small scene-building helpers shared by the render tests.

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Runtime.h"

namespace RenderTest
{
// A camera at the origin looking along +Z.
inline Platform::Camera& AddCamera(float _fieldOfView = 60.0F)
{
  Platform::GameObject* object = Platform::GameObject::Create("Camera");
  object->SetTag(Platform::Camera::MAIN_CAMERA_TAG);
  auto* camera = object->AddComponent<Platform::Camera>();
  camera->fieldOfView = _fieldOfView;
  return *camera;
}

inline Platform::MeshRenderer& AddBox(const Platform::Vector3& _position, std::shared_ptr<Platform::Material> _material,
                                      float _size = 1.0F)
{
  Platform::GameObject* object = Platform::GameObject::Create("Box");
  object->transform().SetPosition(_position);
  auto* renderer = object->AddComponent<Platform::MeshRenderer>();
  renderer->SetMesh(Platform::MeshBuilder::Box(Platform::Vector3(_size)));
  renderer->SetSharedMaterial(std::move(_material));
  return *renderer;
}
}  // namespace RenderTest
