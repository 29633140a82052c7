#pragma once
// Texture: an image the renderer samples, shared by the materials that use it. The GL
// backend keeps a GPU copy keyed by id() and refreshes it when version() changes.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/PixelImage.h"

namespace Platform
{
class Texture
{
 public:
  enum class Filter
  {
    Point,
    Bilinear
  };
  enum class Wrap
  {
    Repeat,
    Clamp
  };

  explicit Texture(PixelImage _image, std::string _name = "Texture");

  const std::string& name() const { return m_name; }
  uint64_t id() const { return m_id; }
  uint64_t version() const { return m_version; }
  const PixelImage& image() const { return m_image; }
  int width() const { return m_image.width(); }
  int height() const { return m_image.height(); }
  void SetImage(PixelImage _image);

  Filter filter = Filter::Bilinear;
  Wrap wrap = Wrap::Repeat;

  // A round spot fading from the centre: blob shadows and soft particles.
  static std::shared_ptr<Texture> RadialFalloff(int _size = 64);

 private:
  std::string m_name;
  uint64_t m_id;
  uint64_t m_version = 1;
  PixelImage m_image;
};
}  // namespace Platform
