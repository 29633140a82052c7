// The road extruded from its curve: sections, the slab's faces, the walls' place.

#include <gtest/gtest.h>

#include "race/road/RoadGeometry.h"

namespace
{
using Morvel::RoadGeometry;
using Morvel::RoadMeshData;
using Platform::Vector3;

// Checks the meshes built from a road curve by measuring their vertices, normals and triangle
// counts. The path is the same in most tests: the curve is cut into sections at a given spacing,
// and the sections are handed to the builder of the surface, walls or lines. This straight curve
// runs 100 units along Z at x = 0 and y = 0, so a vertex's x is its distance from the middle and
// its y the height above the curve.
const Platform::Spline STRAIGHT = Platform::Spline::Through({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});

TEST(RoadGeometry, SectionsCoverTheWholeRoadEvenly)
{
  const auto sections = RoadGeometry::Sections(STRAIGHT, 2.0F);
  // 100 units at a spacing of 2 make 50 steps, and the closing section at the far end makes 51.
  ASSERT_EQ(sections.size(), 51U);
  EXPECT_NEAR(sections.front().distance, 0.0F, 1e-4F);
  EXPECT_NEAR(sections.back().distance, STRAIGHT.Length(), 1e-3F);
  EXPECT_NEAR(sections[1].distance - sections[0].distance, 2.0F, 1e-3F);
  // A curve without points gives no sections, not an error.
  EXPECT_TRUE(RoadGeometry::Sections(Platform::Spline{}, 2.0F).empty());
}

TEST(RoadGeometry, SurfaceTopLiesOnTheCurveAtFullWidth)
{
  // A spacing of 10 gives 11 sections, so 10 quads in a strip along the road.
  const auto sections = RoadGeometry::Sections(STRAIGHT, 10.0F);
  const RoadMeshData mesh = RoadGeometry::Surface(sections, 16.0F, 0.5F);
  ASSERT_EQ(mesh.Positions.size(), mesh.Normals.size());
  ASSERT_EQ(mesh.Indices.size() % 3, 0U);
  // Top and bottom, two sides, two end caps: 4 strips of 10 quads plus 2.
  EXPECT_EQ(mesh.TriangleCount(), (4U * 10U + 2U) * 2U);
  float minX = 1e9F;
  float maxX = -1e9F;
  float minY = 1e9F;
  float maxY = -1e9F;
  int upFacing = 0;
  for (size_t i = 0; i < mesh.Positions.size(); ++i)
  {
    minX = std::min(minX, mesh.Positions[i].x);
    maxX = std::max(maxX, mesh.Positions[i].x);
    minY = std::min(minY, mesh.Positions[i].y);
    maxY = std::max(maxY, mesh.Positions[i].y);
    upFacing += mesh.Normals[i].y > 0.99F ? 1 : 0;
  }
  EXPECT_NEAR(minX, -8.0F, 1e-4F);
  EXPECT_NEAR(maxX, 8.0F, 1e-4F);
  EXPECT_NEAR(maxY, 0.0F, 1e-4F);
  EXPECT_NEAR(minY, -0.5F, 1e-4F);
  // Ten top quads with four vertices of their own give 40. Sharing vertices between neighbouring
  // quads would give 22, so this also holds the builder to separate corners.
  EXPECT_EQ(upFacing, 40);
  for (const uint32_t index : mesh.Indices)
  {
    ASSERT_LT(index, mesh.Positions.size());
  }
}

TEST(RoadGeometry, WallsStandOutsideTheEdges)
{
  const auto sections = RoadGeometry::Sections(STRAIGHT, 10.0F);
  for (const float side : {-1.0F, 1.0F})
  {
    SCOPED_TRACE(side);
    // The signed offset picks the side of the road. The 0.6 thickness must grow away from the
    // middle, from 8.0 to 8.6, and measuring with the absolute x lets both sides share the same
    // expectations.
    const RoadMeshData wall = RoadGeometry::Wall(sections, side * 8.0F, 0.6F, 1.5F, 0.5F);
    float inner = 1e9F;
    float outer = 0.0F;
    float top = -1e9F;
    for (const Vector3& p : wall.Positions)
    {
      inner = std::min(inner, std::abs(p.x));
      outer = std::max(outer, std::abs(p.x));
      top = std::max(top, p.y);
    }
    EXPECT_NEAR(inner, 8.0F, 1e-4F);
    EXPECT_NEAR(outer, 8.6F, 1e-4F);
    EXPECT_NEAR(top, 1.5F, 1e-4F);
  }
}

TEST(RoadGeometry, SlopedRoadTiltsItsSurface)
{
  const Platform::Spline downhill = Platform::Spline::Through({{0, 0, 0}, {0, -10, 100}});
  // Falling 10 over 100 tilts the normal to about (0, 0.995, 0.0995), hence the two bounds below.
  // The first vertex is expected to belong to the top face.
  const RoadMeshData mesh = RoadGeometry::Surface(RoadGeometry::Sections(downhill, 10.0F), 10.0F, 0.5F);
  const Vector3 n = mesh.Normals.front();
  EXPECT_GT(n.y, 0.99F);
  EXPECT_GT(n.z, 0.05F);  // leans down the hill
}

TEST(RoadGeometry, LinesAreDashedInTheMiddle)
{
  const auto sections = RoadGeometry::Sections(STRAIGHT, 1.0F);
  const RoadMeshData lines = RoadGeometry::Lines(sections, 16.0F);
  int centre = 0;
  for (const Vector3& p : lines.Positions)
  {
    // The paint lies 0.02 above the curve, which is the height of the slab's top.
    EXPECT_NEAR(p.y, 0.02F, 1e-4F);
    centre += std::abs(p.x) < 1.0F ? 1 : 0;
  }
  // Two edge lines over 100 steps are 200 quads, or 400 triangles. An unbroken centre line would
  // add 200 more, so a total under 600 means that it has gaps.
  const int edgeQuads = 2 * 100;
  EXPECT_GT(centre, 0);
  EXPECT_LT(lines.TriangleCount(), static_cast<size_t>(edgeQuads * 2 + 100 * 2));  // gaps in the centre line
}
}  // namespace
