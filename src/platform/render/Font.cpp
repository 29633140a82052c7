/*
 * Loads a TrueType file, packs a fixed set of characters into an atlas and turns text into quads,
 * widths and wrapped lines. Load checks the bytes, has PackAtlas place the glyphs, then copies
 * their metrics into the font's glyph table. When drawing is put off, the atlas texture holds the
 * file's bytes and repeats the packing with the same inputs once its pixels are wanted. Layout and
 * measuring read the same table through Find and add up the same advances, and wrapping rests on
 * measuring, so the three agree on how wide a line is.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include "platform/render/Utf8.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Resources.h"

namespace Platform
{
namespace
{
// Side in pixels. Coverage takes one byte a pixel, 1 MiB in all, and the finished image four times
// that.
constexpr int ATLAS_SIZE = 1024;

struct CodeRange
{
  int first;
  // A length, not a last code: {32, 95} covers 32 to 126.
  int count;
};
// Basic Latin, Latin-1, Latin Extended-A, dashes/quotes/bullet/ellipsis, euro sign.
constexpr CodeRange RANGES[] = {{32, 95}, {160, 96}, {256, 128}, {0x2013, 0x2026 - 0x2013 + 1}, {0x20AC, 1}};
// TrueType stores its numbers high byte first, so the bytes 00 01 00 00 read as 0x00010000. There
// is no bounds check here: the caller must know that _at + 3 lies inside the data.
uint32_t ReadBig32(const std::vector<unsigned char>& _data, size_t _at)
{
  return (uint32_t{_data[_at]} << 24) | (uint32_t{_data[_at + 1]} << 16) | (uint32_t{_data[_at + 2]} << 8) |
         uint32_t{_data[_at + 3]};
}

// stb_truetype trusts its input and reads past the end of anything else, so check the
// header and that every table of the directory lies inside the file first.
bool LooksLikeTrueType(const std::vector<unsigned char>& _data)
{
  // The fixed header takes 12 bytes, and the reads of the tag and table count below rely on them
  // being there.
  if (_data.size() < 12)
  {
    return false;
  }
  const uint32_t tag = ReadBig32(_data, 0);
  if (tag != 0x00010000U && tag != 0x74727565U /* true */ && tag != 0x4F54544FU /* OTTO */)
  {
    return false;
  }
  // Each directory record takes 16 bytes after the header, so a font with 10 tables needs at least
  // 172 bytes.
  const size_t tables = (size_t{_data[4]} << 8) | size_t{_data[5]};
  if (tables == 0 || 12 + tables * 16 > _data.size())
  {
    return false;
  }
  for (size_t i = 0; i < tables; ++i)
  {
    const size_t entry = 12 + i * 16;
    // A record holds tag, checksum, offset and length, four bytes each. The last two are widened
    // to 64 bits so that their sum cannot wrap: 0xFFFFFFF0 + 0x20 would come out as 0x10 in 32
    // bits and pass the test.
    const uint64_t offset = ReadBig32(_data, entry + 8);
    const uint64_t length = ReadBig32(_data, entry + 12);
    if (offset + length > _data.size())
    {
      return false;
    }
  }
  return true;
}

