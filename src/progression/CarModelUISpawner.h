#pragma once
// CarModelUISpawner: the place on a screen where one car model is shown (the key
// chest's reveal): the preview is made by the car factory as a child of this object,
// and replaced or removed as a whole. The place may hold pieces of the screen's own
// layout (the caption with the car's name); removing the preview leaves them, since
// only the children that are previews (a CarModelUI) go. The preview is put behind
// those pieces, so a caption stays readable over the turning car. Where no car factory
// is at hand the model's name is still written to the optional label, so the player
// always learns what was won.

#include "data/eCarModels.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Text;
}  // namespace Platform

namespace Morvel
{
class CarModelUISpawner : public Platform::Component
{
 public:
  Platform::Ref<Platform::Text> m_nameLabel;  // optional

  void SpawnModel(eCarModels _model);
  void DestroyModel();
  eCarModels ShownModel() const { return m_shown; }

 private:
  eCarModels m_shown = eCarModels::NONE;
};
}  // namespace Morvel
