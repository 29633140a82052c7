#pragma once
// ServicesData: how the services reach the player's data without asking for a save owner
// that is not there (a lookup of an absent singleton is an error line in the log): the
// save owner, whether it has loaded, and the two records the services read.

#include "data/DSGameProgress.h"
#include "data/DSPrivacy.h"
#include "data/PlayerSave.h"

namespace Morvel
{
class ServicesData
{
 public:
  // The registered manager of class T, or none; unlike Get(false), an absent one is no error
  // (a service runs on whatever of the game is there).
  template <class T>
  static T* Find()
  {
    return Singleton<T>::TryGet();
  }
  static PlayerSave* Save() { return Find<PlayerSave>(); }
  static bool IsPlayerLoaded()
  {
    const PlayerSave* save = Save();
    return save != nullptr && save->IsLoaded();
  }
  static DSPrivacy* Privacy()
  {
    PlayerSave* save = Save();
    return save != nullptr && save->Has<DSPrivacy>() ? save->Get<DSPrivacy>() : nullptr;
  }
  static const char* ConsentName(DSPrivacy::eConsentStatus _status) { return Platform::EnumName(_status, "Unknown"); }
  static DSGameProgress* Progress()
  {
    PlayerSave* save = Save();
    return save != nullptr && save->Has<DSGameProgress>() ? save->Get<DSGameProgress>() : nullptr;
  }
};
}  // namespace Morvel
