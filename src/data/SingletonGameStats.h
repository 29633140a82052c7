#pragma once
// SingletonGameStats: keeps the record of the last finished race for the screens that
// come after it (the play screen reads whether it was a win). Empty until a race ends.

#include <optional>

#include "core/Singleton.h"
#include "data/GameStats.h"

namespace Morvel
{
class SingletonGameStats : public Singleton<SingletonGameStats>
{
 public:
  const std::optional<GameStats>& LatestStats() const { return m_latestStats; }
  void RegisterStats(const GameStats& _stats) { m_latestStats = _stats; }

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  std::optional<GameStats> m_latestStats;
};
}  // namespace Morvel
