#pragma once
// CarModelInfo: one entry of the car catalogue. The assets are shared, read-only
// records; the markers NONE, START and END get entries without assets.

#include <memory>
#include <string>

#include "data/eCarModels.h"
#include "race/SO_CarModelInfoUnlock.h"
#include "race/SO_CarSettings.h"
#include "race/cars/CarLook.h"

namespace Morvel
{
struct CarModelInfo
{
  eCarModels Model = eCarModels::NONE;
  bool Allowed = true;
  std::shared_ptr<const SO_CarModelInfoUnlock> CarModelInfoUnlock;
  std::shared_ptr<const SO_CarSettings> CarModelInfoSettings;
  CarLook Look;  // for the builder of car templates
};
}  // namespace Morvel
