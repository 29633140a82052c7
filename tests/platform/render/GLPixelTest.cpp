// Pixels drawn by the OpenGL backend with Mesa's software renderer: under Xvfb when a
// display is set, else through SDL's offscreen driver; skipped only when neither works.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include "RenderTestScene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Window.h"
#include "support/GLWindowFixture.h"

using namespace Platform;

namespace
{
constexpr int WIDTH = 96;
constexpr int HEIGHT = 128;

class GLPixelTest : public TestSupport::GLWindowFixture
{
 protected:
  GLPixelTest() : GLWindowFixture(WIDTH, HEIGHT) {}
  void SetUp() override
  {
    GLWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
    {
      return;
    }
    RenderSettings::SetSkybox(Material::SkyGradient("Blue", {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}));
  }

  static void ExpectColor(const PixelImage& _image, int _x, int _y, Rgba8 _expected, int _tolerance = 8)
  {
    const Rgba8 got = _image.At(_x, _y);
    EXPECT_NEAR(got.r, _expected.r, _tolerance) << "at " << _x << "," << _y;
    EXPECT_NEAR(got.g, _expected.g, _tolerance) << "at " << _x << "," << _y;
    EXPECT_NEAR(got.b, _expected.b, _tolerance) << "at " << _x << "," << _y;
  }
};

TEST_F(GLPixelTest, ARedBoxAheadFillsTheCentreAndTheSkyShowsBlueInTheCorners)
{
  RenderTest::AddCamera();
  RenderTest::AddBox({0, 0, 5}, Material::Create("Red", {1, 0, 0, 1}, Material::eShader::Unlit));
  const PixelImage image = Draw();
  ASSERT_EQ(image.width(), WIDTH);
  ASSERT_EQ(image.height(), HEIGHT);
  ExpectColor(image, WIDTH / 2, HEIGHT / 2, {255, 0, 0, 255});
  ExpectColor(image, 1, 1, {0, 0, 255, 255});
  ExpectColor(image, WIDTH - 2, HEIGHT - 2, {0, 0, 255, 255});
}

TEST_F(GLPixelTest, APropertyBlockColoursOneBoxAndNotItsNeighbour)
{
  RenderTest::AddCamera();
  auto shared = Material::Create("White", Vector4(1.0F), Material::eShader::Unlit);
  MeshRenderer& left = RenderTest::AddBox({-1.2F, 0, 6}, shared);
  RenderTest::AddBox({1.2F, 0, 6}, shared);
  MaterialPropertyBlock block;
  block.SetColor(Material::BASE_COLOR, {0, 1, 0, 1});
  left.SetPropertyBlock(block);
  const PixelImage image = Draw();
  Camera& camera = *Camera::main();
  const Vector3 leftCentre = camera.WorldToScreenPoint({-1.2F, 0, 5.5F});
  const Vector3 rightCentre = camera.WorldToScreenPoint({1.2F, 0, 5.5F});
  // Screen points count from the bottom; image rows from the top.
  ExpectColor(image, static_cast<int>(leftCentre.x), HEIGHT - 1 - static_cast<int>(leftCentre.y), {0, 255, 0, 255});
  ExpectColor(image, static_cast<int>(rightCentre.x), HEIGHT - 1 - static_cast<int>(rightCentre.y),
              {255, 255, 255, 255});
}

TEST_F(GLPixelTest, TheSunLightsFacesTurnedToItAndAmbientTheRest)
{
  RenderTest::AddCamera();
  RenderSettings::SetAmbientLight({0.2F, 0.2F, 0.2F, 1.0F});
  GameObject* sun = GameObject::Create("Sun");  // shining the way the camera looks, from behind it
  sun->AddComponent<Light>()->intensity = 0.8F;
  sun->GetComponent<Light>()->color = Vector4(1.0F);
  RenderTest::AddBox({0, 0, 5}, Material::Create("Grey", Vector4(1.0F)));
  // The face the camera sees is turned to the sun: ambient 0.2 plus light 0.8.
  ExpectColor(Draw(), WIDTH / 2, HEIGHT / 2, {255, 255, 255, 255}, 10);
  sun->transform().SetEulerAngles({0, 180, 0});  // now it lights the far face only
  ExpectColor(Draw(), WIDTH / 2, HEIGHT / 2, {51, 51, 51, 255}, 10);
}

TEST_F(GLPixelTest, ABlobShadowDarkensTheGroundUnderItsObject)
{
  Camera& camera = RenderTest::AddCamera();
  camera.transform().SetPosition({0, 6, 0});
  camera.transform().SetEulerAngles({90, 0, 0});  // looking straight down
  GameObject* ground = GameObject::Create("Ground");
  auto* plane = ground->AddComponent<MeshRenderer>();
  plane->SetMesh(MeshBuilder::Plane(50, 50));
  plane->SetSharedMaterial(Material::Create("Grey", Vector4(0.8F, 0.8F, 0.8F, 1), Material::eShader::Unlit));
  GameObject* car = GameObject::Create("Car");
  car->transform().SetPosition({0, 0.5F, 0});
  car->AddComponent<BlobShadow>()->size = 3.0F;
  const PixelImage image = Draw();
  const Rgba8 under = image.At(WIDTH / 2, HEIGHT / 2);
  const Rgba8 away = image.At(2, 2);
  EXPECT_NEAR(away.r, 204, 4);
  EXPECT_LT(under.r, away.r - 60) << "the spot is dark at its centre";
}

TEST_F(GLPixelTest, TheScreenshotPngDecodesToTheWindowSize)
{
  RenderTest::AddCamera();
  RenderTest::AddBox({0, 0, 5}, Material::Create("Red", {1, 0, 0, 1}, Material::eShader::Unlit));
  const PixelImage image = Draw();
  const std::string path = testing::TempDir() + "cannonhill-shot.png";
  ASSERT_TRUE(image.WritePng(path));
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(width, WIDTH);
  EXPECT_EQ(height, HEIGHT);
  // The top-left corner in the file is the sky, the centre the box.
  EXPECT_EQ(pixels[2], 255);
  const size_t centre = (static_cast<size_t>(HEIGHT / 2) * WIDTH + WIDTH / 2) * 4;
  EXPECT_EQ(pixels[centre], 255);
  EXPECT_EQ(pixels[centre + 2], 0);
  stbi_image_free(pixels);
}
}  // namespace

