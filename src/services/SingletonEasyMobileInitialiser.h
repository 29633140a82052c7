#pragma once
// SingletonEasyMobileInitialiser: starts the mobile-services SDK. The core start brings
// up the SDK runtime and the notification service beside it; the region-gated start
// (terms agreed or not required) the advertising service beside it. It also carries the
// targeted-ads answer to the SDK's global consent, noting when the change can only reach
// the running ad SDK after a restart.

#include <cstdint>

#include "core/Singleton.h"

namespace Morvel
{
class SingletonEasyMobileInitialiser : public Singleton<SingletonEasyMobileInitialiser>
{
 public:
  enum class eStatus : int32_t
  {
    None = 0,
    CoreInitialised = 1,
    Ready = 2,
  };

  static void InitCore();
  static void InitEEAServices();
  static void ConsentUpdated();

  eStatus Status() const { return m_status; }
  bool RestartRequired() const { return m_restartRequired; }
  bool AreEEAServicesInitialised() const { return m_eeaServicesInitialised; }

  // Scene settings.
  bool m_notificationService = true;
  bool m_adsService = true;

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  void StartCore();
  void StartEEAServices();
  void UpdateConsent();

  eStatus m_status = eStatus::None;
  bool m_eeaServicesInitialised = false;
  bool m_restartRequired = false;
};
}  // namespace Morvel
