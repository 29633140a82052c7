// UTF-8 decoding and font layout.

#include <cstdio>

#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/Utf8.h"
#include "support/ConsoleCapture.h"

using namespace Platform;

namespace
{
TEST(Utf8Test, DecodesValidTextAndReplacesMalformedBytes)
{
  struct Case
  {
    const char* name;
    std::string text;
    std::vector<uint32_t> expected;
  };
  const uint32_t bad = REPLACEMENT_CHARACTER;
  const Case cases[] = {
      {"ascii", "Ab", {'A', 'b'}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"three bytes", "\xE2\x82\xAC", {0x20AC}},
      {"four bytes", "\xF0\x9F\x91\x91", {0x1F451}},
      {"cut short", "\xE2\x82", {bad}},
      {"stray continuation",
       "\x80"
       "a",
       {bad, 'a'}},
      {"overlong", "\xC0\xAF", {bad}},
      {"surrogate", "\xED\xA0\x80", {bad}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeUtf8(c.text), c.expected);
  }
}

class FontTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    font = Font::Default();
    if (!font)
    {
      GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
  }
  std::shared_ptr<Font> font;
};

TEST_F(FontTest, LayoutAdvancesAlongTheLineAndBreaksAtNewlines)
{
  const auto quads = font->Layout("Hi");
  ASSERT_EQ(quads.size(), 2U);
  EXPECT_GT(quads[1].min.x, quads[0].min.x);
  EXPECT_GT(quads[0].max.y, 0.0F) << "glyphs rise above the baseline";
  EXPECT_GT(quads[0].uvMax.x, quads[0].uvMin.x);
  const auto two = font->Layout("H\nH");
  ASSERT_EQ(two.size(), 2U);
  EXPECT_NEAR(two[1].min.x, two[0].min.x, 1e-4F);
  EXPECT_NEAR(two[0].min.y - two[1].min.y, font->lineHeight(), 1e-3F);
  EXPECT_EQ(font->LineCount("H\nH"), 2);
  EXPECT_GT(font->MeasureWidth("WWW"), font->MeasureWidth("iii"));
}

TEST_F(FontTest, AccentedLettersHaveGlyphsAndUnknownCharactersDrawAsQuestionMarks)
{
  EXPECT_TRUE(font->HasGlyph(0xE9));    // é
  EXPECT_TRUE(font->HasGlyph(0x0141));  // Ł
  EXPECT_FALSE(font->HasGlyph(0x4E2D));
  EXPECT_NEAR(font->MeasureWidth("\xE4\xB8\xAD"), font->MeasureWidth("?"), 1e-4F);
}

TEST(FontLoadTest, AMissingOrBrokenFileIsReported)
{
  TestSupport::ConsoleCapture console;
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_TRUE(console.Contains("cannot open"));
  const std::string notAFont = testing::TempDir() + "not-a-font.ttf";
  FILE* file = std::fopen(notAFont.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("plain text, not a font", file);
  std::fclose(file);
  EXPECT_EQ(Font::Load(notAFont), nullptr);
  EXPECT_TRUE(console.Contains("not a TrueType font"));
}
}  // namespace

TEST_F(FontTest, WrappingBreaksBetweenWordsAndInsideWordsTooLongForALine)
{
  const float em = font->MeasureWidth("M");
  struct Case
  {
    const char* what;
    std::string text;
    float width;  // in widths of "M"
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"fits", "go go", 20.0F, {"go go"}},
      {"between words", "one two three", 3.4F, {"one", "two", "three"}},
      {"explicit breaks stay", "a\nb c", 20.0F, {"a", "b c"}},
      {"an empty line stays", "a\n\nb", 20.0F, {"a", "", "b"}},
      {"a long word is cut", "MMMMMM", 2.5F, {"MM", "MM", "MM"}},
      {"a long word after a short one", "a MMMMM", 3.5F, {"a", "MMM", "MM"}},
      {"narrower than one character", "MM", 0.1F, {"M", "M"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(font->WrapLines(c.text, c.width * em), c.lines);
  }
  // A character of two bytes is never split.
  const std::string e = "\xC3\x89";
  EXPECT_EQ(font->WrapLines(e + e + e, 1.5F * font->MeasureWidth(e)), (std::vector<std::string>{e, e, e}));
}

namespace
{
std::string EncodeUtf8(uint32_t _code)
{
  std::string out;
  if (_code < 0x80)
  {
    out += static_cast<char>(_code);
  }
  else if (_code < 0x800)
  {
    out += static_cast<char>(0xC0 | (_code >> 6));
    out += static_cast<char>(0x80 | (_code & 0x3F));
  }
  else
  {
    out += static_cast<char>(0xE0 | (_code >> 12));
    out += static_cast<char>(0x80 | ((_code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (_code & 0x3F));
  }
  return out;
}

// Every character the atlas holds, with a line break, an unknown character and a word wide
// enough to wrap.
std::string EveryCharacter()
{
  std::string text;
  for (const auto& [first, last] : {std::pair{32U, 126U}, {160U, 383U}, {0x2013U, 0x2026U}, {0x20ACU, 0x20ACU}})
  {
    for (uint32_t code = first; code <= last; ++code)
    {
      text += EncodeUtf8(code);
    }
    text += "\n";
  }
  return text + "\xE2\x98\x83 Supercalifragilistic";
}
}  // namespace

// A headless run lays text out without drawing a glyph, and lays it out exactly as a font
// whose atlas was drawn at load by stb_truetype's own packing, to the bit.
TEST(FontAtlasTest, LayoutIsTheSameWhetherOrNotTheAtlasWasEverDrawn)
{
  const std::string path = Font::SYSTEM_FONT_PATH;
  for (const float height : {48.0F, 21.0F})
  {
    SCOPED_TRACE("pixel height " + std::to_string(height));
    const std::shared_ptr<Font> drawn = Font::Load(path, height, Font::eAtlas::DrawnNow);
    const std::shared_ptr<Font> metrics = Font::Load(path, height);
    if (!drawn || !metrics)
    {
      GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    }
    EXPECT_TRUE(drawn->atlas()->imageMade());

    const std::string text = EveryCharacter();
    const std::vector<Font::GlyphQuad> expected = drawn->Layout(text);
    const std::vector<Font::GlyphQuad> laidOut = metrics->Layout(text);
    ASSERT_EQ(laidOut.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
      ASSERT_EQ(laidOut[i].min, expected[i].min) << "quad " << i;
      ASSERT_EQ(laidOut[i].max, expected[i].max) << "quad " << i;
      ASSERT_EQ(laidOut[i].uvMin, expected[i].uvMin) << "quad " << i;
      ASSERT_EQ(laidOut[i].uvMax, expected[i].uvMax) << "quad " << i;
    }
    EXPECT_EQ(metrics->MeasureWidth(text), drawn->MeasureWidth(text));
    EXPECT_EQ(metrics->WrapLines(text, height * 6.0F), drawn->WrapLines(text, height * 6.0F));
    EXPECT_EQ(metrics->lineHeight(), drawn->lineHeight());
    EXPECT_FALSE(metrics->atlas()->imageMade()) << "laying text out draws no glyph";
    EXPECT_EQ(metrics->atlas()->width(), drawn->atlas()->width());

    // Drawn later, the atlas is the one drawn at load, pixel for pixel.
    EXPECT_EQ(metrics->atlas()->image().bytes(), drawn->atlas()->image().bytes());
    EXPECT_TRUE(metrics->atlas()->imageMade());
  }
}
