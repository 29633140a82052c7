// Leaving meshes outside the view out of the frame changes no pixel: the same crowded scene,
// with boxes across every edge of the screen, behind the camera and past the far plane,
// drawn by the OpenGL backend with culling and without, in a tall and a wide window.

#include <random>

#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "support/GLWindowFixture.h"

using namespace Platform;

namespace
{
struct WindowCase
{
  const char* name;
  int width;
  int height;
};

class GLCullingPixelTest : public TestSupport::GLWindowFixture, public ::testing::WithParamInterface<WindowCase>
{
 protected:
  GLCullingPixelTest() : GLWindowFixture(GetParam().width, GetParam().height) {}

  void BuildScene()
  {
    RenderSettings::SetSkybox(
        Material::SkyGradient("Sky", {0.2F, 0.4F, 0.9F, 1}, {0.8F, 0.9F, 1, 1}, {0.4F, 0.4F, 0.4F, 1}));
    RenderSettings::SetFog(true);
    Camera& camera = RenderTest::AddCamera(50.0F);
    camera.transform().SetPosition({0, 3, -4});
    camera.transform().SetEulerAngles({12, 8, 0});
    camera.farClipPlane = 60.0F;
    GameObject::Create("Sun")->AddComponent<Light>()->transform().SetEulerAngles({50, 30, 0});
    std::mt19937 random(5);
    std::uniform_real_distribution<float> spread(-30.0F, 30.0F);
    std::uniform_real_distribution<float> size(0.2F, 4.0F);
    std::uniform_real_distribution<float> angle(0.0F, 360.0F);
    auto lit = Material::Create("Lit", {0.9F, 0.5F, 0.2F, 1});
    auto glass = Material::Create("Glass", {0.2F, 0.8F, 0.9F, 0.5F}, Material::eShader::Unlit);
    glass->blend = Material::eBlend::AlphaBlend;
    for (int i = 0; i < 250; ++i)
    {
      const Vector3 at{spread(random), spread(random) * 0.3F, spread(random) * 1.2F + 20.0F};
      const float side = size(random);
      if (glm::distance(at, camera.transform().position()) < 8.0F)
      {
        continue;  // one box round the camera would hide the rest
      }
      MeshRenderer& box = RenderTest::AddBox(at, i % 5 == 0 ? glass : lit, side);
      box.transform().SetEulerAngles({angle(random), angle(random), angle(random)});
    }
    // A ground whose centre lies far behind the camera.
    MeshRenderer& ground = RenderTest::AddBox({0, -3, -150}, Material::Create("Ground", {0.3F, 0.6F, 0.3F, 1}));
    ground.transform().SetLocalScale({300, 0.1F, 330});
  }
};

TEST_P(GLCullingPixelTest, TheFrameIsTheSameToThePixelWithAndWithoutCulling)
{
  if (IsSkipped() || HasFatalFailure())
  {
    return;
  }
  BuildScene();
  render->SetCulling(false);
  const PixelImage whole = Draw();
  EXPECT_EQ(render->lastFrame().passes.at(0).culled, 0U);
  render->SetCulling(true);
  const PixelImage culled = Draw();
  EXPECT_GT(render->lastFrame().passes.at(0).culled, 50U) << "the scene has boxes off screen to leave out";
  ASSERT_FALSE(whole.empty());
  ASSERT_EQ(whole.width(), culled.width());
  ASSERT_EQ(whole.height(), culled.height());
  size_t differing = 0;
  for (size_t i = 0; i < whole.bytes().size(); ++i)
  {
    differing += whole.bytes()[i] != culled.bytes()[i] ? 1 : 0;
  }
  EXPECT_EQ(differing, 0U);
}

INSTANTIATE_TEST_SUITE_P(Windows, GLCullingPixelTest,
                         ::testing::Values(WindowCase{"Tall", 108, 192}, WindowCase{"Wide", 192, 108}),
                         [](const ::testing::TestParamInfo<WindowCase>& _info)
                         { return std::string(_info.param.name); });
}  // namespace
