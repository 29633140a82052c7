/*
 * Finds the first fault in a mesh's index list and describes it.
 */
#include "platform/physics/PhysicsMesh.h"

namespace Platform
{
std::string PhysicsMesh::Validate() const
{
  if (indices.empty() || indices.size() % 3 != 0)
  {
    return "the index count (" + std::to_string(indices.size()) + ") is not a positive multiple of 3";
  }
  for (uint32_t index : indices)
  {
    // With no vertices even index 0 fails, so an empty vertex list needs no separate test.
    if (index >= vertices.size())
    {
      return "index " + std::to_string(index) + " is beyond the " + std::to_string(vertices.size()) + " vertices";
    }
  }
  return {};
}
}  // namespace Platform
