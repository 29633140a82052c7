#pragma once
// SingletonRoadSpline: the level's road. It tells how far down the road a point lies (0
// at the start, 1 at the end, searched over the whole road) and paints the road with the
// sub-level's material.

#include <functional>
#include <vector>

#include "core/Singleton.h"
#include "platform/spline/SplineComponent.h"
#include "race/level/LevelDefinition.h"

namespace Morvel
{
class SingletonRoadSpline : public Singleton<SingletonRoadSpline>
{
 public:
  Platform::Ref<Platform::SplineComponent> m_road;
  std::vector<RoadMaterialDefinition> m_materials;
  float m_width = 16.0F;         // between the walls' inner faces
  float m_barrierHeight = 0.0F;  // of the invisible barriers over the walls (0: none)
  // Applies a material to the road's renderers; set by whoever dresses the road.
  std::function<void(const RoadMaterialDefinition&)> m_mainSplineMeshRenderer;

  Platform::SplineSample GetSplineProjection(const Platform::Vector3& _position) const;
  double GetSplineProjectionPercent(const Platform::Vector3& _position) const;
  // Material _index mod the number of materials.
  void SelectRoadMaterial(int _index);
  int SelectedMaterial() const { return m_selectedMaterial; }

 protected:
  void OnAwake() override;
  void OnStart() override {}

 private:
  int m_selectedMaterial = -1;
};
}  // namespace Morvel
