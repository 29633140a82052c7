#pragma once
// SingletonCarFactory: builds a complete race car (the car template, the model under its
// body chain, the model's driving settings and a driver) and the display copies of car
// models that menus show.

#include <string>

#include "core/Singleton.h"
#include "data/eCarModels.h"

namespace Morvel
{
class PlayerCarSphere;
class CarModelUI;

class SingletonCarFactory : public Singleton<SingletonCarFactory>
{
 public:
  static constexpr const char* CAR_MODELS_BASE_PATH = "cars/prefabs";

  const Platform::Prefab* m_carTemplate = nullptr;
  const Platform::Prefab* m_carTemplateUI = nullptr;

  Instantiation GetDefaultInstantiationType() const override { return Instantiation::Volatile; }

  // "cars/prefabs/<style>/<model>", the style from the game settings.
  static std::string CarModelPath(eCarModels _model);

  // None (reported) when a template or the model is missing.
  PlayerCarSphere* CreateCar(eCarModels _carModel, const Platform::Vector3& _position,
                             const Platform::Quaternion& _rotation, bool _isPlayer, Platform::Transform* _parent);
  CarModelUI* CreateCarUI(eCarModels _carModel, Platform::Transform* _parent);

 protected:
  void OnAwake() override;
  void OnStart() override {}
};
}  // namespace Morvel
