#pragma once
// SingletonWeatherController: switches the level's weather effects (heavy rain, heavy
// snow). The effects are objects of the scene that follow the camera; the controller
// only shows one or none.

#include "core/Singleton.h"
#include "race/Weather.h"

namespace Morvel
{
class SingletonWeatherController : public Singleton<SingletonWeatherController>
{
 public:
  Platform::Ref<Platform::GameObject> m_rainHeavy;
  Platform::Ref<Platform::GameObject> m_snowHeavy;

  void SetWeatherType(eWeather _weather);
  eWeather GetWeatherType() const { return m_weather; }

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  eWeather m_weather = eWeather::None;
};
}  // namespace Morvel
