#pragma once
// FrameRateCounter: the frames a second the window shows, counted on the real clock over
// each half second and drawn small in the bottom-left corner over everything, while the
// desktop settings' "show FPS" is on (read every frame, so the settings screen's switch
// takes effect at once).
//
// An EngineSystem and IScreenOverlay of the window's run, added after the interface.

#include <string>

#include "platform/render/IScreenOverlay.h"
#include "platform/runtime/EngineSystem.h"

namespace Platform
{
class Engine;
}

namespace Morvel
{
class FrameRateCounter final : public Platform::EngineSystem, public Platform::IScreenOverlay
{
 public:
  static constexpr double WINDOW_SECONDS = 0.5;

  explicit FrameRateCounter(Platform::Engine& _engine);

  void OnFrameEnd() override;
  void CollectScreen(Platform::ScreenTargets& _targets) override;

  // What the counter shows ("60 FPS"); empty before the first half second.
  const std::string& Text() const { return m_text; }
  bool Visible() const;

 private:
  Platform::Engine& m_engine;
  double m_windowStart = -1.0;
  int m_frames = 0;
  std::string m_text;
};
}  // namespace Morvel
