#pragma once
// Application: what the platform tells about the running program (version, package
// identifier) and the few requests a game makes of it (target frame rate, vsync, quit).

#include <string>

namespace Platform
{
class Application
{
 public:
  static std::string version();
  static std::string identifier();

  // -1 = as fast as vsync allows.
  static int targetFrameRate();
  static void SetTargetFrameRate(int _framesPerSecond);
  static int vSyncCount();
  static void SetVSyncCount(int _count);

  // Asks the current engine to end after this frame.
  static void Quit();
};
}  // namespace Platform
