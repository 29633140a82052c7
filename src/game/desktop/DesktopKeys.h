#pragma once
// DesktopKeys: the keys a desktop game answers in its window whatever screen shows: F11
// switches between the window and full screen, F12 writes what the window shows to a PNG
// in the player's pictures folder ($XDG_PICTURES_DIR/Cannonhill, from the environment or
// the user-dirs file, else the data folder) and says so for a moment at the top of the
// screen. The notice is drawn over everything, after the interface (an IScreenOverlay),
// and times out on the real clock, so it goes away on a paused game too.
//
// An EngineSystem of the window's run, added after the input (it reads this frame's keys)
// and after the renderer's other overlays; the screenshot is taken at the frame's end,
// once the frame asked for is drawn.

#include <optional>
#include <string>

#include "platform/render/IScreenOverlay.h"
#include "platform/runtime/EngineSystem.h"

namespace Platform
{
class Engine;
class RenderSystem;
class Window;
}  // namespace Platform

namespace Morvel
{
class DesktopKeys final : public Platform::EngineSystem, public Platform::IScreenOverlay
{
 public:
  static constexpr double NOTICE_SECONDS = 2.5;

  DesktopKeys(Platform::Engine& _engine, Platform::Window& _window, Platform::RenderSystem& _render);

  void OnFrameStart() override;
  void OnFrameEnd() override;
  void CollectScreen(Platform::ScreenTargets& _targets) override;

  // Shown at the top of the screen for NOTICE_SECONDS.
  void ShowNotice(std::string _text);
  const std::string& Notice() const { return m_notice; }

  // Where screenshots go: the pictures folder's "Cannonhill", else the data folder.
  static std::string ScreenshotFolder();
  // The pictures folder: $XDG_PICTURES_DIR when absolute, else its line in
  // $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs); empty without either.
  static std::string PicturesFolder();
  // A new file's path in _folder named after the UTC time, never an existing file's.
  static std::string NewScreenshotPath(const std::string& _folder);
  // Writes the last drawn frame; the path, or none with the reason in _error.
  std::optional<std::string> TakeScreenshot(std::string& _error);

 private:
  Platform::Engine& m_engine;
  Platform::Window& m_window;
  Platform::RenderSystem& m_render;
  bool m_screenshotAsked = false;
  std::string m_notice;
  double m_noticeUntil = 0.0;
};
}  // namespace Morvel
