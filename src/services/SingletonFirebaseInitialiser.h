#pragma once
// SingletonFirebaseInitialiser: starts the app-backend services. It asks the SDK to check
// its dependencies; the answer comes later, on the main thread. Available: remote
// settings, analytics and crash reporting are initialised, in that order. Anything else:
// none of them starts for the whole run, and the game runs on its built-in settings.

#include <cstdint>

#include "core/Singleton.h"
#include "platform/runtime/EnumNameTable.h"
#include "platform/sdk/IAppBackendSdk.h"

namespace Morvel
{
class SingletonFirebaseInitialiser : public Singleton<SingletonFirebaseInitialiser>
{
 public:
  enum class eStatus : int32_t
  {
    None = 0,
    Ready = 1,
    Error = 2,
  };

  static void Init();
  static void ConsentUpdated();
  eStatus Status() const { return m_status; }

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  void StartBackend();
  void OnDependencies(const Platform::IAppBackendSdk::DependencyResult& _result);

  eStatus m_status = eStatus::None;
};

constexpr auto NameTable(SingletonFirebaseInitialiser::eStatus)
{
  using enum SingletonFirebaseInitialiser::eStatus;
  return Platform::EnumNameTable<SingletonFirebaseInitialiser::eStatus>::Of(
      {{None, "None"}, {Ready, "Ready"}, {Error, "Error"}});
}
inline const char* ToString(SingletonFirebaseInitialiser::eStatus _value) { return Platform::EnumName(_value, "None"); }
}  // namespace Morvel
