/*
 * Places positions along the level's road and picks its paint. OnAwake settles m_road, which both
 * projection queries need, while SelectRoadMaterial works from the material list alone.
 */
#include "race/SingletonRoadSpline.h"

namespace Morvel
{
void SingletonRoadSpline::OnAwake()
{
  // A road that is already assigned wins; the spline on the same object is only the fallback.
  if (!m_road)
  {
    DebugUtils::Log("Selecting sibling road", this);
    m_road = GetComponent<Platform::SplineComponent>();
  }
  DebugUtils::Assert(static_cast<bool>(m_road), "Cannot find Road!", this);
}

Platform::SplineSample SingletonRoadSpline::GetSplineProjection(const Platform::Vector3& _position) const
{
  const Platform::SplineComponent* road = m_road.Get();
  if (road == nullptr)
  {
    DebugUtils::LogError("Cannot find Road!", this);
    return {};
  }
  return road->Project(_position, 0.0, 1.0);
}

double SingletonRoadSpline::GetSplineProjectionPercent(const Platform::Vector3& _position) const
{
  return GetSplineProjection(_position).percent;
}

void SingletonRoadSpline::SelectRoadMaterial(int _index)
{
  if (m_materials.empty())
  {
    DebugUtils::LogError("The road has no materials", this);
    return;
  }
  const int count = static_cast<int>(m_materials.size());
  // With 3 materials, index 4 gives 1 and index -1 gives 2.
  m_selectedMaterial = ((_index % count) + count) % count;
  if (m_mainSplineMeshRenderer)
  {
    m_mainSplineMeshRenderer(m_materials[static_cast<size_t>(m_selectedMaterial)]);
  }
}
}  // namespace Morvel
