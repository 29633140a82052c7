#pragma once
// PhysicsMesh: the triangles a MeshCollider is built from, in the object's local space.
// Each three indices make one triangle. Shared by value so a road's data can be handed
// to its collider without copying it per object.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
struct PhysicsMesh
{
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;

  // Empty when the data is usable, else what is wrong with it.
  std::string Validate() const;
};
}  // namespace Platform
