/*
 * Turns a request for a shake into a fading sine offset on the camera's drawOffset. Shake, called
 * directly or through the global signal, only sets the timer; Update counts it down and writes the
 * offset to the Camera on the same object.
 */
#include "game/content/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalEvents.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"

namespace Morvel
{
void CameraShake::OnEnable()
{
  GlobalEvents::OnSignalShake.Register(SignalDelegate<float>::Bind<&CameraShake::Shake>(this));
}

void CameraShake::OnDisable()
{
  GlobalEvents::OnSignalShake.Unregister(SignalDelegate<float>::Bind<&CameraShake::Shake>(this));
  // Update will not run to settle the picture, so the shake is dropped and the offset zeroed here.
  m_remaining = 0.0F;
  m_offset = Platform::Vector3{0.0F};
  if (auto* camera = GetComponent<Platform::Camera>())
  {
    camera->drawOffset = m_offset;
  }
}

void CameraShake::Shake(const float& _seconds)
{
  const float seconds = std::min(_seconds, LONGEST_SECONDS);
  // With 0.3 s left, a request for 0.2 s is ignored and one for 0.35 s starts afresh. Refusing
  // zero also keeps m_duration fit to divide by in Update.
  if (seconds <= 0.0F || seconds < m_remaining)
  {
    return;
  }
  m_duration = seconds;
  m_remaining = seconds;
}

void CameraShake::Update()
{
  if (m_remaining <= 0.0F && m_offset == Platform::Vector3{0.0F})
  {
    return;  // still: nothing to move, and no camera to look up
  }
  auto* camera = GetComponent<Platform::Camera>();
  if (camera == nullptr)
  {
    return;
  }
  if (m_remaining <= 0.0F)
  {
    if (m_offset != Platform::Vector3{0.0F})
    {
      m_offset = Platform::Vector3{0.0F};
      camera->drawOffset = m_offset;
    }
    return;
  }
  m_remaining = std::max(m_remaining - Platform::Time::deltaTime(), 0.0F);
  m_phase += Platform::Time::deltaTime() * m_frequency;
  // Strong at first, gone at the end; two unrelated tremble rates so it never swings in a line.
  const float left = m_remaining / m_duration;
  // The square makes it fade fast: halfway through, 0.22 * 0.5 * 0.5 leaves 0.055.
  const float strength = m_amplitude * left * left;
  m_offset = {std::sin(m_phase * 6.2831853F) * strength, std::sin(m_phase * 4.7123890F + 1.3F) * strength * 0.8F, 0.0F};
  camera->drawOffset = m_offset;
}
}  // namespace Morvel