// The whole file; none (reported) when it cannot be read.
std::optional<std::vector<unsigned char>> ReadFontFile(const std::string& _path)
{
  try
  {
    std::ifstream file(_path, std::ios::binary);
    if (!file)
    {
      Console::Error("Font: cannot open " + _path);
      return std::nullopt;
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  catch (const std::exception& e)
  {
    Console::Error("Font: cannot read " + _path + ": " + e.what());
    return std::nullopt;
  }
}

// The glyphs of RANGES placed in one atlas of ATLAS_SIZE squared: where each goes and its
// metrics, and, when asked, their coverage drawn into the atlas.
struct PackedAtlas
{
  std::vector<unsigned char> coverage;                // empty unless drawn
  std::vector<std::vector<stbtt_packedchar>> glyphs;  // one list per range of RANGES
  // False as soon as one code point got no entry. Load only warns about it, and the rest of the
  // atlas stays usable.
  bool fitted = false;
};

// Empty pixels kept beside each glyph, so that filtered sampling does not pick up a neighbour.
// PlaceGlyphs takes off the same margin that stb_truetype adds to the rects, so both must use this
// one value.
constexpr int PADDING = 1;

// What stb_truetype's stbtt_PackFontRangesRenderIntoRects records of each packed glyph,
// with the same arithmetic, without drawing it: the metrics of a font nobody will draw.
bool PlaceGlyphs(const stbtt_fontinfo& _info, std::vector<stbtt_pack_range>& _ranges, std::vector<stbrp_rect>& _rects)
{
  bool fitted = true;
  // Runs on across the ranges, because the rects lie in one flat list in the order the ranges were
  // gathered.
  size_t k = 0;
  for (stbtt_pack_range& range : _ranges)
  {
    const float scale = stbtt_ScaleForPixelHeight(&_info, range.font_size);
    const float recipH = 1.0F / static_cast<float>(range.h_oversample);
    const float recipV = 1.0F / static_cast<float>(range.v_oversample);
    // stbtt__oversample_shift: half a sample less than a pixel, none without oversampling.
    const float subX = -static_cast<float>(range.h_oversample - 1) / (2.0F * static_cast<float>(range.h_oversample));
    const float subY = -static_cast<float>(range.v_oversample - 1) / (2.0F * static_cast<float>(range.v_oversample));
    // Place in this range's list of the latest glyph 0, the font's box for characters it lacks; -1
    // until one is met.
    int missing = -1;
    for (int j = 0; j < range.num_chars; ++j, ++k)
    {
      stbrp_rect& r = _rects[k];
      stbtt_packedchar& c = range.chardata_for_range[j];
      // A packed rect of no size is a further character the font lacks, and it shares the box
      // already placed in this range. In the other cases the entry stays as it was and the atlas
      // counts as not fitted.
      if (r.was_packed == 0 || r.w == 0 || r.h == 0)
      {
        const bool copiesMissing = r.was_packed != 0 && r.w == 0 && r.h == 0 && missing >= 0;
        if (copiesMissing)
        {
          c = range.chardata_for_range[missing];
        }
        fitted = fitted && copiesMissing;
        continue;
      }
      const int glyph = stbtt_FindGlyphIndex(&_info, range.first_unicode_codepoint_in_range + j);
      // The margin sits at the left and top of the rect: one at x = 100 with a width of 21 holds a
      // glyph from 101 to 121.
      const int x = r.x + PADDING;
      const int y = r.y + PADDING;
      const int w = r.w - PADDING;
      const int h = r.h - PADDING;
      int advance = 0;
      int lsb = 0;
      int x0 = 0;
      int y0 = 0;
      int x1 = 0;
      int y1 = 0;
      stbtt_GetGlyphHMetrics(&_info, glyph, &advance, &lsb);
      // The box is measured at the oversampled scale, so the offsets below are multiplied by
      // recipH and recipV to return to plain pixels.
      stbtt_GetGlyphBitmapBox(&_info, glyph, scale * static_cast<float>(range.h_oversample),
                              scale * static_cast<float>(range.v_oversample), &x0, &y0, &x1, &y1);
      c.x0 = static_cast<unsigned short>(x);
      c.y0 = static_cast<unsigned short>(y);
      c.x1 = static_cast<unsigned short>(x + w);
      c.y1 = static_cast<unsigned short>(y + h);
      c.xadvance = scale * static_cast<float>(advance);
      // Without oversampling, a box that starts at x0 = 2 and is 20 wide gives xoff 2 and xoff2
      // 22.
      c.xoff = static_cast<float>(x0) * recipH + subX;
      c.yoff = static_cast<float>(y0) * recipV + subY;
      c.xoff2 = static_cast<float>(x0 + w) * recipH + subX;
      c.yoff2 = static_cast<float>(y0 + h) * recipV + subY;
      if (glyph == 0)
      {
        missing = j;
      }
    }
  }
  return fitted;
}

// Packs the glyphs as stbtt_PackFontRanges does, step by step, so that the drawing step
// can be left out: the places and metrics are the same either way.
std::optional<PackedAtlas> PackAtlas(const std::vector<unsigned char>& _data, const std::string& _path,
                                     float _pixelHeight, bool _draw)
{
  PackedAtlas atlas;
  if (_draw)
  {
    // Sized before packing begins, because the pack context keeps the pointer to these bytes.
    atlas.coverage.resize(static_cast<size_t>(ATLAS_SIZE) * ATLAS_SIZE);
  }
  stbtt_pack_context pack;
  // The null pixel pointer goes with _draw being false: placing needs only the atlas's size, and
  // nothing is rendered. A stride of 0 means rows without gaps.
  if (stbtt_PackBegin(&pack, _draw ? atlas.coverage.data() : nullptr, ATLAS_SIZE, ATLAS_SIZE, 0, PADDING, nullptr) == 0)
  {
    Console::Error("Font: could not start packing " + _path);
    return std::nullopt;
  }
  std::vector<stbtt_pack_range> ranges;
  size_t glyphCount = 0;
  for (const CodeRange& range : RANGES)
  {
    atlas.glyphs.emplace_back(static_cast<size_t>(range.count));  // zero: not packed yet
    glyphCount += static_cast<size_t>(range.count);
  }
  for (size_t i = 0; i < std::size(RANGES); ++i)
  {
    // The range points into atlas.glyphs, whose lists are not resized from here on, so the metrics
    // land straight in the result. The two closing zeros are the oversampling, which gathering the
    // rects fills in; PlaceGlyphs divides by it and so has to run after that step.
    ranges.push_back({_pixelHeight, RANGES[i].first, nullptr, RANGES[i].count, atlas.glyphs[i].data(), 0, 0});
  }
  stbtt_fontinfo info;
  // The result needs no check, as Load has already initialised the same bytes with success. The
  // info refers to _data instead of copying it.
  stbtt_InitFont(&info, _data.data(), stbtt_GetFontOffsetForIndex(_data.data(), 0));
  // One rect for each code point of RANGES: 95 + 96 + 128 + 20 + 1 = 340.
  std::vector<stbrp_rect> rects(glyphCount);
  const int count =
      stbtt_PackFontRangesGatherRects(&pack, &info, ranges.data(), static_cast<int>(ranges.size()), rects.data());
  stbtt_PackFontRangesPackRects(&pack, rects.data(), count);
  atlas.fitted = _draw ? stbtt_PackFontRangesRenderIntoRects(&pack, &info, ranges.data(),
                                                             static_cast<int>(ranges.size()), rects.data()) != 0
                       : PlaceGlyphs(info, ranges, rects);
  // Frees the packer's own working memory; the glyph lists and the coverage belong to atlas and
  // stay.
  stbtt_PackEnd(&pack);
  return atlas;
}

// Every glyph the font has and the atlas took, with its code point.
template <class Visit>
void ForEachGlyph(const std::vector<std::vector<stbtt_packedchar>>& _packed, Visit _visit)
{
  for (size_t i = 0; i < std::size(RANGES); ++i)
  {
    for (int k = 0; k < RANGES[i].count; ++k)
    {
      const stbtt_packedchar& c = _packed[i][static_cast<size_t>(k)];
      // Both conditions are needed: a space has an empty box but still moves the pen, so it must
      // be kept.
      if (c.x1 <= c.x0 && c.xadvance <= 0.0F)
      {
        continue;  // not in the font, or did not fit
      }
      _visit(static_cast<uint32_t>(RANGES[i].first + k), c);
    }
  }
}

// White everywhere; the coverage goes to alpha, so the shader's colour tints it.
PixelImage AtlasImage(const std::vector<unsigned char>& _coverage)
{
  PixelImage image(ATLAS_SIZE, ATLAS_SIZE, {255, 255, 255, 0});
  for (size_t i = 0; i < _coverage.size(); ++i)
  {
    // Four bytes a pixel with alpha last, so the coverage of pixel 10 goes to byte 43.
    image.bytes()[i * 4 + 3] = _coverage[i];
  }
  return image;
}
}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& _path, float _pixelHeight, eAtlas _atlas)
{
  std::optional<std::vector<unsigned char>> data = ReadFontFile(_path);
  if (!data)
  {
    return nullptr;
  }
  stbtt_fontinfo info;
  // The directory check has to come first, as stbtt_InitFont already follows the table offsets.
  // Offset 0 is right because the accepted tags all mark a file with a single font.
  if (!LooksLikeTrueType(*data) || stbtt_InitFont(&info, data->data(), 0) == 0)
  {
    Console::Error("Font: " + _path + " is not a TrueType font");
    return nullptr;
  }
  const bool drawNow = _atlas == eAtlas::DrawnNow;
  const std::optional<PackedAtlas> packed = PackAtlas(*data, _path, _pixelHeight, drawNow);
  if (!packed)
  {
    return nullptr;
  }
  // Not a failure: a glyph without a place keeps a zeroed entry, ForEachGlyph skips it, and Find
  // then answers with '?'.
  if (!packed->fitted)
  {
    Console::Warning("Font: not every glyph of " + _path + " fitted the atlas");
  }

  // The constructor is private, which std::make_shared could not reach.
  std::shared_ptr<Font> font(new Font());
  font->m_pixelHeight = _pixelHeight;
  font->m_atlasSize = ATLAS_SIZE;
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  // These come in font units. The scale is the pixel height over ascent minus descent: 1900 and
  // -500 at 48 pixels give 0.02, so the ascent is 38 and the descent -10.
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForPixelHeight(&info, _pixelHeight);
  font->m_ascent = static_cast<float>(ascent) * scale;
  font->m_descent = static_cast<float>(descent) * scale;
  font->m_lineGap = static_cast<float>(lineGap) * scale;
  ForEachGlyph(packed->glyphs,
               [&font](uint32_t _codePoint, const stbtt_packedchar& _c)
               {
                 font->m_glyphs[_codePoint] = {static_cast<float>(_c.x0),
                                               static_cast<float>(_c.y0),
                                               static_cast<float>(_c.x1),
                                               static_cast<float>(_c.y1),
                                               _c.xoff,
                                               _c.yoff,
                                               _c.xoff2,
                                               _c.yoff2,
                                               _c.xadvance};
               });
  if (drawNow)
  {
    font->m_atlas = std::make_shared<Texture>(AtlasImage(packed->coverage), "FontAtlas");
  }
  else
  {
    // Drawn the first time a backend reads the atlas's pixels; the font file stays in
    // memory until then. The packing is the same, so the glyphs land where the metrics say.
    auto file = std::make_shared<const std::vector<unsigned char>>(std::move(*data));
    // The function holds its own copies of the path and height and a share of the file's bytes, so
    // it works after this call has returned and even after the Font is gone. If packing fails, it
    // yields an empty image.
    font->m_atlas = std::make_shared<Texture>(
        ATLAS_SIZE, ATLAS_SIZE,
        [file, _path, _pixelHeight]
        {
          const std::optional<PackedAtlas> drawn = PackAtlas(*file, _path, _pixelHeight, true);
          return drawn ? AtlasImage(drawn->coverage) : PixelImage();
        },
        "FontAtlas");
  }
  // Clamping keeps samples at the atlas's border from wrapping round to the opposite edge.
  font->m_atlas->wrap = Texture::Wrap::Clamp;
  return font;
}

