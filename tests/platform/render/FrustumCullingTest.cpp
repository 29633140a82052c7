// Leaving out of a frame the meshes outside the view, checked against an exact witness:
// a mesh is on screen when some triangle of it, clipped to the view volume, keeps a piece.
// Culling may keep a mesh that shows nothing, never drop one that shows something.

#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"

using namespace Platform;

namespace
{
// Sutherland-Hodgman against the six clip planes: whether any of the polygon is left.
bool ClipsToSomething(std::vector<Vector4> _polygon)
{
  const std::array<Vector4, 6> planes = {Vector4(1, 0, 0, 1),  Vector4(-1, 0, 0, 1), Vector4(0, 1, 0, 1),
                                         Vector4(0, -1, 0, 1), Vector4(0, 0, 1, 1),  Vector4(0, 0, -1, 1)};
  for (const Vector4& plane : planes)
  {
    std::vector<Vector4> kept;
    for (size_t i = 0; i < _polygon.size(); ++i)
    {
      const Vector4& a = _polygon[i];
      const Vector4& b = _polygon[(i + 1) % _polygon.size()];
      const float da = glm::dot(plane, a);
      const float db = glm::dot(plane, b);
      if (da >= 0.0F)
      {
        kept.push_back(a);
      }
      if ((da >= 0.0F) != (db >= 0.0F))
      {
        kept.push_back(a + (b - a) * (da / (da - db)));
      }
    }
    _polygon = std::move(kept);
    if (_polygon.empty())
    {
      return false;
    }
  }
  return true;
}

bool OnScreen(const Mesh& _mesh, const Matrix4& _model, const CameraPass& _pass)
{
  const Matrix4 toClip = _pass.projection * _pass.view * _model;
  const std::vector<uint32_t>& triangles = _mesh.triangles();
  for (size_t i = 0; i + 2 < triangles.size(); i += 3)
  {
    std::vector<Vector4> corners;
    for (size_t k = 0; k < 3; ++k)
    {
      corners.push_back(toClip * Vector4(_mesh.vertices()[triangles[i + k]], 1.0F));
    }
    if (ClipsToSomething(corners))
    {
      return true;
    }
  }
  return false;
}

class FrustumCullingTest : public ::testing::Test
{
 protected:
  FrustumCullingTest()
  {
    m_render = &engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    m_camera = &RenderTest::AddCamera();
  }

  // Whether _renderer's mesh is in the only pass of a new frame.
  bool Drawn(const MeshRenderer& _renderer)
  {
    engine.StepFrame(1.0F / 60.0F);
    const CameraPass& pass = m_render->lastFrame().passes.at(0);
    for (const DrawItem& item : pass.items)
    {
      if (item.mesh == _renderer.mesh().get())
      {
        return true;
      }
    }
    return false;
  }

  // Whether some of _renderer's mesh shows in the last frame's view, by the exact witness.
  bool Witness(const MeshRenderer& _renderer)
  {
    return OnScreen(*_renderer.mesh(), _renderer.transform().localToWorldMatrix(), m_render->lastFrame().passes.at(0));
  }

  MeshRenderer& Add(std::shared_ptr<Mesh> _mesh, const Vector3& _position)
  {
    GameObject* object = GameObject::Create("Prop");
    object->transform().SetPosition(_position);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(_mesh));
    return *renderer;
  }

  Engine engine;
  RenderSystem* m_render = nullptr;
  Camera* m_camera = nullptr;
};

struct PlacementCase
{
  const char* name;
  Vector3 size;  // of the box
  Vector3 position;
  Vector3 eulerDegrees;
  bool onScreen;
};

// The camera stands at the origin looking along +Z, 60 degrees high on a 540 x 960 screen:
// ten metres ahead the view reaches 5.77 m up and down and 3.25 m to each side.
TEST_F(FrustumCullingTest, EachPlacementIsDrawnExactlyWhenSomeOfItShows)
{
  const PlacementCase cases[] = {
      {"straight ahead", {1, 1, 1}, {0, 0, 10}, {0, 0, 0}, true},
      {"behind the camera", {1, 1, 1}, {0, 0, -10}, {0, 0, 0}, false},
      {"round the camera itself", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, true},
      {"beyond the far plane", {1, 1, 1}, {0, 0, 1010}, {0, 0, 0}, false},
      {"overlapping the far plane", {1, 1, 30}, {0, 0, 1010}, {0, 0, 0}, true},
      {"a sliver over the right edge", {1, 1, 1}, {3.7F, 0, 10}, {0, 0, 0}, true},
      {"just past the right edge", {1, 1, 1}, {4.05F, 0, 10}, {0, 0, 0}, false},
      {"a sliver over the top edge", {1, 1, 1}, {0, 6.2F, 10}, {0, 0, 0}, true},
      {"just past the top edge", {1, 1, 1}, {0, 6.8F, 10}, {0, 0, 0}, false},
      {"past the left edge", {1, 1, 1}, {-5, 0, 10}, {0, 0, 0}, false},
      {"below the bottom edge", {1, 1, 1}, {0, -8, 10}, {0, 0, 0}, false},
      {"a long wall whose centre is far to the side", {120, 1, 1}, {50, 0, 10}, {0, 0, 0}, true},
      {"a ground whose centre is behind the camera", {200, 0.1F, 200}, {0, -2, -90}, {0, 0, 0}, true},
      {"a plank turned into view from outside", {12, 0.2F, 0.2F}, {6.5F, 0, 10}, {0, 40, 0}, true},
      {"the same plank turned away", {12, 0.2F, 0.2F}, {9.5F, 0, 10}, {0, -40, 0}, false},
      {"a flat sheet at the edge", {2, 0, 2}, {4.1F, 0, 10}, {0, 0, 0}, true},
  };
  for (const PlacementCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    MeshRenderer& renderer = Add(MeshBuilder::Box(c.size), c.position);
    renderer.transform().SetEulerAngles(c.eulerDegrees);
    EXPECT_EQ(Drawn(renderer), c.onScreen);
    EXPECT_EQ(Witness(renderer), c.onScreen) << "the case does not place what it says";
    renderer.gameObject().SetActive(false);
  }
}

