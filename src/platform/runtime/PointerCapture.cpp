/*
 * Follows one pointer from the press that passes the hit test to its release; the stored id
 * doubles as the pressed state.
 */
#include "platform/runtime/PointerCapture.h"

namespace Platform
{
bool PointerCapture::Feed(const PointerEvent& _event)
{
  if (!m_pointerId)
  {
    if (_event.phase != PointerEvent::ePhase::Down || (m_hitTest && !m_hitTest(_event.position)))
    {
      return false;
    }
    m_pointerId = _event.pointerId;
    m_position = _event.position;
    return true;
  }
  if (_event.pointerId != *m_pointerId)
  {
    return false;
  }
  // Updated before the release check, so position() still gives the release point afterwards.
  m_position = _event.position;
  if (_event.phase == PointerEvent::ePhase::Up)
  {
    m_pointerId.reset();
  }
  return true;
}
}  // namespace Platform
