#pragma once
// Reading the car assets from their JSON files: the catalogue of all models
// (assets/cars/catalogue.json) and the computer-driver settings
// (assets/cars/ai/aiconfig01.json). A file with a fault is refused whole, with every
// fault named by its member path ("Models[3].CarModelInfoUnlock.CoinCost: ...");
// members whose names start with "_" are documentation and are skipped.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "race/CarModelInfo.h"
#include "race/SO_CarInput3DAIConfiguration.h"

namespace Morvel
{
class CarCatalogueJson
{
 public:
  static constexpr const char* CATALOGUE_PATH = "cars/catalogue";
  static constexpr const char* AI_CONFIG_PATH = "cars/ai/aiconfig01";

  // The catalogue's models in file order; none, with the faults added to _errors, when
  // the file is missing or has a fault. _file names the data in each fault.
  static std::vector<CarModelInfo> LoadCatalogue(std::vector<std::string>& _errors);
  static std::vector<CarModelInfo> ParseCatalogue(const nlohmann::ordered_json& _json,
                                                  std::vector<std::string>& _errors,
                                                  const std::string& _file = "car catalogue");
  static std::optional<SO_CarInput3DAIConfiguration> LoadAIConfiguration(std::vector<std::string>& _errors);
  static std::optional<SO_CarInput3DAIConfiguration> ParseAIConfiguration(
      const nlohmann::ordered_json& _json, std::vector<std::string>& _errors,
      const std::string& _file = "computer-driver settings");
};
}  // namespace Morvel
