#include "race/RaceProgress.h"

namespace Morvel
{
std::string RaceProgress::PlayerName() { return "Player"; }
eCarModels RaceProgress::SelectedCarModel() { return eCarModels::car_01; }
RaceProgress::Upgrades RaceProgress::UpgradeLevels() { return {}; }
int RaceProgress::Level() { return 1; }
void RaceProgress::AddKey() {}
void RaceProgress::SetLatestStats(const RaceStats& /*_stats*/) {}
}  // namespace Morvel
