// The renderer's components against the null backend: what each adds to a frame.

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Decal.h"
#include "platform/render/Light.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TrailRenderer.h"
#include "support/ConsoleCapture.h"

using namespace Platform;

namespace
{
// Runs the scene components through an engine and a render system whose backend draws no pixels,
// and reads what they leave in the frame record. A test usually builds its scene, lets OnlyPass
// step one frame, and inspects the draw items, lighting or vertices of the pass it gets back.
// Tests with two cameras or none step the engine themselves and read lastFrame. A pass belongs to
// the render system's last frame, so tests ask for a new one after each change to the scene.
class NullRendererTest : public ::testing::Test
{
 protected:
  NullRendererTest()
  {
    auto backend = std::make_unique<NullRenderBackend>();
    // The plain pointer has to be taken before the move below, which leaves the local unique_ptr
    // empty.
    m_backend = backend.get();
    m_render = &engine.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
  }

  // Every call advances the engine by a sixtieth of a second, so this is not a plain getter:
  // calling it twice draws two frames. The scene must have exactly one camera that draws. The
  // count is checked with EXPECT because gtest's ASSERT macros need a function returning void.
  const CameraPass& OnlyPass()
  {
    engine.StepFrame(1.0F / 60.0F);
    EXPECT_EQ(m_render->lastFrame().passes.size(), 1U);
    return m_render->lastFrame().passes.front();
  }

