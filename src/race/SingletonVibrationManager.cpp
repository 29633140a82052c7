/*
 * Vibrates the device only while a cached flag is on. Refresh copies the flag from the saved game
 * progress, at start and whenever a player is loaded; Vibrate reads just the copy, so a changed
 * setting takes effect at the next Refresh.
 */
#include "race/SingletonVibrationManager.h"

#include "core/GlobalEvents.h"
#include "data/DSGameProgress.h"
#include "data/PlayerSave.h"
#include "platform/runtime/Device.h"

namespace Morvel
{
void SingletonVibrationManager::OnStart()
{
  const PlayerSave* save = Singleton<PlayerSave>::TryGet();
  // The save may have loaded before this object began listening.
  if (save != nullptr && save->IsLoaded())
  {
    Refresh();
  }
  GlobalEvents::OnPlayerLoaded.Register(
      SignalDelegate<PlayerSave*>::Bind<&SingletonVibrationManager::OnPlayerLoaded>(this));
  m_listening = true;
}

void SingletonVibrationManager::OnDestroy()
{
  // OnDestroy can run without OnStart, when nothing was registered.
  if (m_listening)
  {
    GlobalEvents::OnPlayerLoaded.Unregister(
        SignalDelegate<PlayerSave*>::Bind<&SingletonVibrationManager::OnPlayerLoaded>(this));
    m_listening = false;
  }
}

void SingletonVibrationManager::OnPlayerLoaded(PlayerSave* const& /*_save*/) { Refresh(); }

void SingletonVibrationManager::Refresh()
{
  PlayerSave* save = Singleton<PlayerSave>::TryGet();
  const DSGameProgress* progress =
      save != nullptr && save->Has<DSGameProgress>() ? save->Get<DSGameProgress>() : nullptr;
  // Without a save or progress record, vibration is off.
  m_vibration = progress != nullptr && progress->Vibration();
}

bool SingletonVibrationManager::Vibrate()
{
  if (!m_vibration)
  {
    return false;
  }
  ++m_numVibrations;
  Platform::Device::Vibrate();
  return true;
}
}  // namespace Morvel
