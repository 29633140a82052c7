/*
 * Draws a flat square by handing one shared quad mesh to the DrawList, with a matrix built from
 * the component's transform. The mesh and the fallback material are each built on first use and
 * then kept, so what differs between decals travels in the matrix and the colour.
 */
#include "platform/render/Decal.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshBuilder.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
namespace
{
const std::shared_ptr<Material>& DecalMaterial()
{
  static const std::shared_ptr<Material> material = []
  {
    auto made = Material::Create("Default-Decal", Vector4(1.0F), Material::eShader::Unlit);
    made->blend = Material::eBlend::AlphaBlend;
    made->renderQueue = 2500;
    made->SetMainTexture(Texture::RadialFalloff(64));
    return made;
  }();
  return material;
}
}  // namespace

const std::shared_ptr<Material>& Decal::FallbackMaterial() const { return DecalMaterial(); }

const std::shared_ptr<Mesh>& Decal::QuadMesh()
{
  static const std::shared_ptr<Mesh> quad = MeshBuilder::Quad(1.0F);
  return quad;
}

Matrix4 Decal::QuadMatrix(const Vector3& _position, const Quaternion& _rotation, float _scale) const
{
  // The lift follows the decal's own up and is not scaled, so on a slope it still moves straight
  // off the surface.
  const Vector3 up = _rotation * Axis::UP;
  return glm::translate(Matrix4(1.0F), _position + up * lift) * glm::mat4_cast(_rotation) *
         glm::scale(Matrix4(1.0F), Vector3(_scale, 1.0F, _scale));
}

void Decal::Collect(DrawList& _list) const
{
  const Material& material = DrawMaterial();
  const Vector3 scale = transform().lossyScale();
  // Only the x scale counts, so the shape stays square: size 2 under a scale of (3, 1, 5) gives a
  // factor of 6.
  _list.AddMesh(*QuadMesh(), material, QuadMatrix(transform().position(), transform().rotation(), size * scale.x),
                EffectiveColor());
}
}  // namespace Platform
