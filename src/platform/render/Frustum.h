#pragma once
// Frustum: the six planes of what a view-projection matrix puts on screen, for leaving out
// of a frame the meshes no pixel of which could be drawn. It is taken from the very matrix
// the backend draws with (a camera's shake included), and the test errs only one way: a box
// that touches the view, or lies within a millimetre of it, is kept; only a box wholly
// beyond one plane is left out, which the GPU would have clipped away entirely anyway.

#include <array>
#include <cstddef>

#include "platform/render/Mesh.h"
#include "platform/runtime/MathTypes.h"

namespace Platform
{
class Frustum
{
 public:
  // How far outside a plane a box may reach and still count as inside, in metres: room for
  // rounding, so that a mesh flush with the screen's edge is never lost.
  static constexpr float SLACK = 1e-3F;

  // Everything is inside (a list that culls nothing).
  Frustum();
  // The planes of OpenGL clip space (-w <= x, y, z <= w) under _viewProjection.
  static Frustum FromViewProjection(const Matrix4& _viewProjection);

  // Whether the box _local (a mesh's bounds) placed by the affine _model may show.
  bool MayShow(const Bounds& _local, const Matrix4& _model) const;
  // The same, with the box's centre already placed (_model times its centre).
  bool MayShow(const Bounds& _local, const Matrix4& _model, const Vector3& _placedCentre) const;
  // Whether a world-space box of this centre and these half-sizes may show.
  bool MayShow(const Vector3& _centre, const Vector3& _halfSize) const;

 private:
  // The planes by component (normal x, y, z pointing into the view, offset, and the
  // normal's absolute values), so the box test runs straight through without branches; the
  // last two lanes are padding that every box is inside.
  static constexpr size_t LANES = 8;
  struct Lanes
  {
    std::array<float, LANES> x{};
    std::array<float, LANES> y{};
    std::array<float, LANES> z{};
    std::array<float, LANES> offset{};
    std::array<float, LANES> absX{};
    std::array<float, LANES> absY{};
    std::array<float, LANES> absZ{};
  };
  Lanes m_planes;
  bool m_everything = true;
};
}  // namespace Platform