  // Owns the render system, which in turn was given the backend; the two pointers below are only
  // views into it.
  Engine engine;
  RenderSystem* m_render = nullptr;
  NullRenderBackend* m_backend = nullptr;
};

TEST_F(NullRendererTest, PropertyBlockColoursOneRendererAndLeavesTheSharedMaterial)
{
  RenderTest::AddCamera();
  auto shared = Material::Create("Splat", Vector4(1.0F));
  MeshRenderer& painted = RenderTest::AddBox({-1, 0, 5}, shared);
  MeshRenderer& plain = RenderTest::AddBox({1, 0, 5}, shared);
  MaterialPropertyBlock block;
  block.SetColor(Material::BASE_COLOR, {0, 1, 0, 1});
  painted.SetPropertyBlock(block);

  const CameraPass& pass = OnlyPass();
  ASSERT_EQ(pass.items.size(), 2U);
  for (const DrawItem& item : pass.items)
  {
    // The fourth column of the model matrix is the translation, so the sign of x tells the box at
    // -1 from the one at 1 without relying on the draw order.
    const bool isPainted = item.model[3].x < 0.0F;
    EXPECT_EQ(item.material, shared.get()) << "no copy of the material is drawn";
    // The block's colour is already resolved into the draw item, which is how two items with one
    // material can differ in colour.
    EXPECT_EQ(item.color, isPainted ? Vector4(0, 1, 0, 1) : Vector4(1.0F));
  }
  EXPECT_EQ(shared->color(), Vector4(1.0F));
  EXPECT_EQ(plain.sharedMaterial(), shared);

  // material() gives the renderer its own copy: editing it leaves the other renderer alone.
  plain.material().SetColor({0, 0, 1, 1});
  // After material() the renderer's own copy is what sharedMaterial() returns, hence the different
  // pointer.
  EXPECT_NE(plain.sharedMaterial(), shared);
  EXPECT_EQ(shared->color(), Vector4(1.0F));
}

TEST_F(NullRendererTest, CullingMaskDecidesWhichCamerasDrawAnObject)
{
  Camera& first = RenderTest::AddCamera();
  Camera& second = RenderTest::AddCamera();
  // The higher depth puts this camera's pass second, which the indices into passes below rely on.
  second.depth = 1.0F;
  // Every bit set except the one for layer 8.
  first.cullingMask = ~(1U << 8);
  MeshRenderer& box = RenderTest::AddBox({0, 0, 5}, Material::Create("Red", {1, 0, 0, 1}));
  box.gameObject().SetLayer(8);
  RenderTest::AddBox({0, 2, 5}, Material::Create("Blue", {0, 0, 1, 1}));

  engine.StepFrame(1.0F / 60.0F);
  const auto& passes = m_render->lastFrame().passes;
  ASSERT_EQ(passes.size(), 2U);
  EXPECT_EQ(passes[0].items.size(), 1U) << "the first camera leaves out layer 8";
  EXPECT_EQ(passes[1].items.size(), 2U);
  // One item in the first pass and two in the second.
  EXPECT_EQ(m_backend->lastStats().drawCalls, 3);
}

TEST_F(NullRendererTest, InactiveAndDisabledRenderersAreNotDrawn)
{
  RenderTest::AddCamera();
  MeshRenderer& hidden = RenderTest::AddBox({0, 0, 5}, Material::Create("A", Vector4(1.0F)));
  MeshRenderer& disabled = RenderTest::AddBox({0, 0, 6}, Material::Create("B", Vector4(1.0F)));
  RenderTest::AddBox({0, 0, 7}, Material::Create("C", Vector4(1.0F)));
  // Two separate switches are tried: this one turns off the whole object, the next only the
  // renderer component. Box C alone is left.
  hidden.gameObject().SetActive(false);
  disabled.SetEnabled(false);
  EXPECT_EQ(OnlyPass().items.size(), 1U);
}

// Walks one scene through each way a renderer can leave the draw list and, for the first two, come
// back. The counts run 2, 1, 2 with the component switch and 1, 2 with the object switch, then 1
// for good after the destruction.
TEST_F(NullRendererTest, RenderersComeAndGoWithEnablingActivationAndDestruction)
{
  Camera& camera = RenderTest::AddCamera();
  MeshRenderer& box = RenderTest::AddBox({0, 0, 5}, Material::Create("A", Vector4(1.0F)));
  MeshRenderer& other = RenderTest::AddBox({0, 0, 6}, Material::Create("B", Vector4(1.0F)));
  EXPECT_EQ(OnlyPass().items.size(), 2U);
  box.SetEnabled(false);
  EXPECT_EQ(OnlyPass().items.size(), 1U);
  box.SetEnabled(true);
  other.gameObject().SetActive(false);
  EXPECT_EQ(OnlyPass().items.size(), 1U);
  other.gameObject().SetActive(true);
  EXPECT_EQ(OnlyPass().items.size(), 2U);
  Object::Destroy(&box.gameObject());
  engine.StepFrame(1.0F / 60.0F);  // destroyed at the end of this frame
  EXPECT_EQ(OnlyPass().items.size(), 1U);
  camera.SetEnabled(false);
  // Stepped directly, because OnlyPass expects a pass and this frame must have none.
  engine.StepFrame(1.0F / 60.0F);
  EXPECT_TRUE(m_render->lastFrame().passes.empty()) << "a switched-off camera draws no pass";
}

TEST(RenderRegistryTest, ARenderSystemAddedAfterTheSceneFindsWhatIsAlreadyActive)
{
  // The fixture is no use here: it adds its render system before a test can create anything, and
  // this test needs the scene to come first.
  Engine engine;
  RenderTest::AddCamera();
  RenderTest::AddBox({0, 0, 5}, Material::Create("A", Vector4(1.0F)));
  GameObject::Create("Sun")->AddComponent<Light>()->intensity = 0.5F;
  auto& render = engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
  RenderTest::AddBox({0, 0, 6}, Material::Create("B", Vector4(1.0F)));  // joins on its own, listed once
  engine.StepFrame(1.0F / 60.0F);
  ASSERT_EQ(render.lastFrame().passes.size(), 1U);
  // Box A was found when the system was added and box B registered itself afterwards; a renderer
  // listed twice would make this 3.
  EXPECT_EQ(render.lastFrame().passes.front().items.size(), 2U);
  EXPECT_TRUE(render.lastFrame().lighting.hasLight);
}

TEST_F(NullRendererTest, LightAmbientSkyAndFogReachTheFrame)
{
  Camera& camera = RenderTest::AddCamera();
  GameObject* sun = GameObject::Create("Sun");
  // Unrotated, a light shines along +Z; a pitch of 90 degrees turns that to -Y, the direction
  // checked below.
  sun->transform().SetEulerAngles({90.0F, 0.0F, 0.0F});  // straight down
  sun->AddComponent<Light>()->intensity = 0.5F;
  RenderSettings::SetAmbientLight({0.1F, 0.2F, 0.3F, 1.0F});
  auto sky = Material::SkyGradient("Sky", {0, 0, 1, 1}, {0.5F, 0.5F, 1, 1}, {0.2F, 0.2F, 0.2F, 1});
  RenderSettings::SetSkybox(sky);
  RenderSettings::SetFog(true);

  const CameraPass& pass = OnlyPass();
  const FrameLighting& lighting = m_render->lastFrame().lighting;
  EXPECT_TRUE(lighting.hasLight);
  EXPECT_NEAR(lighting.lightDirection.y, -1.0F, 1e-5F);
  // The light's intensity reaches the frame already multiplied into its colour.
  EXPECT_NEAR(lighting.lightColor.r, 0.5F, 1e-5F);
  EXPECT_EQ(lighting.ambient, Vector3(0.1F, 0.2F, 0.3F));
  EXPECT_TRUE(lighting.fog.fog);
  EXPECT_EQ(pass.sky, sky.get());

  // A solid-colour camera ignores the sky; switching the sky per sub-level is one call.
  camera.clearFlags = Camera::eClearFlags::SolidColor;
  EXPECT_EQ(OnlyPass().sky, nullptr);
  camera.clearFlags = Camera::eClearFlags::Skybox;
  // The colours do not matter: only the material's pointer is compared.
  auto night = Material::SkyGradient("Night", Vector4(0), Vector4(0), Vector4(0));
  RenderSettings::SetSkybox(night);
  EXPECT_EQ(OnlyPass().sky, night.get());
}

// The boxes are added in an order that matches neither rule, so an unsorted list fails. Opaque
// surfaces come first and nearest first, z 3 then 12; the see-through ones follow farthest first,
// z 9 then 4.
TEST_F(NullRendererTest, TransparentSurfacesDrawAfterOpaqueOnesFarthestFirst)
{
  RenderTest::AddCamera();
  auto glass = Material::Create("Glass", {1, 1, 1, 0.5F});
  glass->blend = Material::eBlend::AlphaBlend;
  RenderTest::AddBox({0, 0, 4}, glass);
  RenderTest::AddBox({0, 0, 9}, glass);
  RenderTest::AddBox({0, 0, 12}, Material::Create("Far", Vector4(1.0F)));
  RenderTest::AddBox({0, 0, 3}, Material::Create("Near", Vector4(1.0F)));

  const CameraPass& pass = OnlyPass();
  ASSERT_EQ(pass.items.size(), 4U);
  EXPECT_FALSE(pass.items[0].transparent);
  EXPECT_LT(pass.items[0].distance, pass.items[1].distance);
  EXPECT_TRUE(pass.items[2].transparent);
  EXPECT_GT(pass.items[2].distance, pass.items[3].distance);
}

// Surfaces at the same distance (or the same queue and distance) keep the order their
// renderers added them in, frame after frame: the sort must be stable without being
// std::stable_sort.
TEST_F(NullRendererTest, EqualKeysDrawInTheOrderTheyWereAdded)
{
  RenderTest::AddCamera();
  auto glass = Material::Create("Glass", {1, 1, 1, 0.5F});
  glass->blend = Material::eBlend::AlphaBlend;
  std::vector<const Material*> added;
  for (int i = 0; i < 12; ++i)
  {
    // Alternately opaque and see-through, all 6 m ahead: every key ties.
    auto material = i % 2 == 0 ? Material::Create("Solid" + std::to_string(i), Vector4(1.0F)) : glass;
    added.push_back(material.get());
    // Spreads the boxes over a grid three wide and four high, so that they differ in place but not
    // in depth: i = 8 gives x = 2 - 1 = 1 and y = 2 - 1.5 = 0.5.
    RenderTest::AddBox({static_cast<float>(i % 3) - 1.0F, static_cast<float>(i / 3) - 1.5F, 6}, material);
  }
  for (int frame = 0; frame < 3; ++frame)
  {
    SCOPED_TRACE(frame);
    const CameraPass& pass = OnlyPass();
    ASSERT_EQ(pass.items.size(), added.size());
    std::vector<const Material*> drawn;
    std::vector<const Material*> expected;
    for (const DrawItem& item : pass.items)
    {
      drawn.push_back(item.material);
    }
    // Builds the expected list in two walks over the added materials: the even indices, which are
    // solid, then the odd ones, which are glass, each in the order added. That gives 0, 2, 4 up to
    // 10, then 1, 3, 5 up to 11.
    for (bool transparent : {false, true})
    {
      for (size_t i = 0; i < added.size(); ++i)
      {
        if ((i % 2 == 1) == transparent)
        {
          expected.push_back(added[i]);
        }
      }
    }
    EXPECT_EQ(drawn, expected);
  }
}

TEST_F(NullRendererTest, DecalAndBlobShadowLieFlatAndTheShadowFadesWithHeight)
{
  RenderTest::AddCamera();
  GameObject* splat = GameObject::Create("Splat");
  splat->transform().SetPosition({0, 0, 5});
  auto* decal = splat->AddComponent<Decal>();
  MaterialPropertyBlock block;
  block.SetColor(Material::BASE_COLOR, {1, 0, 1, 1});
  decal->SetPropertyBlock(block);
  GameObject* car = GameObject::Create("Car");
  car->transform().SetPosition({2, 0.5F, 5});
  // Tilted on all three axes, so a shadow that simply took over the car's rotation would fail the
  // flatness check below.
  car->transform().SetEulerAngles({30, 45, 10});
  auto* shadow = car->AddComponent<BlobShadow>();

  const CameraPass& pass = OnlyPass();
  ASSERT_EQ(pass.items.size(), 2U);
  for (const DrawItem& item : pass.items)
  {
    // With w = 0 the matrix turns the up axis without moving it, and normalizing takes out the
    // scale, leaving only the direction the surface faces.
    const Vector3 normal = glm::normalize(Vector3(item.model * Vector4(0, 1, 0, 0)));
    EXPECT_NEAR(normal.y, 1.0F, 1e-4F) << "flat on the ground whatever the car's tilt";
    EXPECT_TRUE(item.transparent);
  }
  // The opacity follows the transform at once, so no frame is stepped between these moves: it
  // drops from height 0.5 to 2.5 and is zero at 10.
  const float lowOpacity = shadow->CurrentOpacity();
  car->transform().SetPosition({2, 2.5F, 5});
  EXPECT_LT(shadow->CurrentOpacity(), lowOpacity);
  car->transform().SetPosition({2, 10.0F, 5});
  EXPECT_EQ(shadow->CurrentOpacity(), 0.0F);
  // The item left is the decal; a shadow with zero opacity adds none.
  EXPECT_EQ(OnlyPass().items.size(), 1U) << "a shadow far below a jumping car is not drawn";
}

TEST_F(NullRendererTest, TrailRecordsWhileEmittingAndForgetsOldPoints)
{
  RenderTest::AddCamera();
  GameObject* wheel = GameObject::Create("Wheel");
  auto* trail = wheel->AddComponent<TrailRenderer>();
  trail->time = 1.0F;
  trail->minVertexDistance = 0.1F;
  // Each step moves the wheel 1 m, well past the minimum vertex distance of 0.1, so every Advance
  // lays a point. The five steps take 0.5 s, within the trail's 1 s, so none has expired when they
  // are counted.
  for (int i = 0; i < 5; ++i)
  {
    wheel->transform().SetPosition({0, 0, 5.0F + static_cast<float>(i)});
    trail->Advance(0.1F);
  }
  EXPECT_EQ(trail->points().size(), 5U);
  // Five points span four segments, each drawn as two triangles, which is 6 vertices.
  EXPECT_EQ(OnlyPass().items.at(0).vertexCount, 4U * 6U);

  trail->SetEmitting(false);
  wheel->transform().SetPosition({0, 0, 20});
  trail->Advance(0.1F);
  EXPECT_EQ(trail->points().size(), 5U) << "no points while not emitting";
  // Emitting again must start a new streak. The first ended at z = 9 and this one runs from 21 to
  // 22, so joining them would add a sixth segment to the count below.
  trail->SetEmitting(true);
  wheel->transform().SetPosition({0, 0, 21});
  trail->Advance(0.1F);
  wheel->transform().SetPosition({0, 0, 22});
  trail->Advance(0.1F);
  // Two streaks: 4 segments and 1 segment, none bridging the gap.
  trail->Advance(0.0F);
  // Summed over all items, so the count holds whether the streaks share a draw or have one each.
  // The advances come to 0.8 s and the two frames add about 0.03 s, so the first points are still
  // within their 1 s.
  size_t segments = 0;
  for (const DrawItem& item : OnlyPass().items)
  {
    segments += item.vertexCount / 6;
  }
  EXPECT_EQ(segments, 5U);

  trail->SetEmitting(false);
  // One step of 2 s, longer than the 1 s a point lives, ages out both streaks together.
  trail->Advance(2.0F);
  EXPECT_TRUE(trail->points().empty()) << "points vanish after the trail's time";
}

TEST_F(NullRendererTest, TextLabelDrawsOneQuadPerVisibleGlyph)
{
  if (!Font::Default())
  {
    GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  }
  RenderTest::AddCamera();
  GameObject* name = GameObject::Create("Name");
  name->transform().SetPosition({0, 1, 5});
  auto* label = name->AddComponent<TextLabel>();
  // Four glyphs have a shape. The ë takes two bytes in UTF-8, so a label that counted bytes
  // instead of characters would draw five quads.
  label->text = "Zoë 1";  // the space has no quad
  const CameraPass& pass = OnlyPass();
  ASSERT_EQ(pass.items.size(), 1U);
  EXPECT_EQ(pass.items[0].vertexCount, 4U * 6U);
  EXPECT_EQ(pass.items[0].texture, Font::Default()->atlas().get());
  // Centred on its transform.
  const auto& vertices = m_render->lastFrame().dynamicVertices;
  // The corners start far beyond any vertex, the low one high and the high one low, so the first
  // vertex read replaces both.
  Vector3 low(1e9F);
  Vector3 high(-1e9F);
  // The item owns only a range of the frame's shared vertex array, so reading has to start at its
  // firstVertex.
  for (uint32_t i = 0; i < pass.items[0].vertexCount; ++i)
  {
    low = glm::min(low, vertices[pass.items[0].firstVertex + i].position);
    high = glm::max(high, vertices[pass.items[0].firstVertex + i].position);
  }
  EXPECT_NEAR((low.x + high.x) * 0.5F, 0.0F, 0.1F);
  EXPECT_NEAR((low.y + high.y) * 0.5F, 1.0F, 0.15F);
}

// The label keeps its text laid out between frames; every change of the text or the font
// must still reach the next frame.
TEST_F(NullRendererTest, ATextLabelRedrawsWhenItsTextOrFontChanges)
{
  const std::shared_ptr<Font> font = Font::Default();
  if (!font)
  {
    GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  }
  const std::shared_ptr<Font> big = Font::Load(Font::SYSTEM_FONT_PATH, 96.0F);
  ASSERT_TRUE(big);
  RenderTest::AddCamera();
  GameObject* name = GameObject::Create("Name");
  name->transform().SetPosition({0, 0, 5});
  auto* label = name->AddComponent<TextLabel>();
  struct Step
  {
    const char* text;
    std::shared_ptr<Font> font;  // none: the default
    size_t quads;                // glyphs with a shape
    int lines;
  };
  // The steps are ordered to catch a stale layout. The second repeats the first, so nothing
  // changes; "Anna" and "An\nna" have the same four quads and differ only in lines; the next two
  // change nothing but the font; the empty text must clear the label before "Bo" fills it again.
  const Step steps[] = {
      {"Ann", nullptr, 3, 1}, {"Ann", nullptr, 3, 1},    {"Anna", nullptr, 4, 1}, {"An\nna", nullptr, 4, 2},
      {"An\nna", big, 4, 2},  {"An\nna", nullptr, 4, 2}, {"", nullptr, 0, 1},     {"Bo", nullptr, 2, 1},
  };
  // The first height stored for a line count stays the yardstick, because try_emplace leaves an
  // existing entry alone: "Ann" sets it for one line and the first "An\nna" for two. The large
  // font is thus measured against the default one.
  std::map<int, float> heights;  // by line count, as first drawn
  for (const Step& step : steps)
  {
    SCOPED_TRACE(std::string("\"") + step.text + "\"" + (step.font ? " in the large font" : ""));
    label->text = step.text;
    // Set on every step, also when null, so that the default font returns after the large one.
    label->SetFont(step.font);
    engine.StepFrame(1.0F / 60.0F);
    const CameraPass& pass = m_render->lastFrame().passes.front();
    // An empty text adds no draw item, so the step has to end before the code below reads the
    // first one.
    if (step.quads == 0)
    {
      EXPECT_TRUE(pass.items.empty());
      continue;
    }
    ASSERT_EQ(pass.items.size(), 1U);
    EXPECT_EQ(pass.items[0].vertexCount, step.quads * 6U);
    const auto& vertices = m_render->lastFrame().dynamicVertices;
    float low = 1e9F;
    float high = -1e9F;
    for (uint32_t i = 0; i < pass.items[0].vertexCount; ++i)
    {
      low = std::min(low, vertices[pass.items[0].firstVertex + i].position.y);
      high = std::max(high, vertices[pass.items[0].firstVertex + i].position.y);
    }
    // A label is characterSize tall per line in any font: the block of a line count
    // measures the same each time it is drawn.
    const float first = heights.try_emplace(step.lines, high - low).first->second;
    EXPECT_NEAR(high - low, first, 0.05F * first);
  }
}

// No scene or frame is needed: the capture reports its refusal through an empty image and a
// console line. The console has to be captured before the call for that line to be seen.
TEST_F(NullRendererTest, TheNullBackendHasNoPixelsToCapture)
{
  TestSupport::ConsoleCapture console;
  EXPECT_TRUE(m_render->CaptureScreenshot().empty());
  EXPECT_TRUE(console.Contains("draws no pixels"));
}
}  // namespace
