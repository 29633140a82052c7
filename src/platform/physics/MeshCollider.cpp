/*
 * Builds a Bullet triangle mesh from a checked PhysicsMesh. SetMesh stores the mesh and calls
 * ShapeChanged; CreateShape bakes the scale into its own copy of the vertices and returns a shape
 * that points into that copy. The copy is held in m_baked, so a returned shape must not be used
 * after the next successful CreateShape or after the collider is gone.
 */
#include "platform/physics/MeshCollider.h"

#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "platform/runtime/Console.h"

namespace Platform
{
// The shape only points into these arrays, so they live beside it.
struct MeshCollider::Baked
{
  // Members are destroyed last to first, so the view goes before the arrays it reads.
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> view;
  std::unique_ptr<btTriangleInfoMap> edges;
};

// Defined here because unique_ptr needs the complete Baked type to destroy it.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::shared_ptr<const PhysicsMesh> _mesh)
{
  if (_mesh == nullptr)
  {
    Console::Error("MeshCollider '" + GetName() + "' was given no mesh");
    return;
  }
  // Checked before m_mesh is assigned, so a refused mesh leaves the earlier one in place.
  if (const std::string fault = _mesh->Validate(); !fault.empty())
  {
    Console::Error("MeshCollider '" + GetName() + "' rejected its mesh: " + fault);
    return;
  }
  m_mesh = std::move(_mesh);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& _scale) const
{
  if (m_mesh == nullptr)
  {
    return nullptr;
  }
  auto baked = std::make_unique<Baked>();
  baked->vertices.reserve(m_mesh->vertices.size() * 3);
  for (const Vector3& vertex : m_mesh->vertices)
  {
    const Vector3 scaled = vertex * _scale;
    baked->vertices.insert(baked->vertices.end(), {scaled.x, scaled.y, scaled.z});
  }
  baked->indices.assign(m_mesh->indices.begin(), m_mesh->indices.end());
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(baked->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(baked->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(int);
  part.m_numVertices = static_cast<int>(m_mesh->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(baked->vertices.data());
  part.m_vertexStride = 3 * sizeof(btScalar);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  baked->view = std::make_unique<btTriangleIndexVertexArray>();
  baked->view->addIndexedMesh(part, PHY_INTEGER);
  // The constructor builds its bounding tree from the view at once, so the view must be filled by
  // now.
  auto shape = std::make_unique<btBvhTriangleMeshShape>(baked->view.get(), true);
  // Edge angles let contacts at shared edges be corrected (the world's contact callback).
  baked->edges = std::make_unique<btTriangleInfoMap>();
  // Also stores the map's address in the shape, which is why the map is kept in Baked.
  btGenerateInternalEdgeInfo(shape.get(), baked->edges.get());
  m_baked = std::move(baked);
  return shape;
}
}  // namespace Platform
