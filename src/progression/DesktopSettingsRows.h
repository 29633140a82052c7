#pragma once
// DesktopSettingsRows: what the settings screen's stepper rows show and where their − and
// + buttons go: the volumes in tenths ("70%"), the window's size through a list of common
// sizes, portrait and landscape ("540 × 960"), the frame-rate cap through the usual
// display rates and "No cap", and the stick's dead zone in twentieths ("20%"). A value
// between two steps (set in the file by hand) goes to the next step in the direction
// pressed; the ends hold.

#include <string>

namespace Morvel
{
class DesktopSettingsRows
{
 public:
  struct Size
  {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };
  static constexpr float VOLUME_STEPS = 10.0F;     // a step is a tenth
  static constexpr float DEAD_ZONE_STEPS = 20.0F;  // a step is a twentieth
  static constexpr float MAX_DEAD_ZONE = 0.5F;     // past it a stick needs a hard push to steer at all

  static std::string PercentText(float _fraction);
  static float StepVolume(float _volume, int _direction);
  static float StepDeadZone(float _deadZone, int _direction);

  static std::string SizeText(Size _size);
  static Size StepWindowSize(Size _size, int _direction);

  static std::string FrameRateText(int _cap);
  static int StepFrameRate(int _cap, int _direction);
};
}  // namespace Morvel
