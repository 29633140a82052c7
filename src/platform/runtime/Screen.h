#pragma once
// Screen: the size of the game's drawing surface in pixels. The window writes it when it
// opens and on every resize; headless runs keep the default portrait size. Screen
// positions everywhere (pointer events, cameras) count pixels from the bottom-left
// corner, x to the right and y up.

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
};
}  // namespace Platform
