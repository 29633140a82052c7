#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Platform
{
namespace
{
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture(PixelImage _image, std::string _name)
    : m_name(std::move(_name)), m_id(g_nextTextureId++), m_image(std::move(_image))
{
}

Texture::Texture(int _width, int _height, std::function<PixelImage()> _make, std::string _name)
    : m_name(std::move(_name)), m_id(g_nextTextureId++), m_width(_width), m_height(_height), m_make(std::move(_make))
{
}

const PixelImage& Texture::image() const
{
  if (m_make)
  {
    m_image = m_make();
    m_make = nullptr;
  }
  return m_image;
}

void Texture::SetImage(PixelImage _image)
{
  m_make = nullptr;
  m_image = std::move(_image);
  ++m_version;
}

std::shared_ptr<Texture> Texture::RadialFalloff(int _size)
{
  const int size = std::max(_size, 2);
  PixelImage image(size, size);
  const float half = static_cast<float>(size) * 0.5F;
  for (int y = 0; y < size; ++y)
  {
    for (int x = 0; x < size; ++x)
    {
      const float dx = (static_cast<float>(x) + 0.5F - half) / half;
      const float dy = (static_cast<float>(y) + 0.5F - half) / half;
      const float edge = std::clamp(1.0F - std::sqrt(dx * dx + dy * dy), 0.0F, 1.0F);
      // Smooth edge so the spot has no visible rim.
      const float alpha = edge * edge * (3.0F - 2.0F * edge);
      image.Set(x, y, {255, 255, 255, static_cast<uint8_t>(alpha * 255.0F)});
    }
  }
  auto texture = std::make_shared<Texture>(std::move(image), "RadialFalloff");
  texture->wrap = Wrap::Clamp;
  return texture;
}
}  // namespace Platform
