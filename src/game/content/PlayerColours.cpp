#include "game/content/PlayerColours.h"

#include <algorithm>
#include <array>

namespace Morvel
{
namespace
{
constexpr Platform::Vector4 Rgb(int _hex)
{
  return {static_cast<float>((_hex >> 16) & 0xFF) / 255.0F, static_cast<float>((_hex >> 8) & 0xFF) / 255.0F,
          static_cast<float>(_hex & 0xFF) / 255.0F, 1.0F};
}

// One of each hue family of the catalogue, far apart from each other.
constexpr std::array<Platform::Vector4, 8> PALETTE{Rgb(0x2f6fd6), Rgb(0x23a55a), Rgb(0xf2b705), Rgb(0x8e44ad),
                                                   Rgb(0xd8343a), Rgb(0x1fb5b0), Rgb(0xef6c1a), Rgb(0xf4f1e8)};
// A marker darker than this (brightest channel) is lightened towards white.
constexpr float DARKEST_MARKER = 0.55F;
}  // namespace

std::span<const Platform::Vector4> PlayerColours::Palette() { return PALETTE; }

float PlayerColours::Distance(const Platform::Vector4& _a, const Platform::Vector4& _b)
{
  return glm::length(Platform::Vector3(_a) - Platform::Vector3(_b));
}

bool PlayerColours::LooksLike(const Platform::Vector4& _a, const Platform::Vector4& _b)
{
  return Distance(_a, _b) < SAME_AT_A_GLANCE;
}

Platform::Vector4 PlayerColours::ForComputerCar(const Platform::Vector4& _player, const Platform::Vector4& _own,
                                                int _turn)
{
  if (!LooksLike(_player, _own))
  {
    return _own;
  }
  const auto count = static_cast<int>(PALETTE.size());
  const int start = ((_turn % count) + count) % count;
  for (int i = 0; i < count; ++i)
  {
    const Platform::Vector4& candidate = PALETTE[static_cast<size_t>((start + i) % count)];
    // Well clear of the player's, not merely just outside "the same".
    if (Distance(_player, candidate) >= 2.0F * SAME_AT_A_GLANCE)
    {
      return Platform::Vector4(Platform::Vector3(candidate), _own.a);
    }
  }
  return _own;  // the palette always holds colours far from any one colour
}

Platform::Vector4 PlayerColours::ForMarker(const Platform::Vector4& _player)
{
  const float brightest = std::max({_player.r, _player.g, _player.b});
  if (brightest >= DARKEST_MARKER)
  {
    return {_player.r, _player.g, _player.b, 1.0F};
  }
  const float t = (DARKEST_MARKER - brightest) / DARKEST_MARKER;
  const Platform::Vector3 lifted = glm::mix(Platform::Vector3(_player), Platform::Vector3(1.0F), 0.35F + 0.4F * t);
  return {lifted, 1.0F};
}
}  // namespace Morvel
