#include "platform/render/ScreenTargets.h"

namespace Platform
{
ScreenDrawList ScreenTargets::For(const Camera* _camera)
{
  if (_camera != nullptr)
  {
    for (const auto& [camera, pass] : m_passes)
    {
      if (camera == _camera && pass < m_frame.passes.size())
      {
        return {m_frame, m_frame.passes[pass].screenItems, m_insets};
      }
    }
  }
  return Overlay();
}
}  // namespace Platform
