#pragma once
// ILogger: a destination for log lines. DebugUtils formats every line (prefix, context)
// before it calls a logger, so a logger only decides where the text goes. Two exist: the
// console logger and the crash reporter, which forwards lines while it is enabled.

#include <exception>
#include <string>

class ILogger
{
 public:
  virtual ~ILogger() = default;
  virtual void LogInfo(const std::string& _text) = 0;
  virtual void LogWarning(const std::string& _text) = 0;
  virtual void LogError(const std::string& _text) = 0;
  virtual void LogException(const std::string& _text, const std::exception& _e) = 0;
  virtual void LogBreadcrumb(const std::string& _text) = 0;
};
