#pragma once
// Reading the car assets from their JSON files: the catalogue of all models
// (assets/cars/catalogue.json) and the computer-driver settings
// (assets/cars/ai/aiconfig01.json). A bad entry is skipped with a message naming it;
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

  static std::vector<CarModelInfo> ParseCatalogue(const nlohmann::ordered_json& _json,
                                                  std::vector<std::string>& _errors);
  static std::optional<SO_CarInput3DAIConfiguration> ParseAIConfiguration(const nlohmann::ordered_json& _json,
                                                                          std::vector<std::string>& _errors);

 private:
  static std::optional<CarModelInfo> ParseEntry(const nlohmann::ordered_json& _entry, size_t _index,
                                                std::vector<std::string>& _errors);
};
}  // namespace Morvel
