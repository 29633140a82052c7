// Interface layout: where anchors, pivot, anchored position and size put an element,
// how the canvas scales the 1080 x 1920 layout to windows, and window points back to
// local points.

#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

using namespace Platform;

namespace
{
// Tolerance for lengths and positions, a thousandth of a unit or pixel. The scale factors are
// compared more tightly.
constexpr float EPS = 1e-3F;

void ExpectNear(const Vector2& _actual, const Vector2& _expected)
{
  EXPECT_NEAR(_actual.x, _expected.x, EPS);
  EXPECT_NEAR(_actual.y, _expected.y, EPS);
}

// A canvas at scale 1 over a 1080 x 1920 window with one 400 x 300 parent centred on it.
class LayoutTest : public ::testing::Test
{
 protected:
  // Runs after the members are constructed, so the engine exists before the first object is
  // created. The panel is given only a size: its place at the canvas centre comes from the
  // defaults of a new rectangle.
  void SetUp() override
  {
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->SetScreenSize(Canvas::REFERENCE_RESOLUTION);
    parent = RectTransform::Create("Panel", &canvas->rectTransform());
    parent->SetSizeDelta({400.0F, 300.0F});
  }

  Engine engine;
  Canvas* canvas = nullptr;
  RectTransform* parent = nullptr;
};
}  // namespace

