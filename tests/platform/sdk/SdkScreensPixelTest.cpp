// The back end's screens drawn by the OpenGL backend: the banner strip along the bottom
// with the 3D view laid out above it (a red box in front of the camera stays centred in
// the area above the strip), the house advert and the review question over a scene. The
// frames are written as PNGs for a person to look at. Under Xvfb when a display is set,
// else SDL's offscreen driver; skipped only when neither works.

#include <iostream>

#include <gtest/gtest.h>

#include "../render/RenderTestScene.h"
#include "SdkFixture.h"
#include "platform/render/GLRenderBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/InputSystem.h"
#include "platform/sdk/CanvasSdkScreens.h"
#include "platform/sdk/LocalMobileServices.h"
#include "platform/sdk/SdkAdScreen.h"
#include "platform/sdk/SdkBannerStrip.h"
#include "platform/ui/Button.h"
#include "support/GLWindowFixture.h"

using namespace Platform;

namespace
{
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// The services write into the folder until the engine goes: it is a base, made before
// the window fixture's engine and gone after it.
struct WithSdkFolder
{
  TestSupport::SdkFolder folder;
};

class SdkScreensPixelTest : protected WithSdkFolder, public TestSupport::GLWindowFixture
{
 protected:
  SdkScreensPixelTest() : GLWindowFixture(WIDTH, HEIGHT) {}
  void AddSystemsBeforeRender() override
  {
    engine.AddSystem(std::make_unique<InputSystem>());
    UISystem::Of(engine);
  }
  void SetUp() override
  {
    GLWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
    {
      return;
    }
    RenderSettings::SetSkybox(Material::SkyGradient("Blue", {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}));
    MobileServicesSettings settings;
    settings.dataFolder = folder.Path();
    settings.ads.loadLatencySeconds = 0.0;
    settings.ads.title = "Cannonhill";
    settings.ads.tagline = "Take the cannon. Hold the hill.";
    settings.ads.bannerText = "Cannonhill - race to the cannon!";
    sdk = &engine.AddSystem(std::make_unique<LocalMobileServices>(settings));
    sdk->InitRuntime();
    RenderTest::AddCamera();
    RenderTest::AddBox({0, 0, 5}, Material::Create("Red", {1, 0, 0, 1}, Material::eShader::Unlit), 2.0F);
  }
  void TearDown() override
  {
    GLWindowFixture::TearDown();
    Screen::SetReservedBottom(0);
  }
  PixelImage Frame(const std::string& _name)
  {
    engine.StepFrame(1.0F / 60.0F);
    engine.StepFrame(1.0F / 60.0F);
    PixelImage image = render->CaptureScreenshot();
    const std::string path = testing::TempDir() + "cannonhill-" + _name + ".png";
    EXPECT_TRUE(image.WritePng(path));
    std::cerr << _name << " written to " << path << "\n";
    return image;
  }
  // The rows (from the bottom) the red box covers in the middle column.
  static std::pair<int, int> RedRows(const PixelImage& _image)
  {
    int low = -1;
    int high = -1;
    for (int y = 0; y < _image.height(); ++y)
    {
      const Rgba8 p = _image.At(_image.width() / 2, y);
      if (p.r > 200 && p.g < 60 && p.b < 60)
      {
        const int fromBottom = _image.height() - 1 - y;
        low = low < 0 ? fromBottom : std::min(low, fromBottom);
        high = std::max(high, fromBottom);
      }
    }
    return {low, high};
  }

  LocalMobileServices* sdk = nullptr;
};

TEST_F(SdkScreensPixelTest, BannerStripIsDrawnAndTheViewIsLaidOutAboveIt)
{
  const auto [lowBefore, highBefore] = RedRows(Frame("no-banner"));
  ASSERT_GT(lowBefore, 0);
  EXPECT_NEAR((lowBefore + highBefore) / 2.0, HEIGHT / 2.0, 2.0);

  sdk->ShowBannerAd(IMobileServicesSdk::eBannerPosition::Bottom);
  const PixelImage image = Frame("banner");
  const int strip = SdkBannerStrip::HeightFor(HEIGHT);
  const Rgba8 inStrip = image.At(10, HEIGHT - 1 - strip / 4);
  EXPECT_GT(inStrip.r, 200);
  EXPECT_GT(inStrip.g, 150);
  EXPECT_LT(inStrip.b, 100) << "the banner's yellow";
  const Rgba8 above = image.At(10, HEIGHT - 1 - strip - 3);
  EXPECT_LT(above.r, 30);
  EXPECT_GT(above.b, 200) << "the sky just above the strip";
  const auto [low, high] = RedRows(image);
  EXPECT_NEAR((low + high) / 2.0, strip + (HEIGHT - strip) / 2.0, 2.0) << "centred in the area above the strip";
  EXPECT_LT(high - low, highBefore - lowBefore) << "the shorter view shows the box smaller";

  sdk->HideBannerAd();
  const auto [lowAfter, highAfter] = RedRows(Frame("banner-hidden"));
  EXPECT_EQ(lowAfter, lowBefore);
  EXPECT_EQ(highAfter, highBefore);
}

TEST_F(SdkScreensPixelTest, HouseAdvertAndReviewQuestionCoverTheScene)
{
  sdk->LoadRewardedAd();
  engine.StepFrame(1.0F / 60.0F);
  ASSERT_TRUE(sdk->IsRewardedAdReady());
  sdk->ShowRewardedAd();
  const PixelImage advert = Frame("advert");
  const auto [low, high] = RedRows(advert);
  EXPECT_EQ(low, -1) << "no part of the race shows through the advert";
  ASSERT_TRUE(dynamic_cast<CanvasSdkScreens&>(sdk->screens()).AdScreen()->CloseButton()->Press());
  sdk->RequestRating();
  const PixelImage question = Frame("review-question");
  const Rgba8 card = question.At(WIDTH / 8, HEIGHT / 2);  // the card's margin beside the buttons
  EXPECT_GT(card.r + card.g + card.b, 600) << "the light card of the question";
}
}  // namespace
