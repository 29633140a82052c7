/*
 * Holds the surface size, full-screen flag and reserved strip in file-wide variables that the
 * static methods share.
 */
#include "platform/runtime/Screen.h"

#include <algorithm>

namespace Platform
{
namespace
{
int g_width = Screen::DEFAULT_WIDTH;
int g_height = Screen::DEFAULT_HEIGHT;
bool g_fullScreen = false;
int g_reservedBottom = 0;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
bool Screen::fullScreen() { return g_fullScreen; }

void Screen::SetSize(int _width, int _height)
{
  // A height of at least 1 keeps the clamp range in reservedBottom valid.
  g_width = std::max(_width, 1);
  g_height = std::max(_height, 1);
}

void Screen::SetFullScreenFlag(bool _fullScreen) { g_fullScreen = _fullScreen; }
}  // namespace Platform

namespace Platform
{
// Clamped on reading, since the height may shrink later: 100 reserved of 50 gives 49, leaving a
// view of 1.
int Screen::reservedBottom() { return std::clamp(g_reservedBottom, 0, g_height - 1); }
void Screen::SetReservedBottom(int _pixels) { g_reservedBottom = std::max(_pixels, 0); }
int Screen::viewHeight() { return g_height - reservedBottom(); }
}  // namespace Platform
