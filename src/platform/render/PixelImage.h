#pragma once
// PixelImage: RGBA pixels, 8 bits per channel, rows from the top. Screenshots come back as
// images and textures are made from them. Writing PNG goes through stb_image_write.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
struct Rgba8
{
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
};

class PixelImage
{
 public:
  PixelImage() = default;
  PixelImage(int _width, int _height, Rgba8 _fill = {});

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool empty() const { return m_width == 0 || m_height == 0; }
  // x from the left, y from the top; outside the image reads transparent black.
  Rgba8 At(int _x, int _y) const;
  void Set(int _x, int _y, Rgba8 _pixel);
  const std::vector<uint8_t>& bytes() const { return m_bytes; }
  std::vector<uint8_t>& bytes() { return m_bytes; }
  // Takes rows that start at the bottom (as GL reads them) and stores them top first.
  static PixelImage FromBottomUpRows(int _width, int _height, const std::vector<uint8_t>& _rgba);

  // Writes a PNG; a failure (folder missing, disk full) is reported and returns false.
  bool WritePng(const std::string& _path) const;

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<uint8_t> m_bytes;
};

Rgba8 ToRgba8(const Vector4& _color);
}  // namespace Platform
