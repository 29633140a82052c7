/*
 * Counts frames over unscaled time and, once the refresh interval has passed, writes their average
 * rate to the first text label found in Awake.
 */
#include "core/ShowFPS.h"

#include <cfenv>
#include <cmath>

#include "platform/ui/ITextLabel.h"

namespace Morvel
{
std::string ShowFPS::FormatFPS(float _fps)
{
  // Infinity and NaN have no integer value, so they must not reach the cast below.
  if (!std::isfinite(_fps))
  {
    return "0";
  }
  // nearbyint rounds halves to even in the default rounding mode.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(static_cast<double>(_fps));
  std::fesetround(previous);
  return std::to_string(static_cast<long long>(rounded));
}

void ShowFPS::Awake()
{
  for (const auto& component : gameObject().GetAllComponents())
  {
    if (auto* label = dynamic_cast<Platform::ITextLabel*>(component.get()))
    {
      m_fpsText = label;
      break;
    }
  }
  // Turns refreshes per second into an interval: 4 gives 0.25 s. It is computed only here, so a
  // rate set after Awake has no effect.
  m_cachedFrequency = m_updateRateSeconds > 0.0F ? 1.0F / m_updateRateSeconds : 0.25F;
}

void ShowFPS::Update()
{
  ++m_frameCount;
  m_deltaTime += Platform::Time::unscaledDeltaTime();
  if (m_deltaTime <= m_cachedFrequency)
  {
    return;
  }
  m_fps = static_cast<float>(m_frameCount) / m_deltaTime;
  m_frameCount = 0;
  m_deltaTime -= m_cachedFrequency;
  m_shownText = FormatFPS(m_fps);
  if (m_fpsText != nullptr)
  {
    m_fpsText->SetText(m_shownText);
  }
}
}  // namespace Morvel
