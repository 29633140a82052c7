// The settings screen drawn by the OpenGL backend over a 3D scene (a red box against a
// blue sky), after a player typed a name and switched the toggle on through the input
// layer: the button's colour, its label, the typed name, the check mark, a sprite the
// right way up and a half-transparent strip blended over the sky. The frame is written
// as a PNG for a person to look at. Under Xvfb when a display is set, else SDL's
// offscreen driver; skipped only when neither works.

#include <cstring>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "../render/RenderTestScene.h"
#include "SettingsTestScreen.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/UISystem.h"
#include "support/GLWindowFixture.h"

using namespace Platform;

namespace
{
constexpr int WIDTH = 360;  // a third of the reference layout
constexpr int HEIGHT = 640;
const Vector2 BADGE_AT{-400.0F, 850.0F};  // in the strip along the top

struct Region
{
  int x0, y0, x1, y1;  // image pixels, rows from the top, inclusive
};

class UIPixelTest : public TestSupport::GLWindowFixture
{
 protected:
  UIPixelTest() : GLWindowFixture(WIDTH, HEIGHT) {}
  void SetUp() override
  {
    GLWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
    {
      return;
    }
    RenderSettings::SetSkybox(Material::SkyGradient("Blue", {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}));
    MakeBadgeAsset();
  }
  void AddSystemsBeforeRender() override
  {
    input = &engine.AddSystem(std::make_unique<InputSystem>());
    UISystem::Of(engine);
  }
  void TearDown() override
  {
    GLWindowFixture::TearDown();
    if (!m_previousRoot.empty())
    {
      Resources::SetRoot(m_previousRoot);
    }
    TextureLibrary::Clear();
  }

  // A sprite in a scratch assets folder: green over yellow, so a flip shows.
  void MakeBadgeAsset()
  {
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "cannonhill-ui-assets";
    std::filesystem::create_directories(root / "ui");
    PixelImage badge(8, 8, {255, 255, 0, 255});
    for (int y = 0; y < 4; ++y)
    {
      for (int x = 0; x < 8; ++x)
      {
        badge.Set(x, y, {0, 200, 0, 255});
      }
    }
    ASSERT_TRUE(badge.WritePng((root / "ui" / "badge.png").string()));
    m_previousRoot = Resources::Root();
    Resources::SetRoot(root);
    TextureLibrary::Clear();
  }

  // A reference-layout point (from the canvas centre) in image pixels (rows from the top).
  static SDL_Point ImagePoint(const Vector2& _reference)
  {
    const Vector2 fromBottomLeft = Vector2(WIDTH, HEIGHT) * 0.5F + _reference / 3.0F;
    return {static_cast<int>(fromBottomLeft.x), HEIGHT - 1 - static_cast<int>(fromBottomLeft.y)};
  }

  void Click(const Vector2& _reference)
  {
    const SDL_Point at = ImagePoint(_reference);  // SDL counts window rows from the top too
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
    {
      SDL_Event event{};
      event.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = at.x;
      event.button.y = at.y;
      input->QueueEvent(event);
    }
  }
  void Type(const char* _text)
  {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, _text, sizeof event.text.text - 1);
    input->QueueEvent(event);
  }

  static int CountNearWhite(const PixelImage& _image, const Region& _region)
  {
    int count = 0;
    for (int y = _region.y0; y <= _region.y1; ++y)
    {
      for (int x = _region.x0; x <= _region.x1; ++x)
      {
        const Rgba8 p = _image.At(x, y);
        count += (p.r > 220 && p.g > 220 && p.b > 220) ? 1 : 0;
      }
    }
    return count;
  }

  static void ExpectColor(const PixelImage& _image, SDL_Point _at, Rgba8 _expected, const char* _what)
  {
    const Rgba8 got = _image.At(_at.x, _at.y);
    const int tolerance = 6;
    EXPECT_NEAR(got.r, _expected.r, tolerance) << _what << " at " << _at.x << "," << _at.y;
    EXPECT_NEAR(got.g, _expected.g, tolerance) << _what << " at " << _at.x << "," << _at.y;
    EXPECT_NEAR(got.b, _expected.b, tolerance) << _what << " at " << _at.x << "," << _at.y;
  }

  InputSystem* input = nullptr;
  std::filesystem::path m_previousRoot;
};
}  // namespace

TEST_F(UIPixelTest, TheScreenDrawsOverTheSceneWithItsColoursLabelsAndSprite)
{
  RenderTest::AddCamera();
  RenderTest::AddBox({0, 0, 5}, Material::Create("Red", {1, 0, 0, 1}, Material::eShader::Unlit), 2.0F);
  UITest::SettingsTestScreen* screen = UITest::SettingsTestScreen::Create();
  RectTransform* badge = RectTransform::Create("Badge", &screen->canvas->rectTransform());
  badge->SetSizeDelta({120, 120});
  badge->SetAnchoredPosition(BADGE_AT);
  badge->gameObject().AddComponent<Image>()->SetSprite({"ui/badge", {0, 0, 1, 1}});
  engine.StepFrame(1.0F / 60.0F);
  Click(UITest::FIELD_AT);
  Type("Rosa");
  engine.StepFrame(1.0F / 60.0F);
  Click(UITest::TOGGLE_AT);
  engine.StepFrame(1.0F / 60.0F);
  ASSERT_EQ(screen->field->text(), "Rosa");
  ASSERT_TRUE(screen->toggle->isOn());

  const PixelImage image = render->CaptureScreenshot();
  ASSERT_EQ(image.width(), WIDTH);
  ASSERT_EQ(image.height(), HEIGHT);
  const std::string path = testing::TempDir() + "cannonhill-ui-screen.png";
  ASSERT_TRUE(image.WritePng(path));
  std::cerr << "screen over the scene written to " << path << "\n";

  ExpectColor(image, ImagePoint({0, -150}), {255, 0, 0, 255}, "the box between the elements");
  ExpectColor(image, ImagePoint(UITest::PLAY_AT + Vector2{-260, 0}), {255, 140, 26, 255}, "the Play button");
  ExpectColor(image, ImagePoint(UITest::TOGGLE_AT), {26, 179, 51, 255}, "the check mark");
  ExpectColor(image, ImagePoint(UITest::TOGGLE_AT + Vector2{-70, -70}), {230, 230, 230, 255}, "the toggle's box");
  ExpectColor(image, ImagePoint({450, 900}), {0, 0, 128, 255}, "the half-black strip over the sky");
  ExpectColor(image, ImagePoint(BADGE_AT + Vector2{0, 40}), {0, 200, 0, 255}, "the badge's top half");
  ExpectColor(image, ImagePoint(BADGE_AT + Vector2{0, -40}), {255, 255, 0, 255}, "the badge's bottom half");

  // The labels: white glyph pixels inside the button's middle and at the field's left.
  const SDL_Point play = ImagePoint(UITest::PLAY_AT);
  EXPECT_GT(CountNearWhite(image, {play.x - 60, play.y - 20, play.x + 60, play.y + 20}), 80) << "PLAY";
  EXPECT_EQ(CountNearWhite(image, {play.x - 98, play.y - 30, play.x - 70, play.y + 30}), 0) << "the label is centred";
  const SDL_Point name = ImagePoint(UITest::FIELD_AT + Vector2{-380, 0});
  EXPECT_GT(CountNearWhite(image, {name.x, name.y - 15, name.x + 80, name.y + 15}), 40) << "the typed name";
}