std::shared_ptr<Font> Font::Default()
{
  // Runs once, so a failed load is kept too: later calls return the same null pointer and do not
  // try again.
  static const std::shared_ptr<Font> font = []
  {
    const std::string shipped = (Resources::Root() / "fonts" / "DejaVuSans.ttf").string();
    std::error_code error;
    // With the error code, a failed lookup counts as absent instead of throwing, and the system
    // path is tried.
    return Load(std::filesystem::exists(shipped, error) ? shipped : std::string(SYSTEM_FONT_PATH));
  }();
  return font;
}

// The pointer leads into m_glyphs, so it is good for as long as the font lives. It is null only
// when the font has neither the character nor '?'; the callers then skip the character without
// moving the pen.
const Font::Glyph* Font::Find(uint32_t _codePoint) const
{
  if (auto found = m_glyphs.find(_codePoint); found != m_glyphs.end())
  {
    return &found->second;
  }
  auto fallback = m_glyphs.find('?');
  return fallback != m_glyphs.end() ? &fallback->second : nullptr;
}

std::vector<Font::GlyphQuad> Font::Layout(std::string_view _utf8) const
{
  std::vector<GlyphQuad> quads;
  Layout(_utf8, quads);
  return quads;
}

void Font::Layout(std::string_view _utf8, std::vector<GlyphQuad>& _out) const
{
  float penX = 0.0F;
  float baseline = 0.0F;
  const auto size = static_cast<float>(m_atlasSize);
  // The loop has no step of its own: NextCodePoint moves `at` past the bytes it read.
  for (size_t at = 0; at < _utf8.size();)
  {
    const uint32_t code = NextCodePoint(_utf8, at);
    if (code == '\n')
    {
      penX = 0.0F;
      // Here y points up, so later lines have lower baselines: with a line height of 48 the third
      // line lies at -96.
      baseline -= lineHeight();
      continue;
    }
    const Glyph* glyph = Find(code);
    if (glyph == nullptr)
    {
      continue;
    }
    // A glyph with no width, such as a space, adds no quad but still advances the pen below.
    if (glyph->x1 > glyph->x0)
    {
      GlyphQuad quad;
      // The stored offsets count y downwards from the baseline, so they are negated and swap
      // roles: yoff -30 and yoff2 5 on baseline 0 give a quad from -5 to 30.
      quad.min = {penX + glyph->xoff, baseline - glyph->yoff2};
      quad.max = {penX + glyph->xoff2, baseline - glyph->yoff};
      // The same flip for the texture: in an atlas of 1024, rows 256 to 512 become v from 0.5 to
      // 0.75.
      quad.uvMin = {glyph->x0 / size, 1.0F - glyph->y1 / size};
      quad.uvMax = {glyph->x1 / size, 1.0F - glyph->y0 / size};
      _out.push_back(quad);
    }
    penX += glyph->advance;
  }
}

