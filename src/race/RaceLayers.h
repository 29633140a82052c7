#pragma once
// The physics and render layers of race scenes. Level files name layers by these names;
// the game settings' layer masks are built from the same numbers.

#include <optional>
#include <string_view>

namespace Morvel
{
class RaceLayers
{
 public:
  static constexpr int DEFAULT = 0;
  static constexpr int IGNORE_RAYCAST = 2;
  static constexpr int UI = 5;
  static constexpr int ROAD = 8;
  static constexpr int BOUNDARIES = 9;
  static constexpr int OBSTACLES = 10;
  static constexpr int CARS = 11;
  static constexpr int CANNON_BALLS = 12;
  static constexpr int UI_3D = 13;
  static constexpr int TRIGGERS = 14;

  static constexpr unsigned Mask(int _layer) { return 1U << static_cast<unsigned>(_layer); }
  static std::optional<int> FromName(std::string_view _name);
};
}  // namespace Morvel
