/*
 * Keeps at most one requested car preview active under this object, clearing the previous one and
 * its name before each new one is made.
 */
#include "progression/CarModelUISpawner.h"

#include "core/DebugUtils.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Text.h"
#include "progression/CarModelTexts.h"
#include "progression/CarModelUI.h"
#include "race/SingletonCarFactory.h"

namespace Morvel
{
void CarModelUISpawner::DestroyModel()
{
  Platform::Transform& own = transform();
  // Walks from the last child down, so the remaining indices stay valid even if a child leaves the
  // list on the way.
  for (int i = own.childCount() - 1; i >= 0; --i)
  {
    Platform::GameObject& child = own.GetChild(i)->gameObject();
    if (child.GetComponent<CarModelUI>() != nullptr)
    {
      // Destruction waits for the end of the frame: until then the old car must not show.
      child.SetActive(false);
      Platform::Object::Destroy(&child);
    }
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
  // Must follow DestroyModel, which resets this to NONE and blanks the label. It holds the
  // requested model even when no preview could be made.
  m_shown = _model;
  if (Platform::Text* label = m_nameLabel.Get())
  {
    label->SetText(CarModelTexts::DisplayName(_model));
  }
  SingletonCarFactory* factory = Singleton<SingletonCarFactory>::TryGet();
  const CarModelUI* preview = factory != nullptr ? factory->CreateCarUI(_model, &transform()) : nullptr;
  if (preview != nullptr)
  {
    preview->transform().SetAsFirstSibling();
  }
}
}  // namespace Morvel
