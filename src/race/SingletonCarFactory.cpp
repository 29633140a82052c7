/*
 * Assembles cars from two prefabs, a common template and the model chosen by path, and attaches
 * the model inside the template. A race car also gets its driving settings and one driver, user or
 * computer, before Init ties the parts together. A display car gets no driver and is moved to the
 * layer that shows 3D models in the UI. Failures are logged and reported to the caller as null.
 */
#include "race/SingletonCarFactory.h"

#include "progression/CarModelUI.h"
#include "race/RaceSettings.h"
#include "race/cars/CarModel.h"
#include "race/cars/PlayerCarSphere.h"
#include "race/drivers/CarInput3D_AI.h"
#include "race/drivers/CarInput3D_User.h"
#include "race/eCarModelsStyle.h"

namespace Morvel
{
namespace
{
// Recurses through the whole hierarchy, so the parts of a nested model change layer too.
void MoveToLayer(Platform::GameObject& _object, int _layer)
{
  _object.SetLayer(_layer);
  for (Platform::Transform* child : _object.transform().children())
  {
    MoveToLayer(child->gameObject(), _layer);
  }
}

// Finds the lowest set bit, because an object sits on one layer while a mask can name several. A
// mask of 0x2000 gives 13; an empty mask gives 0, the Default layer.
int FirstLayerOf(uint32_t _mask)
{
  for (int layer = 0; layer < 32; ++layer)
  {
    if ((_mask & (1U << static_cast<unsigned>(layer))) != 0U)
    {
      return layer;
    }
  }
  return 0;
}
}  // namespace

void SingletonCarFactory::OnAwake()
{
  DebugUtils::VerifyNotNull(m_carTemplate, this);
  DebugUtils::VerifyNotNull(m_carTemplateUI, this);
}

std::string SingletonCarFactory::CarModelPath(eCarModels _model)
{
  return std::string(CAR_MODELS_BASE_PATH) + "/" + std::string(CarModelsStyleName(RaceSettings::Get().CarShaderStyle)) +
         "/" + CarModelName(_model);
}

PlayerCarSphere* SingletonCarFactory::CreateCar(eCarModels _carModel, const Platform::Vector3& _position,
                                                const Platform::Quaternion& _rotation, bool _isPlayer,
                                                Platform::Transform* _parent)
{
  if (!DebugUtils::VerifyNotNull(m_carTemplate, this))
  {
    return nullptr;
  }
  const std::string path = CarModelPath(_carModel);
  std::string error;
  // The model is loaded before the template is instantiated, so a missing model leaves no
  // half-built car in the scene.
  const Platform::Prefab* modelTemplate = Platform::Resources::LoadPrefab(path, &error);
  if (modelTemplate == nullptr)
  {
    DebugUtils::LogError("Car model [" + CarModelName(_carModel) + "] not found in [" + path + "]: " + error, this);
    return nullptr;
  }
  Platform::GameObject* root = m_carTemplate->Instantiate(_parent);
  auto* car = root->GetComponent<PlayerCarSphere>();
  if (car == nullptr || !car->m_carModelParent)
  {
    DebugUtils::LogError("The car template has no PlayerCarSphere with a model parent", this);
    // The template copy is already in the scene by now, so it has to be removed before giving up.
    Platform::Object::Destroy(root);
    return nullptr;
  }
  Platform::GameObject* modelObject = modelTemplate->Instantiate(car->m_carModelParent.Get());
  auto* model = modelObject->GetComponent<CarModel>();
  // Missing driving settings are reported but do not stop the build; the car then goes on without
  // a Configure call.
  if (const CarModelInfo* info = RaceSettings::GetCarModelInfo(_carModel);
      info != nullptr && info->CarModelInfoSettings != nullptr)
  {
    car->Configure(info->CarModelInfoSettings->Configuration);
  }
  else
  {
    DebugUtils::LogError("No driving settings for [" + CarModelName(_carModel) + "]", this);
  }

  CarInput3D* driver = nullptr;
  if (_isPlayer)
  {
    driver = root->AddComponent<CarInput3D_User>();
  }
  else
  {
    auto* ai = root->AddComponent<CarInput3D_AI>();
    // Without a loaded configuration the computer driver is still added, just not configured.
    if (const auto config = RaceSettings::GetAIConfiguration())
    {
      ai->Configure(*config, car);
    }
    driver = ai;
  }
  // Position and rotation are relative to _parent. The game manager passes zero and identity,
  // which puts the car exactly on its spawn point.
  root->transform().SetLocalPosition(_position);
  root->transform().SetLocalRotation(_rotation);
  // Init takes both the model and the driver, so it has to come after both exist.
  car->Init(model, driver);
  return car;
}

CarModelUI* SingletonCarFactory::CreateCarUI(eCarModels _carModel, Platform::Transform* _parent)
{
  if (!DebugUtils::VerifyNotNull(m_carTemplateUI, this))
  {
    return nullptr;
  }
  Platform::GameObject* uiObject = m_carTemplateUI->Instantiate(_parent);
  auto* carUI = uiObject->GetComponent<CarModelUI>();
  const std::string path = CarModelPath(_carModel);
  DebugUtils::Log("Creating car UI [" + CarModelName(_carModel) + "] from [" + path + "]", this);
  const Platform::Prefab* modelTemplate = Platform::Resources::LoadPrefab(path);
  if (modelTemplate == nullptr || carUI == nullptr)
  {
    DebugUtils::LogError("Error creating UI car [" + CarModelName(_carModel) + "] in [" + path + "]", this);
    return nullptr;
  }
  // A template without a model parent takes the model directly under its root.
  Platform::Transform* parent = carUI->m_modelParent ? carUI->m_modelParent.Get() : &uiObject->transform();
  modelTemplate->Instantiate(parent);
  // This comes after the model is instantiated, so that the model's objects are moved to the layer
  // as well.
  MoveToLayer(*uiObject, FirstLayerOf(RaceSettings::Get().UI3DLayerMask));
  return carUI;
}
}  // namespace Morvel
