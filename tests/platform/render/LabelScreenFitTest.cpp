// Where a world label is drawn so that it reads: its height on screen held in a range, the
// screen's edges keeping it whole with a margin, far labels faded, and labels off the
// screen or behind the camera not drawn. One camera at the origin looking down +Z on a
// portrait and a landscape viewport.

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/LabelScreenFit.h"

namespace
{
using Platform::LabelScreenFit;
using Platform::Vector2;
using Platform::Vector3;
using Platform::Vector4;

constexpr float FOV = 60.0F;

Platform::Matrix4 ViewProjection(const Vector2& _pixels)
{
  // Left-handed view down +Z, as the game's cameras: flip Z into GL's right-handed clip.
  const Platform::Matrix4 projection = glm::perspective(glm::radians(FOV), _pixels.x / _pixels.y, 0.3F, 1000.0F);
  return projection * glm::scale(Platform::Matrix4(1.0F), Vector3(1.0F, 1.0F, -1.0F));
}

// Where a world point lands, in fractions of the viewport (0..1 from the bottom-left).
Vector2 OnScreen(const Vector3& _point, const Vector2& _pixels)
{
  const Vector4 clip = ViewProjection(_pixels) * Vector4(_point, 1.0F);
  return {clip.x / clip.w * 0.5F + 0.5F, clip.y / clip.w * 0.5F + 0.5F};
}

// One line's height on screen, as a fraction of the viewport's height.
float DrawnHeight(const LabelScreenFit::Placement& _placed, const Vector2& _pixels)
{
  return OnScreen(_placed.centre + Vector3(0.0F, _placed.lineHeight, 0.0F), _pixels).y -
         OnScreen(_placed.centre, _pixels).y;
}

std::optional<LabelScreenFit::Placement> Fit(const Vector3& _at, float _width, const Vector2& _pixels,
                                             float _lineHeight = 0.55F)
{
  const LabelScreenFit::Label label{_at, _lineHeight, _width, 1.0F};
  return LabelScreenFit::Fit(label, {}, ViewProjection(_pixels), Vector3(0.0F), Vector3(0.0F, 1.0F, 0.0F), _pixels);
}

struct SizeCase
{
  const char* name;
  Vector3 at;
  float low;  // the drawn line height, fraction of the viewport's height
  float high;
};

class LabelScreenFitSizes : public testing::TestWithParam<Vector2>
{
};

TEST_P(LabelScreenFitSizes, LineHeightStaysWithinTheReadableRange)
{
  const LabelScreenFit::Settings settings;
  const SizeCase cases[] = {
      {"close up, drawn half the screen high: held at the most",
       {0.0F, 0.0F, 1.0F},
       settings.maxLineHeight,
       settings.maxLineHeight},
      {"in between: drawn as it stands", {0.0F, 0.0F, 14.0F}, settings.minLineHeight, settings.maxLineHeight},
      {"far, a few pixels: held at the least", {0.0F, 0.0F, 60.0F}, settings.minLineHeight, settings.minLineHeight},
  };
  for (const SizeCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const auto placed = Fit(c.at, 3.0F, GetParam());
    ASSERT_TRUE(placed.has_value());
    EXPECT_GE(DrawnHeight(*placed, GetParam()), c.low - 1e-4F);
    EXPECT_LE(DrawnHeight(*placed, GetParam()), c.high + 1e-4F);
    // It stays at the label's distance: only its place on the screen and its size change.
    EXPECT_NEAR(placed->centre.z, c.at.z, 1e-2F * c.at.z);
  }
}

TEST_P(LabelScreenFitSizes, ALabelTheEdgeWouldCutIsPulledInsideWithItsMargin)
{
  const Vector2 pixels = GetParam();
  const LabelScreenFit::Settings settings;
  const float width = 4.0F;  // line heights
  // Just past each edge, 10 m ahead: half the label would be cut.
  const float halfHigh = std::tan(glm::radians(FOV * 0.5F)) * 10.0F;
  const float halfWide = halfHigh * pixels.x / pixels.y;
  const Vector3 corners[] = {{-1.03F * halfWide, 0.0F, 10.0F},
                             {1.03F * halfWide, 0.0F, 10.0F},
                             {0.0F, 1.02F * halfHigh, 10.0F},
                             {0.0F, -1.02F * halfHigh, 10.0F}};
  for (const Vector3& at : corners)
  {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    const auto placed = Fit(at, width, pixels);
    ASSERT_TRUE(placed.has_value());
    const float height = DrawnHeight(*placed, pixels);
    const Vector2 centre = OnScreen(placed->centre, pixels);
    const float halfLabel = width * height * pixels.y / pixels.x * 0.5F;
    const float marginWide = settings.margin * pixels.y / pixels.x;
    EXPECT_GE(centre.x - halfLabel, marginWide - 1e-3F);
    EXPECT_LE(centre.x + halfLabel, 1.0F - marginWide + 1e-3F);
    EXPECT_GE(centre.y - height * 0.5F, settings.margin - 1e-3F);
    EXPECT_LE(centre.y + height * 0.5F, 1.0F - settings.margin + 1e-3F);
  }
}

TEST_P(LabelScreenFitSizes, ALabelWiderThanTheScreenShrinksUntilItFitsWhole)
{
  const Vector2 pixels = GetParam();
  const float width = 60.0F;  // line heights: far wider than any screen at the least height
  const auto placed = Fit({0.0F, 0.0F, 30.0F}, width, pixels);
  ASSERT_TRUE(placed.has_value());
  const float drawnWide = width * DrawnHeight(*placed, pixels) * pixels.y / pixels.x;
  EXPECT_LE(drawnWide, 1.0F - 2.0F * LabelScreenFit::Settings{}.margin * pixels.y / pixels.x + 1e-3F);
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, LabelScreenFitSizes,
                         testing::Values(Vector2(540.0F, 960.0F), Vector2(1920.0F, 1080.0F)));

TEST(LabelScreenFit, LabelsOffTheScreenBehindTheCameraOrFarAwayAreNotDrawn)
{
  const Vector2 pixels{540.0F, 960.0F};
  const struct
  {
    const char* name;
    Vector3 at;
  } cases[] = {
      {"behind the camera", {0.0F, 0.0F, -10.0F}},
      {"wholly off the left edge", {-40.0F, 0.0F, 10.0F}},
      {"wholly above the screen", {0.0F, 30.0F, 10.0F}},
      {"past the fade", {0.0F, 0.0F, 200.0F}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Fit(c.at, 3.0F, pixels).has_value());
  }
}

TEST(LabelScreenFit, FadesOutBetweenItsDistances)
{
  const Vector2 pixels{540.0F, 960.0F};
  const LabelScreenFit::Settings settings;
  float last = 2.0F;
  for (const float distance : {10.0F, settings.fadeStart, 90.0F, 110.0F, settings.fadeEnd - 1.0F})
  {
    SCOPED_TRACE(distance);
    const auto placed = Fit({0.0F, 0.0F, distance}, 3.0F, pixels);
    ASSERT_TRUE(placed.has_value());
    EXPECT_LE(placed->alpha, last);
    last = placed->alpha;
  }
  EXPECT_FLOAT_EQ(Fit({0.0F, 0.0F, 10.0F}, 3.0F, pixels)->alpha, 1.0F);
  EXPECT_LT(last, 0.05F);
}
}  // namespace
