// Flat screen drawing: where text lands inside its box for each alignment, multi-line
// text aligning line by line, and quads carrying their colour and sprite corners.

#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/ScreenDrawList.h"

using namespace Platform;

namespace
{
constexpr float SIZE = 40.0F;
// A 400 x 200 box with its lower-left corner at (100, 100).
const ScreenDrawList::Corners BOX{Vector2{100, 100}, Vector2{100, 300}, Vector2{500, 300}, Vector2{500, 100}};

struct GlyphBounds
{
  Vector2 min{std::numeric_limits<float>::max()};
  Vector2 max{std::numeric_limits<float>::lowest()};
};

GlyphBounds Measure(const RenderFrame& _frame, const DrawItem& _item, size_t _firstGlyph = 0,
                    size_t _glyphs = std::numeric_limits<size_t>::max())
{
  GlyphBounds bounds;
  const size_t end =
      std::min<size_t>(_item.vertexCount,
                       _glyphs == std::numeric_limits<size_t>::max() ? _item.vertexCount : (_firstGlyph + _glyphs) * 6);
  for (size_t i = _firstGlyph * 6; i < end; ++i)
  {
    const Vector3& p = _frame.dynamicVertices[_item.firstVertex + i].position;
    bounds.min = glm::min(bounds.min, Vector2(p));
    bounds.max = glm::max(bounds.max, Vector2(p));
  }
  return bounds;
}

class ScreenDrawListTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    font = Font::Default();
    if (!font)
    {
      GTEST_SKIP() << "no DejaVu Sans on this system";
    }
  }
  std::shared_ptr<Font> font;
  RenderFrame frame;
  std::vector<DrawItem> items;
};
}  // namespace

TEST_F(ScreenDrawListTest, TextSitsAtTheEdgeOrCentreItsAlignmentNames)
{
  struct Case
  {
    int horizontal;
    int vertical;
  };
  const Case cases[] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "horizontal " << c.horizontal << ", vertical " << c.vertical);
    frame.Clear();
    items.clear();
    ScreenDrawList list(frame, items);
    ASSERT_EQ(list.AddText(*font, "Hg", BOX, SIZE, {1, 1, 1, 1}, c.horizontal, c.vertical), 2U);
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].texture, font->atlas().get());
    const GlyphBounds b = Measure(frame, items[0]);
    // Glyphs sit inside the box, against the named edge (allowing for side bearings and
    // the space between the cap height and the ascent).
    EXPECT_GE(b.min.x, 100.0F);
    EXPECT_LE(b.max.x, 500.0F);
    EXPECT_GE(b.min.y, 100.0F);
    EXPECT_LE(b.max.y, 300.0F);
    if (c.horizontal < 0)
    {
      EXPECT_LT(b.min.x, 100.0F + 0.2F * SIZE);
    }
    else if (c.horizontal > 0)
    {
      EXPECT_GT(b.max.x, 500.0F - 0.2F * SIZE);
    }
    else
    {
      EXPECT_NEAR((b.min.x + b.max.x) * 0.5F, 300.0F, 0.15F * SIZE);
    }
    if (c.vertical > 0)
    {
      EXPECT_GT(b.max.y, 300.0F - 0.35F * SIZE);
    }
    else if (c.vertical < 0)
    {
      EXPECT_LT(b.min.y, 100.0F + 0.15F * SIZE);
    }
    else
    {
      EXPECT_NEAR((b.min.y + b.max.y) * 0.5F, 200.0F, 0.2F * SIZE);
    }
    // The glyph block is about as tall as the size asks (cap of H to tail of g).
    EXPECT_NEAR(b.max.y - b.min.y, 0.93F * SIZE, 0.15F * SIZE);
  }
}

TEST_F(ScreenDrawListTest, EachLineOfRightAlignedTextEndsAtTheRightEdge)
{
  ScreenDrawList list(frame, items);
  ASSERT_EQ(list.AddText(*font, "W\nWWWW", BOX, SIZE, {1, 1, 1, 1}, 1, 1), 5U);
  const GlyphBounds first = Measure(frame, items[0], 0, 1);
  const GlyphBounds second = Measure(frame, items[0], 1, 4);
  EXPECT_NEAR(first.max.x, second.max.x, 2.0F);
  EXPECT_GT(first.max.x, 500.0F - 0.2F * SIZE);
  EXPECT_NEAR(first.min.y - second.min.y, font->lineHeight() * SIZE / font->pixelHeight(), 1.0F);
}

