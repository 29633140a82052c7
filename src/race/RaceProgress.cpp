/*
 * Stands between the race and the saved player data. Reads go through Read(), which falls back to
 * a default-constructed record when there is no save, so the getters need no null checks. Writes
 * go through Progress() and are dropped without a save, which keeps that shared fallback record
 * unchanged.
 */
#include "race/RaceProgress.h"

#include "data/DSGameProgress.h"
#include "data/PlayerSave.h"
#include "data/SingletonGameStats.h"

namespace Morvel
{
namespace
{
// A new player's values, for a race without a save owner.
const DSGameProgress& NewPlayer()
{
  static const DSGameProgress fresh;
  return fresh;
}

const DSGameProgress& Read()
{
  const DSGameProgress* progress = RaceProgress::Progress();
  return progress != nullptr ? *progress : NewPlayer();
}
}  // namespace

DSGameProgress* RaceProgress::Progress()
{
  PlayerSave* save = Singleton<PlayerSave>::TryGet();
  return save != nullptr ? save->Get<DSGameProgress>() : nullptr;
}

std::string RaceProgress::PlayerName() { return Read().Name(); }
eCarModels RaceProgress::SelectedCarModel() { return Read().SelectedCarModel(); }

RaceProgress::Upgrades RaceProgress::UpgradeLevels()
{
  // The three levels come from one Read(), and their order must match the fields of Upgrades.
  const DSGameProgress& progress = Read();
  return {progress.LevelCannonBallSize(), progress.LevelCarSpeed(), progress.LevelBoostSpeed()};
}

int RaceProgress::Level() { return Read().Level(); }
bool RaceProgress::ImpactEffects() { return Read().ImpactEffects(); }

void RaceProgress::AddKey()
{
  if (DSGameProgress* progress = Progress())
  {
    progress->AddKey();
  }
}

void RaceProgress::CollectCoins(int _coins, const std::string& _source)
{
  if (DSGameProgress* progress = Progress())
  {
    progress->CollectCoins(_coins, _source);
  }
}

void RaceProgress::SetLatestStats(const GameStats& _stats)
{
  // The race record goes to the stats singleton, so it depends on that singleton and not on a
  // save.
  if (SingletonGameStats* stats = SingletonGameStats::TryGet())
  {
    stats->RegisterStats(_stats);
  }
}
}  // namespace Morvel
