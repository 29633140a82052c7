/*
 * Counts frames over a stretch of real time, turns the count into a text, and draws that text in a
 * corner while the settings ask for it. Counting goes on while the text is hidden, so a recent
 * figure is ready when it is switched on.
 */
#include "game/desktop/FrameRateCounter.h"

#include <algorithm>
#include <memory>

#include "core/ShowFPS.h"
#include "data/DesktopSettingsSystem.h"
#include "platform/render/Font.h"
#include "platform/render/ScreenTargets.h"
#include "platform/runtime/Engine.h"

namespace Morvel
{
FrameRateCounter::FrameRateCounter(Platform::Engine& _engine) : m_engine(_engine) {}

bool FrameRateCounter::Visible() const
{
  const DesktopSettingsSystem* desktop = DesktopSettingsSystem::Current();
  return desktop != nullptr && desktop->ShowFps();
}

void FrameRateCounter::OnFrameEnd()
{
  const double now = m_engine.RealtimeSinceStartup();
  // A negative start means no stretch has begun. The first frame only sets the clock and is not
  // counted.
  if (m_windowStart < 0.0)
  {
    m_windowStart = now;
    return;
  }
  ++m_frames;
  const double elapsed = now - m_windowStart;
  if (elapsed < WINDOW_SECONDS)
  {
    return;
  }
  // Divides by the time that really passed, so a slow last frame does not inflate the rate: 30
  // frames in 0.5 s give 60.
  m_text = ShowFPS::FormatFPS(static_cast<float>(m_frames / elapsed)) + " FPS";
  m_frames = 0;
  m_windowStart = now;
}

void FrameRateCounter::CollectScreen(Platform::ScreenTargets& _targets)
{
  if (m_text.empty() || !Visible())
  {
    return;
  }
  const std::shared_ptr<Platform::Font> font = Platform::Font::Default();
  if (!font)
  {
    return;
  }
  // Small and out of the way: a fortieth of the short side, in a dark box in the corner.
  const auto width = static_cast<float>(_targets.width());
  const auto height = static_cast<float>(_targets.height());
  // A short side of 1080 gives text 27 high in a 135 x 43.2 box.
  const float textHeight = std::max(12.0F, std::min(width, height) * 0.025F);
  const float boxWidth = textHeight * 5.0F;
  const float boxHeight = textHeight * 1.6F;
  const Platform::ScreenDrawList::Corners box = {
      {{0.0F, 0.0F}, {0.0F, boxHeight}, {boxWidth, boxHeight}, {boxWidth, 0.0F}}};
  Platform::ScreenDrawList overlay = _targets.Overlay();
  overlay.AddQuad(box, {0.0F, 0.0F, 0.0F, 0.55F});
  overlay.AddText(*font, m_text, box, textHeight, {1.0F, 1.0F, 0.6F, 1.0F}, 0, 0, {false, true});
}
}  // namespace Morvel
