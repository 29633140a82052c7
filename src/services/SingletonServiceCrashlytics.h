#pragma once
// SingletonServiceCrashlytics: the crash reporter's service. It is a logger at level
// Error from its start on; while it is Enabled (initialised, crash-report consent
// allowed) the lines it receives go to the reporter's log ring and logged exceptions are
// recorded as reports. While it is not, nothing is passed on. The reporter's collection
// switch follows the consent through the status hook.

#include "core/ILogger.h"
#include "services/SingletonService.h"

namespace Morvel
{
class SingletonServiceCrashlytics : public SingletonService<SingletonServiceCrashlytics>, public ILogger
{
 public:
  using SingletonService<SingletonServiceCrashlytics>::UpdateStatus;

  void LogInfo(const std::string& _text) override { Pass(_text); }
  void LogWarning(const std::string& _text) override { Pass(_text); }
  void LogError(const std::string& _text) override { Pass(_text); }
  void LogBreadcrumb(const std::string& _text) override { Pass(_text); }
  void LogException(const std::string& _text, const std::exception& _e) override;

  void OnDestroy() override;
  void OnApplicationQuit() override;

 protected:
  void OnAwake() override;
  void OnInit() override;
  bool IsAllowedImp() override;
  void UpdateStatus(eServiceStatus _status) override;

 private:
  void Pass(const std::string& _text);
};
}  // namespace Morvel
