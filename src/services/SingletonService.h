#pragma once
// SingletonService<T>: the base of every outside service. Its status is two bits: the
// service was initialised (Init ran) and the player's consent allows it (IsAllowedImp);
// only a service with both is Enabled. The status is recomputed on Init, on
// ConsentUpdated and whenever the player data are loaded or saved; each change runs the
// service's UpdateStatus(eServiceStatus) hook once, which is where a service switches
// its SDK on or off.
//
// A concrete service that overrides the hook adds `using SingletonService<T>::UpdateStatus;`
// so the recompute stays visible beside it.

#include <string>

#include "core/GlobalEvents.h"
#include "core/Singleton.h"
#include "services/eServiceStatus.h"

namespace Morvel
{
template <class T>
class SingletonService : public Singleton<T>
{
 public:
  void Init();
  bool IsInitialised() const { return m_initialised; }
  bool IsEnabled() const { return m_isEnabled; }
  eServiceStatus Status() const { return m_status; }
  bool IsAllowed() { return IsAllowedImp(); }
  void ConsentUpdated() { UpdateStatus(); }

  void Player_OnPlayerLoaded(PlayerSave* const& /*_payload*/) { UpdateStatus(); }
  void Player_OnPlayerSaved(PlayerSave* const& /*_payload*/) { UpdateStatus(); }

  void OnApplicationQuit() override;
  void OnDestroy() override { Unregister(); }

 protected:
  void OnAwake() override {}
  void OnStart() override;
  virtual void OnInit() = 0;
  virtual bool IsAllowedImp() = 0;
  virtual void UpdateStatus(eServiceStatus /*_status*/) {}
  // Recomputes the status; true when the service is Enabled.
  bool UpdateStatus();

 private:
  void Unregister();
  SignalDelegate<PlayerSave*> LoadedListener()
  {
    return SignalDelegate<PlayerSave*>::Bind<&T::Player_OnPlayerLoaded>(Self());
  }
  SignalDelegate<PlayerSave*> SavedListener()
  {
    return SignalDelegate<PlayerSave*>::Bind<&T::Player_OnPlayerSaved>(Self());
  }
  T* Self() { return static_cast<T*>(this); }

  eServiceStatus m_status = eServiceStatus::None;
  eServiceStatus m_newStatus = eServiceStatus::None;
  bool m_initialised = false;
  bool m_isEnabled = false;
  bool m_registered = false;
};

template <class T>
void SingletonService<T>::Init()
{
  const std::string& name = TypeNames::SimpleNameOf<T>();
  if (!DebugUtils::Assert(!m_initialised, "Service [" + name + "] already initialised!"))
  {
    return;
  }
  DebugUtils::Log(name + " Service Enabled");
  m_initialised = true;
  UpdateStatus();
  OnInit();
  UpdateStatus();
}

template <class T>
bool SingletonService<T>::UpdateStatus()
{
  m_newStatus = m_initialised ? eServiceStatus::Initialised : eServiceStatus::None;
  if (IsAllowedImp())
  {
    m_newStatus = m_newStatus | eServiceStatus::Allowed;
  }
  m_isEnabled = m_newStatus == eServiceStatus::Enabled;
  if (m_newStatus == m_status)
  {
    return m_isEnabled;
  }
  m_status = m_newStatus;
  UpdateStatus(m_newStatus);
  return m_isEnabled;
}

template <class T>
void SingletonService<T>::OnStart()
{
  GlobalEvents::OnPlayerLoaded.Register(LoadedListener(), eSignalRegistrationType::Normal);
  GlobalEvents::OnPlayerSaved.Register(SavedListener(), eSignalRegistrationType::Normal);
  m_registered = true;
}

template <class T>
void SingletonService<T>::Unregister()
{
  if (!m_registered)
  {
    return;
  }
  m_registered = false;
  GlobalEvents::OnPlayerLoaded.Unregister(LoadedListener());
  GlobalEvents::OnPlayerSaved.Unregister(SavedListener());
}

template <class T>
void SingletonService<T>::OnApplicationQuit()
{
  Unregister();
  Singleton<T>::OnApplicationQuit();
}
}  // namespace Morvel
