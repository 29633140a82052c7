#pragma once
// Texture: an image the renderer samples, shared by the materials that use it. The GL
// backend keeps a GPU copy keyed by id() and refreshes it when version() changes. A texture
// may be given a way to make its image instead of the image: it is made on the first read
// of the pixels, so a run that never uploads textures (the null backend) never pays for it.

#include <cstdint>
#include <functional>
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
  // An image of _width x _height pixels that _make draws when the pixels are first read.
  Texture(int _width, int _height, std::function<PixelImage()> _make, std::string _name);

  const std::string& name() const { return m_name; }
  uint64_t id() const { return m_id; }
  uint64_t version() const { return m_version; }
  // The pixels, made now if they are made on demand and nobody read them yet.
  const PixelImage& image() const;
  // Whether the pixels exist yet (false only for an image made on demand, until read).
  bool imageMade() const { return !m_make; }
  // The image's size; for one not made yet, the size it was promised (an image whose
  // making failed is empty and draws as no texture).
  int width() const { return m_make ? m_width : m_image.width(); }
  int height() const { return m_make ? m_height : m_image.height(); }
  void SetImage(PixelImage _image);

  Filter filter = Filter::Bilinear;
  Wrap wrap = Wrap::Repeat;

  // A round spot fading from the centre: blob shadows and soft particles.
  static std::shared_ptr<Texture> RadialFalloff(int _size = 64);

 private:
  std::string m_name;
  uint64_t m_id;
  uint64_t m_version = 1;
  int m_width = 0;  // promised, for an image made on demand
  int m_height = 0;
  mutable PixelImage m_image;
  mutable std::function<PixelImage()> m_make;  // set until the image is made
};
}  // namespace Platform
