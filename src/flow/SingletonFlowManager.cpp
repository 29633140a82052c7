#include "flow/SingletonFlowManager.h"

#include "data/DSGameProgress.h"
#include "data/PlayerSave.h"

namespace Morvel
{
void SingletonFlowManager::IncreaseLevel()
{
  PlayerSave* save = Singleton<PlayerSave>::Get(false);
  if (DSGameProgress* progress = save != nullptr ? save->Get<DSGameProgress>() : nullptr)
  {
    progress->IncreaseLevel();
  }
}
}  // namespace Morvel
