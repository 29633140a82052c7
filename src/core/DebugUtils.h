#pragma once
// DebugUtils: every diagnostic line of the game goes through here. A line gets its level
// prefix and an optional "[context]: " part, is filtered against one global level and
// is handed to each registered logger in registration order. The checks (Assert,
// Verify, ...) write an error line and return their verdict: they never stop the game,
// the caller decides what to do next.
//
// The shipped level is Error. Developers raise it with --log-level or the
// CANNONHILL_LOG_LEVEL environment variable; Debug and Test builds of the application
// configuration set it from their own setting.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/TypeNames.h"
#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/MathTypes.h"

class ILogger;

namespace Platform
{
class IAnimatorQuery;
enum class AnimatorParameterType;
}  // namespace Platform

class DebugUtils
{
 public:
  enum class eLogLevel : int32_t
  {
    None = 0,
    Exception = 1,
    Error = 2,
    Warning = 3,
    Info = 4
  };

  static inline eLogLevel GlobalMinLogLevel = eLogLevel::Error;
  static inline bool BreadcrumbsEnabled = true;

  // Line output with a string context (may be empty).
  static void Log(std::string_view _text, std::string_view _context = {});
  static void LogWarning(std::string_view _text, std::string_view _context = {});
  static void LogError(std::string_view _text, std::string_view _context = {});
  static void LogException(const std::exception& _e, std::string_view _context = {});
  static void LogBreadcrumb(std::string_view _text, std::string_view _context = {});

  // The same with a context object: the context is the simple name of the class named at
  // the call (T), or empty when the object is absent.
  template <class T>
  requires std::is_class_v<T>
  static void Log(std::string_view _text, const T* _context) { Log(_text, ContextOf(_context)); }
  template <class T>
  requires std::is_class_v<T>
  static void LogWarning(std::string_view _text, const T* _context) { LogWarning(_text, ContextOf(_context)); }
  template <class T>
  requires std::is_class_v<T>
  static void LogError(std::string_view _text, const T* _context) { LogError(_text, ContextOf(_context)); }
  template <class T>
  requires std::is_class_v<T>
  static void LogException(const std::exception& _e, const T* _context) { LogException(_e, ContextOf(_context)); }
  template <class T>
  requires std::is_class_v<T>
  static void LogBreadcrumb(std::string_view _text, const T* _context) { LogBreadcrumb(_text, ContextOf(_context)); }

  // Whether a line of _level would be written now.
  static bool IsLogged(eLogLevel _level)
  {
    return static_cast<int32_t>(GlobalMinLogLevel) >= static_cast<int32_t>(_level);
  }
  // Lines and checks whose text is made by _text() only when it is written: the pools and
  // other per-frame paths describe what they do without building strings nobody reads.
  template <class F>
  requires std::is_invocable_r_v<std::string, F>
  static void Log(F&& _text)
  {
    if (IsLogged(eLogLevel::Info))
    {
      Log(std::string_view(std::forward<F>(_text)()));
    }
  }
  template <class F>
  requires std::is_invocable_r_v<std::string, F>
  static void LogWarning(F&& _text)
  {
    if (IsLogged(eLogLevel::Warning))
    {
      LogWarning(std::string_view(std::forward<F>(_text)()));
    }
  }
  template <class F>
  requires std::is_invocable_r_v<std::string, F>
  static bool Assert(bool _condition, F&& _message)
  {
    return _condition || Assert(false, std::string_view(std::forward<F>(_message)()));
  }

