// The interface in the renderer's frame (headless, null backend): overlay canvases go
// over every camera, a canvas drawn through a camera goes right after that camera's
// view, the draw calls are counted, and a sprite that does not load still draws.

#include <gtest/gtest.h>

#include "../../support/ConsoleCapture.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

using namespace Platform;

namespace
{
class UIRenderingTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    render = &engine.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
    UISystem::Of(engine);
    back = AddCamera("Back", 0.0F);
    front = AddCamera("Front", 1.0F);
  }

  static Camera* AddCamera(const std::string& _name, float _depth)
  {
    auto* camera = GameObject::Create(_name)->AddComponent<Camera>();
    camera->depth = _depth;
    return camera;
  }

  static Canvas* AddCanvas(int _images, bool _withText)
  {
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    for (int i = 0; i < _images; ++i)
    {
      RectTransform::Create("Image", &canvas->rectTransform())->gameObject().AddComponent<Image>();
    }
    if (_withText)
    {
      RectTransform::Create("Label", &canvas->rectTransform())->gameObject().AddComponent<Text>()->SetText("Go");
    }
    return canvas;
  }

  Engine engine;
  RenderSystem* render = nullptr;
  Camera* back = nullptr;
  Camera* front = nullptr;
};
}  // namespace

TEST_F(UIRenderingTest, OverlaysDrawOverEveryCameraAndCameraCanvasesAfterTheirCamera)
{
  AddCanvas(2, true);
  Canvas* throughBack = AddCanvas(1, false);
  throughBack->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  throughBack->SetWorldCamera(back);
  engine.StepFrame(1.0F / 60.0F);

  const RenderFrame& frame = render->lastFrame();
  ASSERT_EQ(frame.passes.size(), 2U);
  EXPECT_EQ(frame.passes[0].screenItems.size(), 1U);  // the back camera's view, then its canvas
  EXPECT_TRUE(frame.passes[1].screenItems.empty());
  ASSERT_EQ(frame.overlayItems.size(), 3U);  // two quads and a text
  EXPECT_EQ(render->lastStats().screenDrawCalls, 4);
  EXPECT_EQ(render->lastStats().drawCalls, 4);  // the cameras clear, but draw no sky

  back->gameObject().SetActive(false);  // no camera to draw after: it joins the overlay
  engine.StepFrame(1.0F / 60.0F);
  EXPECT_EQ(render->lastFrame().overlayItems.size(), 4U);
}

TEST_F(UIRenderingTest, AHiddenCanvasGroupDrawsNothingAndAHalfFadedOneHalvesTheAlpha)
{
  Canvas* canvas = AddCanvas(1, false);
  auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
  group->SetAlpha(0.0F);
  engine.StepFrame(1.0F / 60.0F);
  EXPECT_EQ(render->lastStats().screenDrawCalls, 0);

  group->SetAlpha(0.5F);
  engine.StepFrame(1.0F / 60.0F);
  const RenderFrame& frame = render->lastFrame();
  ASSERT_EQ(frame.overlayItems.size(), 1U);
  EXPECT_FLOAT_EQ(frame.dynamicVertices[frame.overlayItems[0].firstVertex].color.a, 0.5F);
}

TEST_F(UIRenderingTest, ASpriteThatDoesNotLoadIsReportedOnceAndDrawsItsColour)
{
  TestSupport::ConsoleCapture console;
  Canvas* canvas = AddCanvas(1, false);
  canvas->GetComponentInChildren<Image>()->SetSprite({"ui/no_such_sprite", {0, 0, 1, 1}});
  engine.StepFrames(2, 1.0F / 60.0F);
  const RenderFrame& frame = render->lastFrame();
  ASSERT_EQ(frame.overlayItems.size(), 1U);
  EXPECT_EQ(frame.overlayItems[0].texture, nullptr);
  int reports = 0;
  for (const auto& line : console.Lines())
  {
    reports += line.text.find("ui/no_such_sprite") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(reports, 1);
}

// A text keeps its layout between frames; what is typed into it must still be drawn.
TEST_F(UIRenderingTest, ATextDrawsItsCurrentStringEachFrame)
{
  if (!Font::Default())
  {
    GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  }
  Canvas* canvas = AddCanvas(0, true);
  Text* label = canvas->GetComponentInChildren<Text>();
  const struct
  {
    const char* text;
    uint32_t glyphs;
  } steps[] = {{"Go", 2}, {"Go", 2}, {"Goal", 4}, {"Go al", 4}, {"G\no", 2}, {"", 0}, {"Win", 3}};
  for (const auto& step : steps)
  {
    SCOPED_TRACE(step.text);
    label->SetText(step.text);
    engine.StepFrame(1.0F / 60.0F);
    const RenderFrame& frame = render->lastFrame();
    ASSERT_EQ(frame.overlayItems.size(), step.glyphs > 0 ? 1U : 0U);
    if (step.glyphs > 0)
    {
      EXPECT_EQ(frame.overlayItems[0].vertexCount, step.glyphs * 6);
    }
  }
}

// A wrapped, clipped label keeps its layout between frames, so a change of its rectangle
// must lay it out again: a narrow box shows the first words only, one a line, and widened
// again it shows every word; nothing is ever drawn outside the box.
TEST_F(UIRenderingTest, AWrappedLabelFollowsItsRectangleWhenItIsResized)
{
  const std::shared_ptr<Font> font = Font::Default();
  if (!font)
  {
    GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  }
  Canvas* canvas = AddCanvas(0, true);
  Text* label = canvas->GetComponentInChildren<Text>();
  label->SetText("aaa bbb ccc ddd eee fff");
  label->SetWrap(true);
  label->SetClip(true);
  label->SetAlignment(TextAnchor::UpperLeft);
  engine.StepFrame(1.0F / 60.0F);
  const float pixels = label->fontSize() * label->transform().lossyScale().y;
  const float scale = pixels / font->pixelHeight();
  const float word = font->MeasureWidth("aaa") * scale;
  const float twoLines = (font->ascent() - font->descent() + font->lineHeight()) * scale + 1.0F;
  const float perUnit = label->transform().lossyScale().y;

  const struct
  {
    const char* what;
    Vector2 pixelSize;
    uint32_t glyphs;
  } steps[] = {
      {"wide: one line, every word", {word * 12.0F, twoLines}, 18},
      {"narrow: a word a line, two lines fit", {word * 1.5F, twoLines}, 6},
      {"narrow and low: one line", {word * 1.5F, twoLines * 0.5F}, 3},
      {"wide again", {word * 12.0F, twoLines}, 18},
  };
  for (const auto& step : steps)
  {
    SCOPED_TRACE(step.what);
    label->rectTransform().SetSize(step.pixelSize / perUnit);
    engine.StepFrame(1.0F / 60.0F);
    const RenderFrame& frame = render->lastFrame();
    ASSERT_EQ(frame.overlayItems.size(), 1U);
    const DrawItem& item = frame.overlayItems[0];
    EXPECT_EQ(item.vertexCount, step.glyphs * 6);
    const std::array<Vector2, 4> box = label->ScreenCorners();
    for (uint32_t v = item.firstVertex; v < item.firstVertex + item.vertexCount; ++v)
    {
      const Vector3& at = frame.dynamicVertices[v].position;
      EXPECT_GE(at.x, box[0].x - 1e-3F);
      EXPECT_LE(at.x, box[2].x + 1e-3F);
      EXPECT_GE(at.y, box[0].y - 1e-3F);
      EXPECT_LE(at.y, box[2].y + 1e-3F);
    }
  }
}
