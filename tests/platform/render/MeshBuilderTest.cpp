// Procedural meshes: every triangle faces the way its normals say, bounds are right,
// and bad input is refused without damage.

#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"
#include "support/ConsoleCapture.h"

using namespace Platform;

namespace
{
// Checks the shapes the mesh builder makes and how a mesh takes or refuses new geometry. This
// helper is the shared measure: the cross product of a triangle's edges gives the side its winding
// faces, and a positive dot product with the sum of its corners' stored normals means the two
// agree. The shape and road tests run it over whole meshes. The later tests pass input that is too
// short or does not match, then read the version counter, the vertex count and the captured
// console to see what the mesh kept.
void ExpectOutwardWinding(const Mesh& _mesh)
{
  const auto& v = _mesh.vertices();
  const auto& n = _mesh.normals();
  const auto& t = _mesh.triangles();
  // Without this an empty mesh would pass, since the loop below would have nothing to compare.
  ASSERT_FALSE(t.empty());
  for (size_t i = 0; i < t.size(); i += 3)
  {
    const Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    const Vector3 stored = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
    ASSERT_GT(glm::dot(face, stored), 0.0F) << "triangle " << i / 3 << " of " << _mesh.name();
  }
}

TEST(MeshBuilderTest, ShapesFaceOutwardAndHaveTheirSize)
{
  struct Case
  {
    std::shared_ptr<Mesh> mesh;
    Vector3 size;
  };
  const Case cases[] = {
      {MeshBuilder::Box({2, 3, 4}), {2, 3, 4}},       {MeshBuilder::Sphere(0.5F), {1, 1, 1}},
      {MeshBuilder::Cylinder(0.5F, 2.0F), {1, 2, 1}}, {MeshBuilder::Plane(10, 6, 3), {10, 0, 6}},
      {MeshBuilder::Quad(1.0F), {1, 0, 1}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.mesh->name());
    ExpectOutwardWinding(*c.mesh);
    EXPECT_NEAR(c.mesh->bounds().size().x, c.size.x, 1e-3F);
    EXPECT_NEAR(c.mesh->bounds().size().y, c.size.y, 1e-3F);
    EXPECT_NEAR(c.mesh->bounds().size().z, c.size.z, 1e-3F);
    // Equal sizes alone would let a shifted shape through; the bounds must also be centred on the
    // origin.
    EXPECT_NEAR(glm::length(c.mesh->bounds().center()), 0.0F, 1e-3F);
    EXPECT_EQ(c.mesh->uv().size(), c.mesh->vertices().size());
  }
}

TEST(MeshBuilderTest, ARoadExtrudedAlongACurveFacesUpAndMeasuresItsLength)
{
  const std::vector<Vector3> path = {{0, 0, 0}, {0, 0, 10}, {5, 0, 20}, {5, 0, 30}};
  const std::vector<Vector2> road = {{-3, 0}, {3, 0}};
  auto mesh = MeshBuilder::Extrude(path, road);
  ExpectOutwardWinding(*mesh);
  for (const Vector3& normal : mesh->normals())
  {
    EXPECT_NEAR(normal.y, 1.0F, 1e-4F);
  }
  // Four path points make three spans, and the two-point profile makes one strip: 3 spans of 2
  // triangles with 3 indices each, 18 in all.
  EXPECT_EQ(mesh->triangles().size(), 3U * 2U * 3U);
  float longest = 0.0F;
  for (const Vector2& uv : mesh->uv())
  {
    longest = std::max(longest, uv.y);
  }
  // The v coordinate grows with the distance walked, not from 0 to 1. The middle span goes (5, 0,
  // 10), so it is sqrt(25 + 100), about 11.18 long, and the whole road about 31.18.
  EXPECT_NEAR(longest, 10.0F + std::sqrt(125.0F) + 10.0F, 1e-3F);

  // A wall: a rectangle walked the same way faces outward on every side.
  const std::vector<Vector2> wall = {{-0.2F, 0}, {-0.2F, 2}, {0.2F, 2}, {0.2F, 0}};
  ExpectOutwardWinding(*MeshBuilder::Extrude(path, wall));
}

TEST(MeshBuilderTest, TooShortAPathOrProfileGivesAnEmptyMeshAndAnError)
{
  TestSupport::ConsoleCapture console;
  EXPECT_TRUE(MeshBuilder::Extrude({{0, 0, 0}}, {{-1, 0}, {1, 0}})->triangles().empty());
  EXPECT_TRUE(MeshBuilder::Extrude({{0, 0, 0}, {0, 0, 1}}, {{0, 0}})->triangles().empty());
  EXPECT_TRUE(console.Contains("at least two points"));
}

TEST(MeshBuilderTest, GeometryWithABadIndexIsRefusedAndTheOldOneKept)
{
  TestSupport::ConsoleCapture console;
  auto mesh = MeshBuilder::Box();
  const uint64_t version = mesh->version();
  // Three vertices allow the indices 0 to 2, so the 3 is out of range.
  EXPECT_FALSE(mesh->SetGeometry({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 3}));
  EXPECT_EQ(mesh->vertexCount(), 24);
  EXPECT_EQ(mesh->version(), version);
  EXPECT_TRUE(console.Contains("geometry rejected"));
  EXPECT_TRUE(mesh->SetGeometry({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2}));
  EXPECT_GT(mesh->version(), version);
  // No normals were passed in: the edges (0,1,0) and (1,0,0) cross to (0,0,-1), which is the
  // normal expected here.
  EXPECT_NEAR(mesh->normals()[0].z, -1.0F, 1e-5F) << "normals computed from the winding";
}

TEST(MeshBuilderTest, MovedVerticesKeepTheRestOfTheGeometryInItsStorage)
{
  TestSupport::ConsoleCapture console;
  auto mesh = MeshBuilder::Box();
  const std::vector<uint32_t> triangles = mesh->triangles();
  const std::vector<Vector2> uv = mesh->uv();
  // Remembered so that the comparison after SetVertices shows the positions were written in place,
  // without a new allocation.
  const Vector3* storage = mesh->vertices().data();
  std::vector<Vector3> moved = mesh->vertices();
  for (Vector3& vertex : moved)
  {
    vertex *= 2.0F;
  }
  const uint64_t version = mesh->version();
  ASSERT_TRUE(mesh->SetVertices(moved));
  EXPECT_EQ(mesh->vertices(), moved);
  EXPECT_EQ(mesh->vertices().data(), storage);
  EXPECT_EQ(mesh->triangles(), triangles);
  EXPECT_EQ(mesh->uv(), uv);
  EXPECT_GT(mesh->version(), version);                // the GPU copy follows
  EXPECT_NEAR(mesh->bounds().size().x, 2.0F, 1e-5F);  // a unit box, twice as large
  EXPECT_NEAR(glm::length(mesh->normals()[0]), 1.0F, 1e-5F);
  // Another count is refused and nothing changes.
  moved.pop_back();
  EXPECT_FALSE(mesh->SetVertices(moved));
  EXPECT_EQ(mesh->vertexCount(), 24);
  EXPECT_TRUE(console.Contains("vertices given for 24"));
}
}  // namespace
