/*
 * Draws four icons pixel by pixel and registers them as textures. Each shape is a distance
 * function, negative inside and positive outside; Paint turns the distance into coverage and Mix
 * blends the colour in. Shapes are layered in paint order, so a later one covers an earlier one,
 * and coordinates are pixels in a SIZE by SIZE square.
 */
#include "platform/ui/kit/UIIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/render/TextureLibrary.h"

namespace Platform
{
namespace
{
constexpr int SIZE = 128;

Rgba8 Mix(Rgba8 _under, Vector4 _over, float _coverage)
{
  // Stored channels run from 0 to 255 and _over from 0 to 1, hence the factor of 255. Alpha
  // accumulates: a = 0.5 over a half-opaque pixel gives 0.5 + 0.5 * 0.5 = 0.75.
  const float a = std::clamp(_over.a * _coverage, 0.0F, 1.0F);
  const auto blend = [a](uint8_t _u, float _o)
  { return static_cast<uint8_t>(std::lround(static_cast<float>(_u) * (1.0F - a) + _o * 255.0F * a)); };
  const float under = static_cast<float>(_under.a) / 255.0F;
  return {blend(_under.r, _over.r), blend(_under.g, _over.g), blend(_under.b, _over.b),
          static_cast<uint8_t>(std::lround((under + a * (1.0F - under)) * 255.0F))};
}

// Paints _colour where _distance (in pixels, negative inside) says the shape is, with
// one pixel of soft edge so the picture stays smooth when scaled.
void Paint(PixelImage& _image, const Vector4& _colour, const std::function<float(float, float)>& _distance)
{
  for (int y = 0; y < _image.height(); ++y)
  {
    for (int x = 0; x < _image.width(); ++x)
    {
      // Measured at the pixel's centre: a distance of 0 gives half coverage, -0.5 or less gives
      // full, 0.5 or more gives none.
      const float coverage =
          std::clamp(0.5F - _distance(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F), 0.0F, 1.0F);
      if (coverage > 0.0F)
      {
        _image.Set(x, y, Mix(_image.At(x, y), _colour, coverage));
      }
    }
  }
}

float Circle(float _x, float _y, float _cx, float _cy, float _radius)
{
  return std::hypot(_x - _cx, _y - _cy) - _radius;
}

float Box(float _x, float _y, float _x0, float _y0, float _x1, float _y1)
{
  // Past a corner this is the larger of the two gaps, not the straight distance: 3 and 4 pixels
  // away gives 4, not 5. The zero line is still the exact rectangle.
  const float dx = std::max(_x0 - _x, _x - _x1);
  const float dy = std::max(_y0 - _y, _y - _y1);
  return std::max(dx, dy);
}

std::shared_ptr<Texture> Coin()
{
  PixelImage image(SIZE, SIZE);
  const float c = SIZE * 0.5F;
  // Offset by 3 pixels so that a dark crescent stays visible once the disc of the same size is
  // painted over it.
  Paint(image, {0.70F, 0.42F, 0.0F, 1.0F}, [c](float _x, float _y) { return Circle(_x, _y, c, c + 3.0F, 58.0F); });
  Paint(image, {1.0F, 0.72F, 0.11F, 1.0F}, [c](float _x, float _y) { return Circle(_x, _y, c, c, 58.0F); });
  Paint(image, {1.0F, 0.85F, 0.35F, 1.0F}, [c](float _x, float _y) { return Circle(_x, _y, c, c, 44.0F); });
  Paint(image, {0.89F, 0.60F, 0.0F, 1.0F}, [c](float _x, float _y) { return Circle(_x, _y, c, c, 38.0F); });
  // The coin's mark: an upright bar with a shine beside it.
  Paint(image, {1.0F, 0.85F, 0.35F, 1.0F},
        [c](float _x, float _y) { return Box(_x, _y, c - 7, c - 22, c + 7, c + 22); });
  Paint(image, {1.0F, 1.0F, 1.0F, 0.55F},
        [c](float _x, float _y) { return Circle(_x, _y, c - 26.0F, c - 28.0F, 8.0F); });
  return std::make_shared<Texture>(std::move(image), UIIcons::COIN);
}

std::shared_ptr<Texture> Key()
{
  PixelImage image(SIZE, SIZE);
  const Vector4 gold{1.0F, 0.76F, 0.15F, 1.0F};
  const Vector4 shade{0.75F, 0.47F, 0.0F, 1.0F};
  // abs turns the disc into a band reaching 9 pixels to each side of radius 24, from 15 to 33.
  const auto ring = [](float _x, float _y) { return std::abs(Circle(_x, _y, 40.0F, 64.0F, 24.0F)) - 9.0F; };
  const auto shaft = [](float _x, float _y) { return Box(_x, _y, 60.0F, 57.0F, 118.0F, 71.0F); };
  const auto teeth = [](float _x, float _y)
  { return std::min(Box(_x, _y, 92.0F, 71.0F, 102.0F, 90.0F), Box(_x, _y, 108.0F, 71.0F, 118.0F, 84.0F)); };
  // The smallest distance is the union of the shapes, so the parts are painted as one, without
  // seams where they meet.
  const auto key = [&](float _x, float _y) { return std::min({ring(_x, _y), shaft(_x, _y), teeth(_x, _y)}); };
  // Sampling at _y - 3 moves the key by 3 rows; painted first, it shows as an edge beside the
  // gold.
  Paint(image, shade, [&](float _x, float _y) { return key(_x, _y - 3.0F); });
  Paint(image, gold, key);
  return std::make_shared<Texture>(std::move(image), UIIcons::KEY);
}
// A white ring with a faint fill, for a touch joystick's base (tinted by its image).
std::shared_ptr<Texture> Ring()
{
  PixelImage image(SIZE, SIZE);
  const float c = SIZE * 0.5F;
  Paint(image, {1.0F, 1.0F, 1.0F, 0.18F}, [c](float _x, float _y) { return Circle(_x, _y, c, c, 58.0F); });
  // An opaque band from radius 51 to 61, which covers the faint disc's rim at 58.
  Paint(image, {1.0F, 1.0F, 1.0F, 1.0F},
        [c](float _x, float _y) { return std::abs(Circle(_x, _y, c, c, 56.0F)) - 5.0F; });
  return std::make_shared<Texture>(std::move(image), UIIcons::RING);
}

// A white disc with a darker rim, for a joystick's knob.
std::shared_ptr<Texture> Disc()
{
  PixelImage image(SIZE, SIZE);
  const float c = SIZE * 0.5F;
  // The smaller white disc painted next leaves a rim 8 pixels wide, from radius 52 to 60.
  Paint(image, {0.75F, 0.75F, 0.78F, 1.0F}, [c](float _x, float _y) { return Circle(_x, _y, c, c, 60.0F); });
  Paint(image, {1.0F, 1.0F, 1.0F, 1.0F}, [c](float _x, float _y) { return Circle(_x, _y, c, c, 52.0F); });
  return std::make_shared<Texture>(std::move(image), UIIcons::DISC);
}
}  // namespace

void UIIcons::RegisterAll()
{
  std::shared_ptr<Texture> coin = Coin();
  // Clamping keeps filtering at the border from picking up the opposite edge.
  coin->wrap = Texture::Wrap::Clamp;
  TextureLibrary::Register(COIN, coin);
  std::shared_ptr<Texture> key = Key();
  key->wrap = Texture::Wrap::Clamp;
  TextureLibrary::Register(KEY, key);
  for (const auto& [path, texture] : {std::pair{RING, Ring()}, std::pair{DISC, Disc()}})
  {
    texture->wrap = Texture::Wrap::Clamp;
    TextureLibrary::Register(path, texture);
  }
}
}  // namespace Platform