  // Checks. Each returns true when the check passed (for WarnIf: when no warning was due).
  static bool Assert(bool _condition, std::string_view _message, std::string_view _context = {});
  static bool Verify(bool _condition, std::string_view _message, std::string_view _context = {});
  static bool WarnIf(bool _condition, std::string_view _message, std::string_view _context = {});
  static bool VerifyNotEmpty(const std::string* _string, std::string_view _context = {});
  static bool VerifyNotEmpty(std::string_view _string, std::string_view _context = {});
  static bool VerifyAnimationExists(const Platform::IAnimatorQuery* _animator, std::string_view _animationName,
                                    std::string_view _context = {});
  static bool VerifyAnimationParameterExists(const Platform::IAnimatorQuery* _animator, std::string_view _parameterName,
                                             Platform::AnimatorParameterType _parameterType,
                                             std::string_view _context = {});

  template <class O>
  static bool VerifyNotNull(const O* _obj, std::string_view _context = {})
  {
    if (_obj != nullptr)
    {
      return true;
    }
    LogError("The Object " + TypeNames::FullNameOf<O>() + " is null!", _context);
    Pause("The Object " + TypeNames::FullNameOf<O>() + " is null!");
    return false;
  }

  template <class T>
  requires std::is_class_v<T>
  static bool Assert(bool _condition, std::string_view _message, const T* _context)
  {
    return Assert(_condition, _message, ContextOf(_context));
  }
  template <class T>
  requires std::is_class_v<T>
  static bool Verify(bool _condition, std::string_view _message, const T* _context)
  {
    return Verify(_condition, _message, ContextOf(_context));
  }
  template <class T>
  requires std::is_class_v<T>
  static bool WarnIf(bool _condition, std::string_view _message, const T* _context)
  {
    return WarnIf(_condition, _message, ContextOf(_context));
  }
  template <class O, class T>
  requires std::is_class_v<T>
  static bool VerifyNotNull(const O* _obj, const T* _context)
  {
    return VerifyNotNull(_obj, std::string_view(ContextOf(_context)));
  }
  template <class T>
  requires std::is_class_v<T>
  static bool VerifyNotEmpty(std::string_view _string, const T* _context)
  {
    return VerifyNotEmpty(_string, ContextOf(_context));
  }

  // Registers a logger; a second registration of the same logger is refused.
  static void AddLogger(ILogger* _logger, eLogLevel _logLevel);
  static bool HasLogger(const ILogger* _logger);
  // Removes a logger that is going away (a destroyed console logger must not be called).
  static void RemoveLogger(const ILogger* _logger);

  static void LogVector3(std::string_view _name, const Platform::Vector3& _vector);

  // Debug hooks: nothing happens in the shipped configuration.
  static void Pause(std::string_view /*_message*/) {}
  static void ChangeNameToError(const void* /*_object*/) {}
  static void PrintMethodName() {}
  static std::string GetCallerName() { return {}; }

  // "None", "Exception", "Error", "Warning", "Info" (any case) or the number 0..4.
  static std::optional<eLogLevel> ParseLogLevel(std::string_view _text);
  // Applies CANNONHILL_LOG_LEVEL if it is set; a value that is not a level is reported
  // on the engine console and the level is left as it is.
  static void ApplyLogLevelFromEnvironment();

  // Tests only: forget every logger and restore the static defaults.
  static void ResetForTests();

 private:
  template <class T>
  // A view of the name kept for the type: a check that passes builds no string.
  static std::string_view ContextOf(const T* _context)
  {
    return _context == nullptr ? std::string_view() : std::string_view(TypeNames::SimpleNameOf<T>());
  }
  static std::string Compose(std::string_view _prefix, std::string_view _context, std::string_view _text);

  static std::vector<std::pair<ILogger*, eLogLevel>>& Loggers();
};

constexpr auto NameTable(DebugUtils::eLogLevel)
{
  using enum DebugUtils::eLogLevel;
  return Platform::EnumNameTable<DebugUtils::eLogLevel>::Of(
      {{None, "None"}, {Exception, "Exception"}, {Error, "Error"}, {Warning, "Warning"}, {Info, "Info"}});
}
inline const char* ToString(DebugUtils::eLogLevel _level) { return Platform::EnumName(_level, "Unknown"); }
