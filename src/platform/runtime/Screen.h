#pragma once
// Screen: the size of the game's drawing surface in pixels. The window writes it when it
// opens and on every resize; headless runs keep the default portrait size. Screen
// positions everywhere (pointer events, cameras) count pixels from the bottom-left
// corner, x to the right and y up.
//
// A strip along the bottom edge can be reserved (an advert banner): the 3D views are
// laid out in the area above it, so no camera draws under the strip.

namespace Platform
{
class Screen
{
 public:
  static constexpr int DEFAULT_WIDTH = 540;
  static constexpr int DEFAULT_HEIGHT = 960;

  static int width();
  static int height();
  static bool fullScreen();
  // Sizes below one pixel are clamped to one.
  static void SetSize(int _width, int _height);
  static void SetFullScreenFlag(bool _fullScreen);

  // Pixels reserved at the bottom edge; never more than the height less one pixel.
  static int reservedBottom();
  static void SetReservedBottom(int _pixels);
  // The height of the area the cameras draw in: the height less the reserved strip.
  static int viewHeight();
};
}  // namespace Platform
