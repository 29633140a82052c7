// A 3D object shown inside the interface: a red box on its own layer, which the main
// camera leaves out, is drawn by a model view into its rectangle of the screen, and
// nothing of it lands outside; an element drawn after the view covers it, as the rest of
// the interface does. The frame is written as a PNG for a person to look at.

#include <iostream>

#include <gtest/gtest.h>

#include "../render/RenderTestScene.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModelView.h"
#include "platform/ui/UISystem.h"
#include "support/GLWindowFixture.h"

using namespace Platform;

namespace
{
constexpr int WIDTH = 360;
constexpr int HEIGHT = 640;
constexpr int PREVIEW_LAYER = 13;
// The view's rectangle, in reference units from the canvas centre (a third in pixels).
const Vector2 VIEW_AT{-150.0F, 300.0F};
const Vector2 VIEW_SIZE{450.0F, 450.0F};

class UIModelViewPixelTest : public TestSupport::GLWindowFixture
{
 protected:
  UIModelViewPixelTest() : GLWindowFixture(WIDTH, HEIGHT) {}
  void AddSystemsBeforeRender() override { UISystem::Of(engine); }

  static bool IsRed(const Rgba8& _p) { return _p.r > 150 && _p.g < 80 && _p.b < 80; }
};

TEST_F(UIModelViewPixelTest, ARedCarPreviewIsDrawnInsideItsRectangleAndNothingOfItOutside)
{
  if (IsSkipped())
  {
    return;
  }
  RenderSettings::SetSkybox(Material::SkyGradient("Blue", {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}));
  Camera& camera = RenderTest::AddCamera();
  camera.cullingMask = Camera::EVERYTHING & ~(1U << PREVIEW_LAYER);
  // Right in front of the main camera: were the layer not left out, it would fill the middle.
  MeshRenderer& box =
      RenderTest::AddBox({0, 0, 4}, Material::Create("Red", {1, 0, 0, 1}, Material::eShader::Unlit), 1.5F);
  box.gameObject().SetLayer(PREVIEW_LAYER);

  Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  RectTransform* rect = RectTransform::Create("Preview", &canvas->rectTransform());
  rect->SetSizeDelta(VIEW_SIZE);
  rect->SetAnchoredPosition(VIEW_AT);
  auto* view = rect->gameObject().AddComponent<UIModelView>();
  view->m_subject = &box.transform();
  view->m_cullingMask = 1U << PREVIEW_LAYER;
  view->m_turnSpeed = 0.0F;
  // A white strip drawn after the view, over its right edge.
  RectTransform* cover = RectTransform::Create("Cover", &canvas->rectTransform());
  cover->SetSizeDelta({60.0F, 600.0F});
  cover->SetAnchoredPosition(VIEW_AT + Vector2{VIEW_SIZE.x * 0.5F - 30.0F, 0.0F});
  cover->gameObject().AddComponent<Image>()->SetColor({1, 1, 1, 1});

  const PixelImage image = Draw();
  ASSERT_EQ(image.width(), WIDTH);
  const std::string path = testing::TempDir() + "cannonhill-ui-model-view.png";
  ASSERT_TRUE(image.WritePng(path));
  std::cerr << "model view written to " << path << "\n";

  // The rectangle in image pixels (rows from the top).
  const Vector2 centre = Vector2(WIDTH, HEIGHT) * 0.5F + VIEW_AT / 3.0F;
  const int x0 = static_cast<int>(centre.x - VIEW_SIZE.x / 6.0F);
  const int x1 = static_cast<int>(centre.x + VIEW_SIZE.x / 6.0F);
  const int y0 = HEIGHT - static_cast<int>(centre.y + VIEW_SIZE.y / 6.0F);
  const int y1 = HEIGHT - static_cast<int>(centre.y - VIEW_SIZE.y / 6.0F);
  const Rgba8 middle = image.At(static_cast<int>(centre.x), HEIGHT - static_cast<int>(centre.y));
  EXPECT_TRUE(IsRed(middle)) << "the box in the middle of its rectangle: " << int(middle.r) << "," << int(middle.g)
                             << "," << int(middle.b);
  int redInside = 0;
  int redOutside = 0;
  for (int y = 0; y < HEIGHT; ++y)
  {
    for (int x = 0; x < WIDTH; ++x)
    {
      const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
      if (IsRed(image.At(x, y)))
      {
        ++(inside ? redInside : redOutside);
      }
    }
  }
  EXPECT_GT(redInside, (x1 - x0) * (y1 - y0) / 6) << "the box fills a fair part of its rectangle";
  EXPECT_EQ(redOutside, 0) << "nothing of the preview outside its rectangle, nor in the main camera's view";
  const Rgba8 covered = image.At(x1 - 5, HEIGHT - static_cast<int>(centre.y));
  EXPECT_GT(covered.g, 240) << "the element drawn after the view covers it";
  const Rgba8 sky = image.At(x0 + 3, y0 + 3);
  EXPECT_GT(sky.b, 200) << "around the box the screen behind shows (the view clears depth only)";
}
}  // namespace
