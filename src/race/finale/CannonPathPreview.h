#pragma once
// CannonPathPreview: the cannon's aiming aid, a row of pooled dots along the path a ball
// would fly, ending in a target marker where that path first meets a surface. The path
// is the ballistic curve of the launch velocity under gravity and the ball's extra push;
// each dot is one time step further along it, and the ray between two consecutive dots
// decides whether the path is blocked there.
//
// Owned by the cannon. The dots are lent by the pool (category CannonBallTrajectory) and
// kept in slots between frames; the marker is a scene object of the cannon's template.

#include <array>
#include <cstdint>

#include "platform/runtime/Runtime.h"
#include "race/finale/CannonBallTrajectoryPoint.h"

namespace Morvel
{
class CannonPathPreview
{
 public:
  static constexpr int MAX_TRAJECTORY_POINTS = 20;
  static constexpr uint32_t BLOCK_TEST_INTERVAL = 2;  // calls of DrawPath between two tests

  float m_trajectoryDotTimeStep = 0.2F;
  float m_trajectoryTargetNormalOffset = 0.1F;
  uint32_t m_layerMask = 0;  // what the path may hit (the settings' trajectory mask)
  Platform::Ref<Platform::Transform> m_pathRenderParent;
  Platform::Ref<Platform::GameObject> m_trajectoryTargetInstance;

  // Where a ball launched from _origin with _velocity is after _time seconds, under the
  // constant acceleration _acceleration (gravity plus the ball's extra push).
  static Platform::Vector3 PositionAt(const Platform::Vector3& _origin, const Platform::Vector3& _velocity,
                                      const Platform::Vector3& _acceleration, float _time);

  void DrawPath(const Platform::Vector3& _origin, const Platform::Vector3& _velocity,
                const Platform::Vector3& _acceleration);
  // Every dot back to the pool and the marker hidden.
  void Clear();

  int DotsInUse() const { return m_trajectoryPointsInstantiatedCount; }
  CannonBallTrajectoryPoint* DotAt(int _index) const;
  bool IsMarkerShown() const;

 private:
  // The dot of slot _index, taken from the pool when the slot is empty; none when the
  // pool has none.
  CannonBallTrajectoryPoint* DotFor(int _index, const Platform::Vector3& _position);
  // Whether the segment _from -> _to meets a surface; the marker is placed where it does.
  bool Blocked(const Platform::Vector3& _from, const Platform::Vector3& _to);
  void PlaceMarker(const Platform::Vector3& _point, const Platform::Vector3& _normal);
  void ShowMarker(bool _show);
  // Slots from _first on go back to the pool.
  void ReleaseFrom(int _first);

  std::array<Platform::Ref<CannonBallTrajectoryPoint>, MAX_TRAJECTORY_POINTS> m_trajectoryPointsInstantiated;
  int m_trajectoryPointsInstantiatedCount = 0;
  uint32_t m_drawCalls = 0;
  int m_blockedAt = -1;  // the dot where the last test found the path blocked; none tested yet: -1
};
}  // namespace Morvel
