/*
 * Keeps pixels in one byte vector, four bytes each in r, g, b, a order, row after row from the
 * top. At and Set turn a position into the same byte offset, while FromBottomUpRows reverses the
 * row order once on the way in, so WritePng can hand the bytes over as they lie. Failures go to
 * Console and come back as a blank image or false.
 */
#include "platform/render/PixelImage.h"

#include <algorithm>
#include <cstring>

#include <stb/stb_image_write.h>

#include "platform/runtime/Console.h"

namespace Platform
{
PixelImage::PixelImage(int _width, int _height, Rgba8 _fill)
    : m_width(std::max(_width, 0)), m_height(std::max(_height, 0))
{
  m_bytes.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
  for (size_t i = 0; i < m_bytes.size(); i += 4)
  {
    m_bytes[i] = _fill.r;
    m_bytes[i + 1] = _fill.g;
    m_bytes[i + 2] = _fill.b;
    m_bytes[i + 3] = _fill.a;
  }
}

Rgba8 PixelImage::At(int _x, int _y) const
{
  if (_x < 0 || _y < 0 || _x >= m_width || _y >= m_height)
  {
    return {};
  }
  // With a width of 4, pixel (1, 2) starts at (2 * 4 + 1) * 4 = 36. Without the bounds test above,
  // an x past the right edge would land in the next row.
  const size_t offset = (static_cast<size_t>(_y) * static_cast<size_t>(m_width) + static_cast<size_t>(_x)) * 4;
  return {m_bytes[offset], m_bytes[offset + 1], m_bytes[offset + 2], m_bytes[offset + 3]};
}

void PixelImage::Set(int _x, int _y, Rgba8 _pixel)
{
  if (_x < 0 || _y < 0 || _x >= m_width || _y >= m_height)
  {
    return;
  }
  const size_t offset = (static_cast<size_t>(_y) * static_cast<size_t>(m_width) + static_cast<size_t>(_x)) * 4;
  m_bytes[offset] = _pixel.r;
  m_bytes[offset + 1] = _pixel.g;
  m_bytes[offset + 2] = _pixel.b;
  m_bytes[offset + 3] = _pixel.a;
}

PixelImage PixelImage::FromBottomUpRows(int _width, int _height, const std::vector<uint8_t>& _rgba)
{
  PixelImage image(_width, _height);
  const size_t row = static_cast<size_t>(image.m_width) * 4;
  if (_rgba.size() < row * static_cast<size_t>(image.m_height))
  {
    Console::Error("Image: pixel buffer smaller than its size");
    return image;
  }
  for (int y = 0; y < image.m_height; ++y)
  {
    // With a height of 3, row 0 is filled from source row 2 and row 2 from source row 0.
    std::memcpy(&image.m_bytes[static_cast<size_t>(y) * row], &_rgba[static_cast<size_t>(image.m_height - 1 - y) * row],
                row);
  }
  return image;
}

bool PixelImage::WritePng(const std::string& _path) const
{
  if (empty())
  {
    Console::Error("Image: nothing to write to " + _path);
    return false;
  }
  // Rows are stored top first already, so the global flip flag must be off.
  stbi_flip_vertically_on_write(0);
  const int written = stbi_write_png(_path.c_str(), m_width, m_height, 4, m_bytes.data(), m_width * 4);
  if (written == 0)
  {
    Console::Error("Image: could not write PNG " + _path);
    return false;
  }
  return true;
}

Rgba8 ToRgba8(const Vector4& _color)
{
  // Adding 0.5 before the cast rounds to nearest instead of truncating: 0.5 becomes 127.5 + 0.5 =
  // 128, and 1.0 stays 255.
  const auto channel = [](float _value)
  { return static_cast<uint8_t>(std::clamp(_value, 0.0F, 1.0F) * 255.0F + 0.5F); };
  return {channel(_color.r), channel(_color.g), channel(_color.b), channel(_color.a)};
}
}  // namespace Platform