// Checks the placement rule on single children of the panel. The size is the panel's size times
// the anchor span, plus sizeDelta. The pivot lands on the anchor point moved by anchoredPosition,
// and the lower-left corner lies pivot times size before it.
TEST_F(LayoutTest, AnchorsPivotAndPositionPlaceTheRectangle)
{
  struct Case
  {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 expectedSize;
    Vector2 expectedLowerLeft;  // in window pixels; the panel spans (340, 810)..(740, 1110)
  };
  // For the top anchor, the anchor point is (540, 1110), the offset puts the pivot at (540, 1100),
  // and taking off (50, 50) gives (490, 1050). For the stretch with margins, the size is 400 - 40
  // by 300 - 20, still centred on (540, 960), so it starts at (360, 820).
  const Case cases[] = {
      {"centred", {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0, 0}, {100, 50}, {100, 50}, {490, 935}},
      {"centred and moved", {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {30, -20}, {100, 50}, {100, 50}, {520, 915}},
      {"lower-left anchor, lower-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {100, 50}, {100, 50}, {350, 815}},
      {"upper-right anchor, upper-right pivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {100, 50}, {640, 1060}},
      {"top anchor, pivot at the top", {0.5F, 1}, {0.5F, 1}, {0.5F, 1}, {0, -10}, {100, 50}, {100, 50}, {490, 1050}},
      {"full stretch", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}, {0, 0}, {400, 300}, {340, 810}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}, {-40, -20}, {360, 280}, {360, 820}},
      {"horizontal stretch at the bottom", {0, 0}, {1, 0}, {0.5F, 0}, {0, 0}, {0, 60}, {400, 60}, {340, 810}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Children of earlier cases stay under the panel. They do not disturb the new one, since each
    // is placed from its parent alone.
    RectTransform* child = RectTransform::Create("Child", parent);
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetAnchoredPosition(c.anchoredPosition);
    child->SetSizeDelta(c.sizeDelta);
    ExpectNear(child->size(), c.expectedSize);
    ExpectNear(Vector2{child->GetWorldCorners()[0]}, c.expectedLowerLeft);
    ExpectNear(Vector2{child->GetWorldCorners()[2]}, c.expectedLowerLeft + c.expectedSize);
  }
}

TEST_F(LayoutTest, ResizingTheParentMovesAnchoredChildren)
{
  RectTransform* corner = RectTransform::Create("Corner", parent);
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  corner->SetSizeDelta({10, 10});
  parent->SetSizeDelta({600, 300});
  // Widened to 600 around x = 540, the panel ends at 840 instead of 740, and its top stays at
  // 1110. No frame is stepped in between, so the corners must follow the parent as soon as they
  // are read.
  ExpectNear(Vector2{corner->GetWorldCorners()[2]}, {840, 1110});
}

TEST(CanvasScaleTest, TheReferenceLayoutFitsTheWindow)
{
  struct Case
  {
    Vector2 window;
    Canvas::ScreenMatchMode mode;
    float match;
    float expected;
  };
  // Expand takes the smaller of the width and height ratios and Shrink the larger: 1280 x 720
  // gives 1.185 and 0.375. Matching blends the two, with 0 for width alone and 1 for height alone.
  // The empty window must give 1, as a scale of 0 could not be divided by.
  const Case cases[] = {
      {{1080, 1920}, Canvas::ScreenMatchMode::Expand, 0, 1.0F},
      {{540, 960}, Canvas::ScreenMatchMode::Expand, 0, 0.5F},
      {{1280, 720}, Canvas::ScreenMatchMode::Expand, 0, 0.375F},  // height limits a landscape window
      {{1920, 1080}, Canvas::ScreenMatchMode::Expand, 0, 0.5625F},
      {{720, 1600}, Canvas::ScreenMatchMode::Expand, 0, 2.0F / 3.0F},  // a tall phone: width limits
      {{1280, 720}, Canvas::ScreenMatchMode::Shrink, 0, 1280.0F / 1080.0F},
      {{1280, 720}, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0, 1280.0F / 1080.0F},
      {{1280, 720}, Canvas::ScreenMatchMode::MatchWidthOrHeight, 1, 0.375F},
      {{2160, 960}, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.5F, 1.0F},  // 2 and 0.5 average in log space
      {{0, 0}, Canvas::ScreenMatchMode::Expand, 0, 1.0F},                      // a minimised window
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y << " mode " << static_cast<int>(c.mode));
    EXPECT_NEAR(Canvas::ComputeScaleFactor(c.window, Canvas::REFERENCE_RESOLUTION, c.mode, c.match), c.expected, 1e-4F);
  }
}

TEST(CanvasScaleTest, TheCanvasCoversTheWindowInCanvasUnits)
{
  Engine engine;
  Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  canvas->SetScreenSize({1280, 720});
  EXPECT_NEAR(canvas->scaleFactor(), 0.375F, 1e-5F);
  // The canvas size is the window divided by the scale: 720 / 0.375 is the full 1920 units of
  // height, and the width grows to about 3413 units, more than the reference 1080.
  ExpectNear(canvas->rectTransform().size(), {1280.0F / 0.375F, 1920.0F});
  const auto corners = canvas->rectTransform().GetWorldCorners();
  ExpectNear(Vector2{corners[0]}, {0, 0});
  ExpectNear(Vector2{corners[2]}, {1280, 720});

  // A 200-unit button centred on the canvas is 75 pixels wide on this window.
  RectTransform* button = RectTransform::Create("Button", &canvas->rectTransform());
  button->SetSizeDelta({200, 200});
  const auto buttonCorners = button->GetWorldCorners();
  EXPECT_NEAR(buttonCorners[2].x - buttonCorners[0].x, 75.0F, EPS);
  ExpectNear(Vector2{button->WorldPosition()}, {640, 360});
}

TEST_F(LayoutTest, WindowPointsBecomeLocalPoints)
{
  canvas->SetScreenSize({540, 960});  // scale 0.5: the panel is 200 x 150 pixels around (270, 480)
  RectTransform* child = RectTransform::Create("Child", parent);
  child->SetPivot({0, 0});
  child->SetSizeDelta({100, 100});  // lower-left corner at the panel's centre
  struct Case
  {
    Vector2 screen;
    Vector2 local;
    bool inside;
  };
  // A local point is the distance from the child's lower-left corner divided by the scale: (295 -
  // 270) / 0.5 = 50. The third point lies exactly on the upper-right corner and still counts as
  // inside.
  const Case cases[] = {
      {{270, 480}, {0, 0}, true},
      {{295, 505}, {50, 50}, true},
      {{320, 530}, {100, 100}, true},
      {{250, 480}, {-40, 0}, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
    // Starts at a value no case expects, so a call that leaves it unwritten cannot pass as the
    // first case's (0, 0).
    Vector2 local{-1.0F};
    // Succeeds for the point outside the child as well: the result says that the point could be
    // converted, and containment is a separate question.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*child, c.screen, nullptr, local));
    ExpectNear(local, c.local);
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(*child, c.screen, nullptr), c.inside);
  }
}

TEST_F(LayoutTest, ReparentingKeepsThePlaceOnTheScreen)
{
  RectTransform* coin = RectTransform::Create("Coin", &canvas->rectTransform());
  coin->SetAnchoredPosition({-300, 500});
  const Vector3 before = coin->WorldPosition();
  // With true the coin keeps its place on the screen, (240, 1460), and its offset is worked out
  // anew from the panel.
  coin->SetParent(parent, true);
  EXPECT_NEAR(coin->WorldPosition().x, before.x, EPS);
  EXPECT_NEAR(coin->WorldPosition().y, before.y, EPS);
  ExpectNear(coin->anchoredPosition(), {-300, 500});  // the panel is centred, so the offset is the same

  coin->SetAnchors({0, 0}, {0, 0});
  // The local position counts from the panel's centre whatever the anchors are. That centre is
  // (200, 150) from the lower-left corner, so the anchored position becomes (-300 + 200, 500 +
  // 150) while the coin stays in place.
  coin->SetLocalPosition({-300, 500});
  ExpectNear(coin->anchoredPosition(), {-100, 650});  // measured from the panel's lower-left corner
  EXPECT_NEAR(coin->WorldPosition().x, before.x, EPS);
}
