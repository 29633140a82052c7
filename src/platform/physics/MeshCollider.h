#pragma once
// MeshCollider: a static triangle mesh (roads, walls, ramps). It never joins a moving
// body; it stands where its Transform puts it. Contacts at the triangles' shared edges
// are corrected so spheres roll over them without hopping.

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsMesh.h"

namespace Platform
{
class MeshCollider final : public Collider
{
 public:
  MeshCollider();
  ~MeshCollider() override;

  const std::shared_ptr<const PhysicsMesh>& mesh() const { return m_mesh; }
  // Bad data (no triangles, an index out of range) is reported and the collider keeps
  // no shape until a good mesh is given.
  void SetMesh(std::shared_ptr<const PhysicsMesh> _mesh);

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const Vector3& _scale) const override;
  bool CanJoinBody() const override { return false; }

 private:
  struct Baked;
  std::shared_ptr<const PhysicsMesh> m_mesh;
  // The scaled copy of the mesh, its Bullet view and edge info, which the shape points
  // into; replaced together with the shape.
  mutable std::unique_ptr<Baked> m_baked;
};
}  // namespace Platform
