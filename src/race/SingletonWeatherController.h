#pragma once
// SingletonWeatherController: switches the level's weather effects (heavy rain, heavy
// snow). The effects are objects of the scene that follow the camera; the controller
// only shows one or none, and with one it draws the distance into a haze (fog) of the
// colour the sub-level's sky gives.

#include "core/Singleton.h"
#include "race/Weather.h"

namespace Morvel
{
class SingletonWeatherController : public Singleton<SingletonWeatherController>
{
 public:
  Platform::Ref<Platform::GameObject> m_rainHeavy;
  Platform::Ref<Platform::GameObject> m_snowHeavy;

  // Metres from the camera where the haze of heavy weather starts and where it is whole.
  static constexpr float RAIN_FOG_START = 30.0F;
  static constexpr float RAIN_FOG_END = 210.0F;
  static constexpr float SNOW_FOG_START = 20.0F;
  static constexpr float SNOW_FOG_END = 170.0F;

  void SetWeatherType(eWeather _weather);
  // The haze's colour (the sky's horizon).
  static void SetFogColor(const Platform::Vector4& _color);
  eWeather GetWeatherType() const { return m_weather; }

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  eWeather m_weather = eWeather::None;
};
}  // namespace Morvel