namespace
{
// Pixels lighter than the blue sky in red and green: white particles drawn over it.
int CountLight(const PixelImage& _image)
{
  int light = 0;
  for (int y = 0; y < _image.height(); ++y)
  {
    for (int x = 0; x < _image.width(); ++x)
    {
      const Rgba8 pixel = _image.At(x, y);
      light += (pixel.r > 128 && pixel.g > 128) ? 1 : 0;
    }
  }
  return light;
}

// A sheet of still white particles 8 m ahead, like the weather: its object starts
// inactive and is switched on during the run.
ParticleSystem& AddSheet(const char* _name, int _count, bool _worldSpace)
{
  GameObject* effect = GameObject::Create(_name);
  effect->transform().SetPosition({0, 0, 8});
  auto* particles = effect->AddComponent<ParticleSystem>();
  particles->shape().shape = ParticleSystem::ShapeModule::eShape::Box;
  particles->shape().boxSize = {6.0F, 6.0F, 1.0F};
  particles->main().startSpeed = MinMaxCurve::Of(0.0F);
  particles->main().startSize = MinMaxCurve::Of(0.5F);
  particles->main().maxParticles = 2000;
  particles->main().worldSpace = _worldSpace;
  particles->emission().rateOverTime = 0.0F;
  particles->emission().bursts.push_back({0.0F, _count});
  return *particles;
}

struct ParticleCase
{
  const char* name;
  bool worldSpace;
  int firstCount;  // the batch of the frames before the sheet: sets the first vertex buffer
  int sheetCount;
};

class GLParticlePixelTest : public GLPixelTest, public ::testing::WithParamInterface<ParticleCase>
{
};

TEST_P(GLParticlePixelTest, ASheetSwitchedOnLaterCoversTheSky)
{
  const ParticleCase& param = GetParam();
  RenderTest::AddCamera();
  ParticleSystem& first = AddSheet("Small", param.firstCount, param.worldSpace);
  first.transform().SetPosition({0, 30, 8});  // drawn but out of view: only its vertices count
  ParticleSystem& sheet = AddSheet("Sheet", param.sheetCount, param.worldSpace);
  sheet.gameObject().SetActive(false);
  EXPECT_EQ(CountLight(Draw()), 0) << "nothing light before the sheet is on";
  Draw();
  sheet.gameObject().SetActive(true);
  const PixelImage image = Draw();
  const size_t sheetVertices = static_cast<size_t>(param.sheetCount) * 6;
  EXPECT_EQ(render->lastFrame().dynamicVertices.size(), sheetVertices + static_cast<size_t>(param.firstCount) * 6);
  // 0.5 m particles packed over a 6 m square at 8 m cover most of the middle of the view.
  EXPECT_GT(CountLight(image), WIDTH * HEIGHT / 4);
  const Rgba8 corner = image.At(1, 1);
  EXPECT_LT(corner.r, 64) << "the sky beside the sheet stays blue";
  // Drawn again, the same frame comes out: the grown buffer keeps its contents.
  EXPECT_EQ(CountLight(Draw()), CountLight(image));
}

const ParticleCase PARTICLE_CASES[] = {
    {"WorldSpaceBeyondTheFirstBuffer", true, 10, 900},
    {"LocalSpaceBeyondTheFirstBuffer", false, 10, 900},
};

INSTANTIATE_TEST_SUITE_P(Sheets, GLParticlePixelTest, ::testing::ValuesIn(PARTICLE_CASES),
                         [](const ::testing::TestParamInfo<ParticleCase>& _info) { return _info.param.name; });

TEST_F(GLPixelTest, ParticlesOnALayerTheCameraLeavesOutAreNotDrawn)
{
  Camera& camera = RenderTest::AddCamera();
  ParticleSystem& sheet = AddSheet("Sheet", 900, true);
  EXPECT_GT(CountLight(Draw()), WIDTH * HEIGHT / 4);
  sheet.gameObject().SetLayer(5);
  camera.cullingMask = Camera::EVERYTHING & ~(1U << 5U);
  EXPECT_EQ(CountLight(Draw()), 0);
}
}  // namespace
