#include "race/SingletonWeatherController.h"

namespace Morvel
{
void SingletonWeatherController::SetWeatherType(eWeather _weather)
{
  m_weather = _weather;
  if (Platform::GameObject* rain = m_rainHeavy.Get())
  {
    rain->SetActive(_weather == eWeather::RainHeavy);
  }
  if (Platform::GameObject* snow = m_snowHeavy.Get())
  {
    snow->SetActive(_weather == eWeather::SnowHeavy);
  }
}
}  // namespace Morvel
