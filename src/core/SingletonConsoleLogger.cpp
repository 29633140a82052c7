/*
 * Passes log calls on to the console channel of the same severity, with breadcrumbs sharing the
 * info channel. Registration is decided once, in OnAwake, so enabling the logger later does not
 * register it.
 */
#include "core/SingletonConsoleLogger.h"

namespace Morvel
{
void SingletonConsoleLogger::OnAwake()
{
  if (m_enabled)
  {
    DebugUtils::AddLogger(this, DebugUtils::eLogLevel::Info);
  }
}

// Also runs when OnAwake registered nothing: the logger was disabled, or Awake rejected it as a
// duplicate.
void SingletonConsoleLogger::OnDestroy() { DebugUtils::RemoveLogger(this); }

void SingletonConsoleLogger::LogInfo(const std::string& _text) { Platform::Console::Log(_text + "\n"); }
void SingletonConsoleLogger::LogWarning(const std::string& _text) { Platform::Console::Warning(_text + "\n"); }
void SingletonConsoleLogger::LogError(const std::string& _text) { Platform::Console::Error(_text + "\n"); }
void SingletonConsoleLogger::LogBreadcrumb(const std::string& _text) { Platform::Console::Log(_text + "\n"); }

void SingletonConsoleLogger::LogException(const std::string& /*_text*/, const std::exception& _e)
{
  // The exception itself, as the console shows exceptions: its type and its message.
  Platform::Console::Error(TypeNames::FullName(typeid(_e)) + ": " + _e.what());
}
}  // namespace Morvel
