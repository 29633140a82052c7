/*
 * Gathers the faults of the settings, the computer drivers' file and the level files into one
 * list. A failed check does not stop the ones after it, so one call reports problems from all
 * three sources. The level table leads to the level files: each row gives a scene, and the scene
 * gives the file to load.
 */
#include "game/GameDataCheck.h"

#include <set>

#include "data/eScenes.h"
#include "game/scenes/LevelScene.h"
#include "race/CarCatalogueJson.h"
#include "race/SingletonGameSettings.h"
#include "race/level/LevelDefinitionReader.h"

namespace Morvel
{
namespace
{
// "a; b" back into its faults, as the level reader joins them.
void AddJoined(std::vector<std::string>& _faults, const std::string& _joined)
{
  // For "a; b" the separator is found at 1, so "a" is added, the search restarts at 3 and the
  // rest, "b", ends the loop. An empty text adds one empty fault, so a refusal without a message
  // still counts.
  size_t start = 0;
  while (start <= _joined.size())
  {
    const size_t end = _joined.find("; ", start);
    _faults.push_back(_joined.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos)
    {
      break;
    }
    start = end + 2;
  }
}
}  // namespace

std::vector<std::string> GameDataCheck::Faults(const SingletonGameSettings& _settings)
{
  std::vector<std::string> faults = _settings.DataFaults();
  const std::string settingsFile = std::string(GameSettingsFields::RESOURCE_PATH) + ".json";
  // Every computer car drives by this file: refused, they would have no way to drive.
  std::vector<std::string> driverFaults;
  CarCatalogueJson::LoadAIConfiguration(driverFaults);
  faults.insert(faults.end(), driverFaults.begin(), driverFaults.end());
  if (_settings.GetTotNumLevels() == 0)
  {
    faults.push_back(settingsFile + ": m_levelTypes: the level table is empty, so there is no level to play");
  }
  std::set<std::string> checked;
  // Progress counts from 1 but the fault names the table index from 0: progress 3 is reported as
  // m_levelTypes[2].
  for (int progress = 1; progress <= _settings.GetTotNumLevels(); ++progress)
  {
    const LevelTypeDefinition* level = _settings.GetLevelTypeDefinition(progress);
    const std::string scene = level != nullptr ? SceneName(level->Scene) : std::string();
    // Rows that share a scene are checked once, so a fault names the first row that uses it. A
    // missing definition counts as the empty scene name.
    if (!checked.insert(scene).second)
    {
      continue;
    }
    const std::optional<std::string> file = LevelScene::LevelFileOf(scene);
    if (!file)
    {
      faults.push_back(settingsFile + ": m_levelTypes[" + std::to_string(progress - 1) + "].Scene: [" + scene +
                       "] is not a race level");
      continue;
    }
    std::string error;
    if (!LevelDefinitionReader::Load(*file, &error))
    {
      AddJoined(faults, error);
    }
  }
  return faults;
}
}  // namespace Morvel
