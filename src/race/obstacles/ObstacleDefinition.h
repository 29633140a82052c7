#pragma once
// ObstacleDefinition: one moving hazard of a level as a plain record, as the level file
// describes it. Every kind reads only its own numbers; the rest keep their defaults.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/MathTypes.h"

namespace Morvel
{
enum class eObstacleKind : int32_t
{
  Pendulum = 0,  // a hammer swinging across the road from a gantry
  Pole = 1,      // a block rising out of the road and sinking back
  Spinner = 2    // a bar sweeping round over the road
};

struct ObstacleDefinition
{
  std::string Name = "Obstacle";
  eObstacleKind Kind = eObstacleKind::Pendulum;
  Platform::Vector4 Color{0.9F, 0.45F, 0.1F, 1.0F};
  std::string Tag = "Obstacle";
  int Layer = 10;

  // The swing (pendulum), the travel (pole) and the phase both start at.
  float Angle = 45.0F;
  float Speed = 2.0F;
  float InitialTime = 0.0F;
  bool FlipY = false;
  float ArmLength = 3.4F;  // pivot to the hammer's centre
  float HeadSize = 1.9F;   // the hammer's edge
  float GantryWidth = 17.0F;

  Platform::Vector3 Size{3.0F, 2.0F, 3.0F};  // the pole's block
  float LowerPos = 2.2F;
  float SpeedRaise = 4.0F;
  float SpeedLower = 1.0F;
  float PauseAtTop = 0.0F;
  float PauseAtBottom = 0.0F;

  float SpinSpeed = 90.0F;  // degrees per second about the spinner's up axis
  float BarLength = 10.0F;
};

constexpr auto NameTable(eObstacleKind)
{
  using enum eObstacleKind;
  return Platform::EnumNameTable<eObstacleKind>::Of({{Pendulum, "Pendulum"}, {Pole, "Pole"}, {Spinner, "Spinner"}});
}
inline std::string_view ToString(eObstacleKind _kind) { return Platform::EnumName(_kind, "Unknown"); }
}  // namespace Morvel