TEST_F(FrustumCullingTest, AMovedOrReparentedObjectIsDrawnWhereItIsNow)
{
  MeshRenderer& box = Add(MeshBuilder::Box(), {0, 0, -10});
  EXPECT_FALSE(Drawn(box));
  box.transform().SetPosition({0, 0, 10});
  EXPECT_TRUE(Drawn(box)) << "moved into view";
  box.transform().SetPosition({30, 0, 10});
  EXPECT_FALSE(Drawn(box)) << "moved out again";

  // Under a parent: its parent's moves, scale and turns carry it.
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition({0, 0, -20});
  box.transform().SetParent(&parent->transform(), false);
  box.transform().SetLocalPosition({0, 0, 2});
  EXPECT_FALSE(Drawn(box));
  parent->transform().SetPosition({0, 0, 20});
  EXPECT_TRUE(Drawn(box)) << "the parent moved into view";
  parent->transform().SetLocalScale({0.01F, 0.01F, 0.01F});
  parent->transform().SetPosition({0, 0, -5});
  box.transform().SetLocalPosition({0, 0, 1500});  // 15 m ahead of the camera once scaled
  EXPECT_TRUE(Drawn(box)) << "the parent's scale placed it";
  parent->transform().SetLocalScale(Vector3(1.0F));
  parent->transform().SetEulerAngles({0, 180, 0});
  box.transform().SetLocalPosition({0, 0, -30});
  EXPECT_TRUE(Drawn(box)) << "the parent's turn placed it";

  // Taken to another parent out of view, then back into view with its world pose kept.
  GameObject* away = GameObject::Create("Away");
  away->transform().SetPosition({0, 0, -50});
  box.transform().SetParent(&away->transform(), false);
  EXPECT_FALSE(Drawn(box));
  box.transform().SetParent(&parent->transform(), true);
  box.transform().SetPosition({0, 0, 8});
  EXPECT_TRUE(Drawn(box));
}

TEST_F(FrustumCullingTest, TurningTheCameraOrDisablingARendererChangesWhatIsDrawn)
{
  MeshRenderer& behind = Add(MeshBuilder::Box(), {0, 0, -10});
  EXPECT_FALSE(Drawn(behind));
  m_camera->transform().SetEulerAngles({0, 180, 0});
  EXPECT_TRUE(Drawn(behind)) << "the camera turned round";
  behind.SetEnabled(false);
  EXPECT_FALSE(Drawn(behind)) << "a disabled renderer draws nothing";
  behind.SetEnabled(true);
  EXPECT_TRUE(Drawn(behind));
  // A shake moves the drawn picture, and culling follows the drawn picture.
  m_camera->transform().SetEulerAngles({0, 0, 0});
  MeshRenderer& edge = Add(MeshBuilder::Box(), {3.55F + 0.6F, 0, 10});
  EXPECT_FALSE(Drawn(edge));
  m_camera->drawOffset = {1.0F, 0.0F, 0.0F};
  EXPECT_TRUE(Drawn(edge)) << "shaken towards it";
}

// Many boxes of all sizes, turns and scales around the camera, some far and some huge:
// every box with a piece on screen is drawn, and most of the others are left out.
TEST_F(FrustumCullingTest, NoBoxWithAPieceOnScreenIsEverLeftOut)
{
  std::mt19937 random(11);
  std::uniform_real_distribution<float> spread(-40.0F, 40.0F);
  std::uniform_real_distribution<float> size(0.05F, 6.0F);
  std::uniform_real_distribution<float> angle(0.0F, 360.0F);
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 400; ++i)
  {
    MeshRenderer& box = Add(MeshBuilder::Box({size(random), size(random), size(random)}),
                            {spread(random), spread(random) * 0.5F, spread(random)});
    box.transform().SetEulerAngles({angle(random), angle(random), angle(random)});
    if (i % 7 == 0)
    {
      box.transform().SetLocalScale({-1.5F, 2.0F, 0.5F});  // mirrored and stretched
    }
    boxes.push_back(&box);
  }
  for (const Vector3& look : {Vector3(0, 0, 0), Vector3(20, 130, 0), Vector3(-60, 45, 0)})
  {
    SCOPED_TRACE("camera turned to " + std::to_string(look.y));
    m_camera->transform().SetEulerAngles(look);
    engine.StepFrame(1.0F / 60.0F);
    std::map<const Mesh*, bool> drawn;
    for (const DrawItem& item : m_render->lastFrame().passes.at(0).items)
    {
      drawn[item.mesh] = true;
    }
    int shown = 0;
    int leftOut = 0;
    for (const MeshRenderer* box : boxes)
    {
      const bool onScreen = Witness(*box);
      shown += onScreen ? 1 : 0;
      leftOut += drawn.contains(box->mesh().get()) ? 0 : 1;
      EXPECT_TRUE(!onScreen || drawn.contains(box->mesh().get())) << "a box on screen was left out";
    }
    EXPECT_EQ(static_cast<int>(m_render->lastFrame().passes.at(0).culled), leftOut);
    EXPECT_GT(leftOut, (400 - shown) / 2) << "most boxes off screen are left out";
  }
}
}  // namespace
