#include "platform/render/StillFrameSkipper.h"

#include "platform/render/FrameSignature.h"
#include "platform/runtime/Window.h"

namespace Platform
{
StillFrameSkipper::StillFrameSkipper(std::unique_ptr<IRenderBackend> _drawer, Window* _window)
    : m_drawer(std::move(_drawer)), m_window(_window)
{
}

void StillFrameSkipper::Submit(const RenderFrame& _frame)
{
  const uint64_t signature = FrameSignature::Of(_frame);
  const auto now = std::chrono::steady_clock::now();
  // Asked before deciding, so that a request is never left for a later frame.
  const bool asked = m_window != nullptr && m_window->TakeRedrawRequest();
  if (m_any && !asked && !m_keepAsked && signature == m_shown && now - m_shownAt < MAX_HOLD)
  {
    ++m_skipped;
    return;
  }
  m_drawer->Submit(_frame);
  m_keepAsked = false;
  m_any = true;
  m_shown = signature;
  m_shownAt = now;
  ++m_drawn;
}
}  // namespace Platform
