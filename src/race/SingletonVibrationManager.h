#pragma once
// SingletonVibrationManager: one short vibration of the device (on the desktop, the
// gamepad's rumble), only while the player's vibration option is on. It keeps a copy of
// the option, taken when it starts and at every load of the save; the settings screen's
// switch asks it to read the option again.

#include "core/Singleton.h"

namespace Morvel
{
class PlayerSave;

class SingletonVibrationManager : public Singleton<SingletonVibrationManager>
{
 public:
  void Refresh();
  // True when the device was asked to vibrate.
  bool Vibrate();
  bool VibrationOn() const { return m_vibration; }
  int NumVibrations() const { return m_numVibrations; }

  void OnDestroy() override;

 protected:
  void OnAwake() override {}
  void OnStart() override;

 private:
  void OnPlayerLoaded(PlayerSave* const& _save);

  bool m_vibration = false;
  bool m_listening = false;
  int m_numVibrations = 0;
};
}  // namespace Morvel
