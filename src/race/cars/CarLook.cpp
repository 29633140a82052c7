/*
 * Turns the car catalogue into a map from model name to look; Parse and Load differ only in where
 * the entries come from, and both finish in ByModel.
 */
#include "race/cars/CarLook.h"

#include "race/CarCatalogueJson.h"

namespace Morvel
{
namespace
{
std::map<std::string, CarLook> ByModel(const std::vector<CarModelInfo>& _models,
                                       const std::vector<std::string>& _errors, std::string* _error)
{
  std::map<std::string, CarLook> looks;
  for (const CarModelInfo& info : _models)
  {
    // A model listed twice keeps the look of its later entry.
    looks[CarModelName(info.Model)] = info.Look;
  }
  if (_error != nullptr)
  {
    // Faults are added to whatever _error already holds: "a" and "b" on an empty string give "a;
    // b".
    for (const std::string& fault : _errors)
    {
      *_error += (_error->empty() ? "" : "; ") + fault;
    }
  }
  return looks;
}
}  // namespace

std::map<std::string, CarLook> CarLookCatalogue::Parse(const nlohmann::ordered_json& _catalogue, std::string* _error)
{
  std::vector<std::string> errors;
  const std::vector<CarModelInfo> models = CarCatalogueJson::ParseCatalogue(_catalogue, errors);
  return ByModel(models, errors, _error);
}

std::map<std::string, CarLook> CarLookCatalogue::Load(std::string* _error)
{
  std::vector<std::string> errors;
  const std::vector<CarModelInfo> models = CarCatalogueJson::LoadCatalogue(errors);
  return ByModel(models, errors, _error);
}
}  // namespace Morvel
