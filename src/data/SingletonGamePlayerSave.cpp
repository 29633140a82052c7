/*
 * Ties saving to the race state: the listener is registered on awake, and each running signal sets
 * saving to its opposite. Quit and destroy both remove the listener through one helper.
 */
#include "data/SingletonGamePlayerSave.h"

#include "core/GlobalEvents.h"
#include "data/DSGameProgress.h"
#include "data/DSPrivacy.h"

namespace Morvel
{
namespace
{
// Registering, asking and unregistering each bind anew, so all three must name the same method and
// owner.
SignalDelegate<bool> GameRunningListener(SingletonGamePlayerSave* _owner)
{
  return SignalDelegate<bool>::Bind<&SingletonGamePlayerSave::OnSignalGameRunning>(_owner);
}
}  // namespace

void SingletonGamePlayerSave::OnAwake()
{
  PlayerSave::OnAwake();
  GlobalEvents::OnSignalGameRunning.Register(GameRunningListener(this), eSignalRegistrationType::Normal);
}

void SingletonGamePlayerSave::AddDataStores()
{
  Add<DSPrivacy>();
  Add<DSGameProgress>();
}

void SingletonGamePlayerSave::OnSignalGameRunning(const bool& _isRunning) { SetSaveEnabled(!_isRunning); }

void SingletonGamePlayerSave::OnApplicationQuit()
{
  PlayerSave::OnApplicationQuit();
  UnregisterGameRunning();
}

void SingletonGamePlayerSave::OnDestroy() { UnregisterGameRunning(); }

void SingletonGamePlayerSave::UnregisterGameRunning()
{
  // Quit and destroy can both come here; the second call finds nothing registered and does
  // nothing.
  if (GlobalEvents::OnSignalGameRunning.IsRegistered(GameRunningListener(this)))
  {
    GlobalEvents::OnSignalGameRunning.Unregister(GameRunningListener(this));
  }
}
}  // namespace Morvel
