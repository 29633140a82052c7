#pragma once
// SingletonConsoleLogger: writes the game's log lines to the engine console (stderr).
// It registers itself with DebugUtils when it wakes and withdraws when it goes away, so
// the logging layer never calls a destroyed logger.

#include "core/ILogger.h"
#include "core/Singleton.h"

namespace Morvel
{
class SingletonConsoleLogger : public Singleton<SingletonConsoleLogger>, public ILogger
{
 public:
  void SetEnabled(bool _enabled) { m_enabled = _enabled; }
  bool IsLoggerEnabled() const { return m_enabled; }

  void LogInfo(const std::string& _text) override;
  void LogWarning(const std::string& _text) override;
  void LogError(const std::string& _text) override;
  void LogException(const std::string& _text, const std::exception& _e) override;
  void LogBreadcrumb(const std::string& _text) override;

  void OnDestroy() override;

 protected:
  void OnAwake() override;
  void OnStart() override {}

 private:
  bool m_enabled = true;
};
}  // namespace Morvel