TEST_F(ScreenDrawListTest, QuadsKeepTheirCornersColourAndSpriteRectangleAndInvisibleOnesAreSkipped)
{
  ScreenDrawList list(frame, items);
  const Texture sprite(PixelImage(4, 4, {255, 255, 255, 255}));
  const ScreenDrawList::Corners corners{Vector2{0, 0}, Vector2{0, 10}, Vector2{20, 10}, Vector2{20, 0}};
  list.AddQuad(corners, {1, 0, 0, 0.5F}, &sprite, {0.25F, 0.5F, 0.75F, 1.0F});
  list.AddQuad(corners, {1, 1, 1, 0});  // fully transparent: nothing to draw
  list.AddText(*font, "", BOX, SIZE, {1, 1, 1, 1}, 0, 0);
  ASSERT_EQ(items.size(), 1U);
  EXPECT_EQ(items[0].texture, &sprite);
  EXPECT_TRUE(items[0].transparent);
  EXPECT_FALSE(items[0].fog);
  ASSERT_EQ(items[0].vertexCount, 6U);
  const DynamicVertex* v = &frame.dynamicVertices[items[0].firstVertex];
  EXPECT_EQ(v[1].position, Vector3(0, 10, 0));  // upper-left
  EXPECT_EQ(v[1].uv, Vector2(0.25F, 1.0F));
  EXPECT_EQ(v[5].position, Vector3(20, 0, 0));  // lower-right
  EXPECT_EQ(v[5].uv, Vector2(0.75F, 0.5F));
  EXPECT_EQ(v[0].color, Vector4(1, 0, 0, 0.5F));
}

TEST_F(ScreenDrawListTest, WrappedTextStaysInsideItsBoxWidthAndClippedTextInsideTheBox)
{
  const std::string paragraph = "Drive down the road past the pendulums and take the seat of the cannon first";
  struct Case
  {
    const char* what;
    TextFlow flow;
    bool widthKept;   // no glyph right of the box
    bool heightKept;  // no glyph above or below the box
  };
  const Case cases[] = {
      {"neither: one long line", {false, false}, false, true},
      {"wrapped: more lines than fit", {true, false}, true, false},
      {"wrapped and clipped", {true, true}, true, true},
      {"clipped only", {false, true}, true, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    frame.Clear();
    items.clear();
    ScreenDrawList list(frame, items);
    const size_t glyphs = list.AddText(*font, paragraph, BOX, 60.0F, {1, 1, 1, 1}, -1, 0, c.flow);
    ASSERT_EQ(items.size(), 1U);
    const GlyphBounds b = Measure(frame, items[0]);
    EXPECT_EQ(b.max.x <= 500.0F + 0.01F, c.widthKept);
    EXPECT_EQ(b.max.y <= 300.0F + 0.01F && b.min.y >= 100.0F - 0.01F, c.heightKept);
    EXPECT_GE(b.min.x, 100.0F - 0.01F);
    if (c.flow.clip)
    {
      EXPECT_LT(glyphs, 67U) << "glyphs outside the box are dropped";
    }
  }
}

TEST_F(ScreenDrawListTest, AClippedGlyphKeepsTheTexturePartThatStaysVisible)
{
  // A box only half a line tall: the glyphs are cut at its top edge.
  const ScreenDrawList::Corners low{Vector2{0, 0}, Vector2{0, 12}, Vector2{400, 12}, Vector2{400, 0}};
  ScreenDrawList list(frame, items);
  ASSERT_EQ(list.AddText(*font, "H", low, SIZE, {1, 1, 1, 1}, -1, -1, {false, true}), 1U);
  const DynamicVertex* v = &frame.dynamicVertices[items[0].firstVertex];
  EXPECT_FLOAT_EQ(v[1].position.y, 12.0F);  // upper-left, cut at the box's top
  const Font::GlyphQuad whole = font->Layout("H")[0];
  EXPECT_GT(v[1].uv.y, whole.uvMin.y);
  EXPECT_LT(v[1].uv.y, whole.uvMax.y);
  EXPECT_FLOAT_EQ(v[0].uv.y, whole.uvMin.y);  // the bottom keeps its place in the atlas
}
