#pragma once
// PlayerColours: the player's colour in a race is the body colour of the player's car, and
// no computer car may wear one that a glance would mistake for it. A computer car whose
// body colour is too close is painted another colour of the catalogue's palette, the
// first far enough from the player's, taken in turn from the car's place in the race so
// that two repainted cars do not all come out alike. Drawing only: the race is the same.

#include <span>

#include "platform/runtime/MathTypes.h"

namespace Morvel
{
class PlayerColours
{
 public:
  // Colours nearer than this (straight distance in RGB, 0..1 a channel) read as the same
  // at a glance; the catalogue's two reds or two oranges are within it.
  static constexpr float SAME_AT_A_GLANCE = 0.3F;

  // The body colours a computer car may be repainted with.
  static std::span<const Platform::Vector4> Palette();
  static float Distance(const Platform::Vector4& _a, const Platform::Vector4& _b);
  static bool LooksLike(const Platform::Vector4& _a, const Platform::Vector4& _b);
  // The colour a computer car wears beside the player's: its own when it is distinct
  // enough, else the first palette colour from _turn on that is.
  static Platform::Vector4 ForComputerCar(const Platform::Vector4& _player, const Platform::Vector4& _own, int _turn);
  // The player's colour as the marker over the car draws it: a dark body colour is
  // lightened so that the marker still stands out against the road.
  static Platform::Vector4 ForMarker(const Platform::Vector4& _player);
};
}  // namespace Morvel
