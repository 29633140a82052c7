#pragma once
// SingletonGamePlayerSave: the game's save owner, on the boot scene. It registers the
// privacy record and the progress record (in that order, which is also the order of the
// sections in the file) and switches saving off while a race runs.

#include "data/PlayerSave.h"

namespace Morvel
{
class SingletonGamePlayerSave : public PlayerSave
{
 public:
  // Saving is off while the game runs; when it stops, pending saves are carried out.
  void OnSignalGameRunning(const bool& _isRunning);

 protected:
  void OnAwake() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  void AddDataStores() override;

 private:
  void UnregisterGameRunning();
};
}  // namespace Morvel
