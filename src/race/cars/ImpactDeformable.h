#pragma once
// ImpactDeformable: dents a car body where a cannon ball struck it. Vertices of the body
// mesh within the dent radius of the contact are pushed along the ball's direction, the
// most at the contact and fading to nothing at the radius. Switched on and off with the
// player's impact-effects option (the component's enabled flag).

#include <vector>

#include "platform/physics/Collision.h"
#include "platform/render/Mesh.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class ImpactDeformable final : public Platform::Component
{
 public:
  float DentRadius = 1.2F;  // metres, at the model's scale 1
  float DentDepth = 0.15F;
  float MaxDisplacement = 0.35F;  // no vertex moves further than this from where it was built

  // The object whose mesh is dented and the model's local scale.
  void SetBody(Platform::GameObject* _body, const Platform::Vector3& _scale);
  // Dents the body at the first contact of a hit; nothing while switched off.
  void ProcessCollision(const Platform::Collision& _collision);
  // The dent itself, on vertices in the body's local space.
  static int Dent(std::vector<Platform::Vector3>& _vertices, const std::vector<Platform::Vector3>& _original,
                  const Platform::Vector3& _point, const Platform::Vector3& _direction, float _radius, float _depth,
                  float _maxDisplacement);
  int DentCount() const { return m_dents; }

 private:
  Platform::Ref<Platform::GameObject> m_body;
  Platform::Vector3 m_scale{1.0F};
  // The body mesh's vertices, kept as built (with room for the dented copy), once the
  // body has a mesh.
  Platform::Mesh* TakeOriginal();

  std::vector<Platform::Vector3> m_original;  // the body as built, the limit of every dent
  std::vector<Platform::Vector3> m_dented;    // the next shape, made in storage kept between hits
  int m_dents = 0;
};
}  // namespace Morvel