// Adds up advances, not the visible edges of the glyphs, so spaces at the end of a line count and
// the result matches how far Layout moves the pen.
float Font::MeasureWidth(std::string_view _utf8) const
{
  float widest = 0.0F;
  float line = 0.0F;
  for (size_t at = 0; at < _utf8.size();)
  {
    const uint32_t code = NextCodePoint(_utf8, at);
    if (code == '\n')
    {
      widest = std::max(widest, line);
      line = 0.0F;
      continue;
    }
    if (const Glyph* glyph = Find(code))
    {
      line += glyph->advance;
    }
  }
  // The last line has no '\n' to close it, so it is compared here.
  return std::max(widest, line);
}

int Font::LineCount(std::string_view _utf8) const
{
  // Empty text counts as one line, and "a\n" as two.
  return 1 + static_cast<int>(std::count(_utf8.begin(), _utf8.end(), '\n'));
}
}  // namespace Platform

namespace Platform
{
namespace
{
// The byte length of the longest prefix of _word no wider than _maxWidth (at least one
// character, so a line always moves on).
size_t FittingPrefix(const Font& _font, std::string_view _word, float _maxWidth)
{
  size_t fits = 0;
  size_t at = 0;
  while (at < _word.size())
  {
    const auto decoded = DecodeUtf8At(_word, at);
    // Bytes that do not decode are stepped over one at a time, so the loop moves on through
    // malformed text.
    const size_t next = at + (decoded ? decoded->second : 1);
    // The test on fits lets the first character through whatever its width. With 10 pixels a
    // character and a limit of 25, "abcd" stops at "abc" (30) and the answer is 2.
    if (fits > 0 && _font.MeasureWidth(_word.substr(0, next)) > _maxWidth)
    {
      break;
    }
    fits = next;
    at = next;
  }
  return fits;
}

// Fills lines greedily: each word joins the current line if the two still fit, and otherwise
// closes it and starts the next. Finished lines are appended to _lines, which may already hold
// those of earlier paragraphs.
void WrapParagraph(const Font& _font, std::string_view _paragraph, float _maxWidth, std::vector<std::string>& _lines)
{
  const size_t before = _lines.size();
  std::string line;
  size_t at = 0;
  // Equality is allowed so that an empty paragraph still passes through once. After the last word
  // `at` becomes size + 1, which ends the loop.
  while (at <= _paragraph.size())
  {
    const size_t space = std::min(_paragraph.find(' ', at), _paragraph.size());
    std::string_view word = _paragraph.substr(at, space - at);
    at = space + 1;
    // Leading, trailing and repeated spaces give empty words. They are dropped, so "a  b" on one
    // line comes out with a single space.
    if (word.empty())
    {
      continue;
    }
    const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (_font.MeasureWidth(candidate) <= _maxWidth)
    {
      line = candidate;
      continue;
    }
    if (!line.empty())
    {
      _lines.push_back(std::move(line));
      // A moved-from string has unspecified contents, so it is emptied before being used again.
      line.clear();
    }
    // A word wider than a whole line goes over several.
    while (_font.MeasureWidth(word) > _maxWidth)
    {
      // With 10 pixels a character and a limit of 25, "abcde" gives the lines "ab" and "cd", and
      // "e" is left to start the next line, where following words may join it.
      const size_t cut = FittingPrefix(_font, word, _maxWidth);
      _lines.emplace_back(word.substr(0, cut));
      word = word.substr(cut);
    }
    line = std::string(word);
  }
  // The rest of the last word, or the paragraph's one (maybe empty) line.
  if (!line.empty() || _lines.size() == before)
  {
    _lines.push_back(std::move(line));
  }
}
}  // namespace

std::vector<std::string> Font::WrapLines(std::string_view _utf8, float _maxWidth) const
{
  std::vector<std::string> lines;
  size_t start = 0;
  while (true)
  {
    const size_t end = _utf8.find('\n', start);
    const std::string_view paragraph = _utf8.substr(start, end == std::string_view::npos ? end : end - start);
    WrapParagraph(*this, paragraph, _maxWidth, lines);
    // Tested after wrapping, so the text behind the last '\n' is handled too. "a\n" gives "a" and
    // an empty line, the same two that LineCount reports.
    if (end == std::string_view::npos)
    {
      break;
    }
    start = end + 1;
  }
  return lines;
}
}  // namespace Platform
