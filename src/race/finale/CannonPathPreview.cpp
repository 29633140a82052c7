/*
 * Draws a predicted flight path as a row of pooled dots and shows or hides a marker at its end.
 * DrawPath walks the slots in order, filling each empty one from the pool, and then releases the
 * slots past the stop, so the dots in use run from slot 0 up to the count. The index of the last
 * block carries over between calls and lets a call without ray tests reuse the earlier result;
 * Clear resets it.
 */
#include "race/finale/CannonPathPreview.h"

#include "core/GlobalPool.h"
#include "platform/physics/Physics.h"
#include "race/RaceMath.h"

namespace Morvel
{
Platform::Vector3 CannonPathPreview::PositionAt(const Platform::Vector3& _origin, const Platform::Vector3& _velocity,
                                                const Platform::Vector3& _acceleration, float _time)
{
  // Constant acceleration: after 0.2 seconds a speed of 40 along an axis gives 8 units, and an
  // acceleration of -10 on it takes off 0.5 * 10 * 0.04 = 0.2.
  return _origin + _velocity * _time + 0.5F * _acceleration * _time * _time;
}

void CannonPathPreview::DrawPath(const Platform::Vector3& _origin, const Platform::Vector3& _velocity,
                                 const Platform::Vector3& _acceleration)
{
  // The path is tested against the world (a ray from each dot to the next) every other
  // call; in between the dots follow the new path up to where it was blocked the last
  // time and the marker stays: the aim moves by a hair in a frame.
  const bool test = m_drawCalls++ % BLOCK_TEST_INTERVAL == 0 || m_blockedAt < 0;
  Platform::Vector3 previous = PositionAt(_origin, _velocity, _acceleration, 0.0F);
  int stop = MAX_TRAJECTORY_POINTS;
  // A test that finds the segment to dot 7 blocked shows dots 0 to 6 and stores 7; the next call
  // stops at 7 untested and leaves the marker shown. A stored 20 means no block was found, so no
  // marker.
  bool marker = !test && m_blockedAt < MAX_TRAJECTORY_POINTS;
  for (int i = 0; i < MAX_TRAJECTORY_POINTS; ++i)
  {
    if (!test && i >= m_blockedAt)
    {
      stop = i;
      break;
    }
    const Platform::Vector3 point = PositionAt(_origin, _velocity, _acceleration, m_trajectoryDotTimeStep * i);
    if (test && Blocked(previous, point))
    {
      marker = true;
      stop = i;
      break;
    }
    CannonBallTrajectoryPoint* dot = DotFor(i, point);
    if (dot == nullptr)
    {
      stop = i;
      break;
    }
    dot->transform().SetPosition(point);
    previous = point;
  }
  if (test)
  {
    // Running out of dots is not a block: the full count is stored then, and the next call again
    // draws as many dots as it can get.
    m_blockedAt = marker ? stop : MAX_TRAJECTORY_POINTS;
  }
  ShowMarker(marker);
  ReleaseFrom(stop);
  m_trajectoryPointsInstantiatedCount = stop;
}

bool CannonPathPreview::Blocked(const Platform::Vector3& _from, const Platform::Vector3& _to)
{
  const Platform::Vector3 segment = _to - _from;
  const float length = glm::length(segment);
  Platform::RaycastHit hit;
  // The first dot sits on the origin, so its segment has no length; the check skips the ray and
  // avoids dividing by zero.
  if (length > 0.0F && Platform::Physics::Raycast(_from, segment / length, hit, length, m_layerMask,
                                                  Platform::QueryTriggerInteraction::Collide))
  {
    PlaceMarker(hit.point, hit.normal);
    return true;
  }
  return false;
}

void CannonPathPreview::Clear()
{
  m_blockedAt = -1;  // the next path is tested at once
  ReleaseFrom(0);
  m_trajectoryPointsInstantiatedCount = 0;
  ShowMarker(false);
}

CannonBallTrajectoryPoint* CannonPathPreview::DotAt(int _index) const
{
  if (_index < 0 || _index >= MAX_TRAJECTORY_POINTS)
  {
    return nullptr;
  }
  return m_trajectoryPointsInstantiated[static_cast<size_t>(_index)].Get();
}

bool CannonPathPreview::IsMarkerShown() const
{
  return m_trajectoryTargetInstance && m_trajectoryTargetInstance->activeSelf();
}

CannonBallTrajectoryPoint* CannonPathPreview::DotFor(int _index, const Platform::Vector3& _position)
{
  Platform::Ref<CannonBallTrajectoryPoint>& slot = m_trajectoryPointsInstantiated[static_cast<size_t>(_index)];
  if (slot)
  {
    return slot.Get();
  }
  GlobalPool* pool = GlobalPool::Get(false);
  if (pool == nullptr)
  {
    return nullptr;
  }
  slot = pool->TryGetInstance<CannonBallTrajectoryPoint>(ePoolCategory::CannonBallTrajectory, _position,
                                                         Platform::IdentityRotation(), m_pathRenderParent.Get(), 0);
  return slot.Get();
}

void CannonPathPreview::PlaceMarker(const Platform::Vector3& _point, const Platform::Vector3& _normal)
{
  if (!m_trajectoryTargetInstance)
  {
    return;
  }
  Platform::Transform& marker = m_trajectoryTargetInstance->transform();
  // Lifted off the surface along its normal, with the marker's -Z turned to face out of it, the
  // side BuildTargetMarker gives its ring.
  marker.SetPosition(_point + _normal * m_trajectoryTargetNormalOffset);
  marker.SetRotation(RaceMath::FromToRotation({0.0F, 0.0F, -1.0F}, _normal));
}

void CannonPathPreview::ShowMarker(bool _show)
{
  if (m_trajectoryTargetInstance && m_trajectoryTargetInstance->activeSelf() != _show)
  {
    m_trajectoryTargetInstance->SetActive(_show);
  }
}

void CannonPathPreview::ReleaseFrom(int _first)
{
  for (int i = _first; i < MAX_TRAJECTORY_POINTS; ++i)
  {
    Platform::Ref<CannonBallTrajectoryPoint>& slot = m_trajectoryPointsInstantiated[static_cast<size_t>(i)];
    // A dot that is no longer enabled is not handed back, but its slot is emptied all the same.
    if (CannonBallTrajectoryPoint* dot = slot.Get(); dot != nullptr && dot->IsStatusEnabled())
    {
      dot->ReleaseToGlobalPool(0.0F, true);
    }
    slot.Reset();
  }
}
}  // namespace Morvel
