/*
 * Answers the race's questions about settings, car models and computer drivers from the settings
 * manager when it is there, and otherwise from defaults and the car catalogue. The defaults and
 * the catalogue are each built on first use and kept for the life of the program, so references
 * and pointers into them stay valid.
 */
#include "race/RaceSettings.h"

#include "core/DebugUtils.h"
#include "core/MathHelpers.h"
#include "platform/runtime/Resources.h"
#include "race/CarCatalogueJson.h"
#include "race/RaceLayers.h"
#include "race/SingletonGameSettings.h"

namespace Morvel
{
namespace
{
GameSettingsFields MakeDefaults()
{
  GameSettingsFields defaults;
  // The race's layers, as a scene edits them into the settings.
  defaults.BoundariesLayerMask = RaceLayers::Mask(RaceLayers::BOUNDARIES);
  // Each layer adds one bit: layers 8, 9, 10 and 11 give 0x100 | 0x200 | 0x400 | 0x800, which is
  // 0xF00.
  defaults.TrajectoryPredictionLayerMask = RaceLayers::Mask(RaceLayers::ROAD) |
                                           RaceLayers::Mask(RaceLayers::BOUNDARIES) |
                                           RaceLayers::Mask(RaceLayers::OBSTACLES) | RaceLayers::Mask(RaceLayers::CARS);
  defaults.RoadLayerMask = RaceLayers::Mask(RaceLayers::ROAD);
  defaults.SplatCollisionLayerMask = RaceLayers::Mask(RaceLayers::ROAD);
  defaults.UI3DLayerMask = RaceLayers::Mask(RaceLayers::UI_3D);
  defaults.CannonPrefab = "race/prefabs/cannon";
  defaults.PodiumPrefab = "race/prefabs/podium";
  return defaults;
}

std::vector<CarModelInfo> LoadCatalogue()
{
  std::vector<std::string> errors;
  std::vector<CarModelInfo> models = CarCatalogueJson::LoadCatalogue(errors);
  for (const std::string& message : errors)
  {
    DebugUtils::LogError("Car catalogue not loaded: " + message, "RaceSettings");
  }
  return models;
}

const std::vector<CarModelInfo>& Catalogue()
{
  // The file is read once. A failed load is kept as well, so its errors are logged once and not on
  // each lookup.
  static const std::vector<CarModelInfo> catalogue = LoadCatalogue();
  return catalogue;
}
}  // namespace

const GameSettingsFields& RaceSettings::Get()
{
  // The manager is looked up on each call, so one that appears later takes over from the defaults.
  if (const SingletonGameSettings* settings = SingletonGameSettings::TryGet())
  {
    return *settings;
  }
  static const GameSettingsFields defaults = MakeDefaults();
  return defaults;
}

int RaceSettings::GetCoinsReward(int _coins) { return SingletonGameSettings::GetCoinsReward(_coins); }

const CarModelInfo* RaceSettings::GetCarModelInfo(eCarModels _model)
{
  // Once the manager's table has entries it is the only source: a model missing there is not
  // looked up in the catalogue.
  if (!SingletonGameSettings::CAR_MODELINFO.empty())
  {
    const auto found = SingletonGameSettings::CAR_MODELINFO.find(_model);
    return found != SingletonGameSettings::CAR_MODELINFO.end() ? &found->second : nullptr;
  }
  for (const CarModelInfo& info : Catalogue())
  {
    if (info.Model == _model)
    {
      return &info;
    }
  }
  return nullptr;
}

eCarModels RaceSettings::GetCarModelCompatible(eCarModels _model)
{
  if (!SingletonGameSettings::CAR_MODELINFO.empty())
  {
    return SingletonGameSettings::GetCarModelCompatible(_model);
  }
  bool anyAllowed = false;
  for (const CarModelInfo& info : Catalogue())
  {
    anyAllowed = anyAllowed || (IsRealCarModel(info.Model) && info.Allowed);
  }
  // The loop below draws until it hits an allowed model and would never end if there were none, so
  // that case returns the first real model instead.
  if (!DebugUtils::Assert(anyAllowed, "Models Info not yet initialised!", "RaceSettings"))
  {
    return FIRST_REAL_CAR_MODEL;
  }
  while (true)
  {
    // The + 1 lets the last real model be drawn too. A draw that has no entry or is not allowed is
    // thrown away and repeated.
    const auto model = static_cast<eCarModels>(MathHelpers::GetRandomRangeInt(
        static_cast<int>(FIRST_REAL_CAR_MODEL), static_cast<int>(LAST_REAL_CAR_MODEL) + 1));
    const CarModelInfo* info = GetCarModelInfo(model);
    if (info != nullptr && info->Allowed)
    {
      return model;
    }
  }
}

std::optional<CarInput3DAIConfiguration> RaceSettings::GetAIConfiguration()
{
  std::vector<std::string> errors;
  // Nothing is kept here between calls, so callers get their own copy. Errors are logged even when
  // a configuration comes back.
  const auto config = CarCatalogueJson::LoadAIConfiguration(errors);
  for (const std::string& message : errors)
  {
    DebugUtils::LogError("Computer driver settings not loaded: " + message, "RaceSettings");
  }
  if (!config)
  {
    return std::nullopt;
  }
  return config->Configuration;
}
}  // namespace Morvel
