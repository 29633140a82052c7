#include "progression/CarModelUISpawner.h"

#include "core/DebugUtils.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Text.h"
#include "race/SingletonCarFactory.h"

namespace Morvel
{
void CarModelUISpawner::DestroyModel()
{
  Platform::Transform& own = transform();
  for (int i = own.childCount() - 1; i >= 0; --i)
  {
    Platform::Object::Destroy(&own.GetChild(i)->gameObject());
  }
  m_shown = eCarModels::NONE;
  if (Platform::Text* label = m_nameLabel.Get())
  {
    label->SetText("");
  }
}

void CarModelUISpawner::SpawnModel(eCarModels _model)
{
  DestroyModel();
  DebugUtils::Log("Creating car UI [" + CarModelName(_model) + "]", this);
  m_shown = _model;
  if (Platform::Text* label = m_nameLabel.Get())
  {
    label->SetText(CarModelName(_model));
  }
  if (SingletonCarFactory* factory = Singleton<SingletonCarFactory>::TryGet())
  {
    factory->CreateCarUI(_model, &transform());
  }
}
}  // namespace Morvel
