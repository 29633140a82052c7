/*
 * Switches the rain and snow objects and the shared fog settings in one call, so the effect shown
 * and the viewing distance match.
 */
#include "race/SingletonWeatherController.h"

#include "platform/render/RenderSettings.h"

namespace Morvel
{
void SingletonWeatherController::SetWeatherType(eWeather _weather)
{
  m_weather = _weather;
  // An effect the scene has not wired is skipped, and the fog is still set for it.
  if (Platform::GameObject* rain = m_rainHeavy.Get())
  {
    rain->SetActive(_weather == eWeather::RainHeavy);
  }
  if (Platform::GameObject* snow = m_snowHeavy.Get())
  {
    snow->SetActive(_weather == eWeather::SnowHeavy);
  }
  // Heavy weather closes the distance in: the far road fades into the sky's haze.
  Platform::RenderSettingsState& look = Platform::RenderSettings::State();
  look.fog = _weather != eWeather::None;
  look.fogMode = Platform::RenderSettingsState::eFogMode::Linear;
  // None also gets the rain distances here, while fog is switched off for it above.
  look.fogStartDistance = _weather == eWeather::SnowHeavy ? SNOW_FOG_START : RAIN_FOG_START;
  look.fogEndDistance = _weather == eWeather::SnowHeavy ? SNOW_FOG_END : RAIN_FOG_END;
}

void SingletonWeatherController::SetFogColor(const Platform::Vector4& _color)
{
  Platform::RenderSettings::State().fogColor = _color;
}
}  // namespace Morvel
