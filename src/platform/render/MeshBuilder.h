#pragma once
// MeshBuilder: the procedural shapes the game builds instead of loading model files:
// boxes, spheres, cylinders, ground planes and extrusions of a cross-section along a
// path (roads, walls, kerbs). Every shape is centred on its local origin, faces outward
// (clockwise winding seen from the front, as the renderer expects) and carries normals
// and texture coordinates.

#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace Platform
{
class MeshBuilder
{
 public:
  static std::shared_ptr<Mesh> Box(const Vector3& _size = Vector3(1.0F));
  static std::shared_ptr<Mesh> Sphere(float _radius = 0.5F, int _longitudeSegments = 24, int _latitudeRings = 16);
  // Axis along local Y, from -height/2 to +height/2, capped at both ends.
  static std::shared_ptr<Mesh> Cylinder(float _radius = 0.5F, float _height = 2.0F, int _segments = 24);
  // Lies in the XZ plane facing +Y; _subdivisions cells along each side.
  static std::shared_ptr<Mesh> Plane(float _width = 10.0F, float _depth = 10.0F, int _subdivisions = 1);
  // Sweeps _profile (x to the path's right, y up) along _path. The profile is walked
  // with the surface on its left-hand normal (-dy, dx): a road is listed from its left
  // edge to its right edge and faces up. Texture v runs with the distance along the path
  // in metres, u across the profile from 0 to 1. Fewer than two path points or profile
  // points is a data fault: reported, and an empty mesh is returned.
  static std::shared_ptr<Mesh> Extrude(const std::vector<Vector3>& _path, const std::vector<Vector2>& _profile,
                                       const Vector3& _up = Axis::UP);
  // A square in the XZ plane facing +Y, with texture coordinates 0..1: decals and shadows.
  static std::shared_ptr<Mesh> Quad(float _size = 1.0F);
};
}  // namespace Platform
