/*
 * Filters diagnostic lines against one global level, builds their text and hands them to the
 * registered loggers. The checks report through LogError or LogWarning and return a verdict, so a
 * check still answers correctly when its line is filtered out. The logger list, the level and the
 * breadcrumb switch are static state shared by the whole program, and no lock guards them here.
 */
#include "core/DebugUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <fmt/format.h>

#include "core/ILogger.h"
#include "platform/anim/IAnimatorQuery.h"
#include "platform/runtime/Console.h"

namespace
{
// A higher level lets more through: at Warning (3), lines needing Exception (1), Error (2) or
// Warning (3) pass and Info (4) is dropped. At None (0) none of the four pass.
bool Passes(DebugUtils::eLogLevel _needed)
{
  return static_cast<int32_t>(DebugUtils::GlobalMinLogLevel) >= static_cast<int32_t>(_needed);
}
}  // namespace

std::vector<std::pair<ILogger*, DebugUtils::eLogLevel>>& DebugUtils::Loggers()
{
  // Built on first use, so code that runs during static initialisation can already register a
  // logger. The list holds plain pointers and does not own the loggers.
  static std::vector<std::pair<ILogger*, eLogLevel>> loggers;
  return loggers;
}

std::string DebugUtils::Compose(std::string_view _prefix, std::string_view _context, std::string_view _text)
{
  std::string line;
  // The 4 covers the bracket before the context and the three characters after it. Prefix "[ERR]
  // ", context "Car" and text "lost" give "[ERR] [Car]: lost"; an empty context leaves the
  // brackets out.
  line.reserve(_prefix.size() + _context.size() + _text.size() + 4);
  line += _prefix;
  if (!_context.empty())
  {
    line += '[';
    line += _context;
    line += "]: ";
  }
  line += _text;
  return line;
}

void DebugUtils::Log(std::string_view _text, std::string_view _context)
{
  if (!Passes(eLogLevel::Info))
  {
    return;
  }
  const std::string line = Compose("[INFO] ", _context, _text);
  // Loops over a copy, so a logger that adds or removes loggers while it is called does not
  // invalidate the loop. A change made during the line takes effect from the next one. The other
  // Log methods do the same.
  for (const auto& [logger, level] : std::vector(Loggers()))
  {
    logger->LogInfo(line);
  }
}

void DebugUtils::LogWarning(std::string_view _text, std::string_view _context)
{
  if (!Passes(eLogLevel::Warning))
  {
    return;
  }
  const std::string line = Compose("[WARN] ", _context, _text);
  for (const auto& [logger, level] : std::vector(Loggers()))
  {
    logger->LogWarning(line);
  }
}

void DebugUtils::LogError(std::string_view _text, std::string_view _context)
{
  if (!Passes(eLogLevel::Error))
  {
    return;
  }
  const std::string line = Compose("[ERR] ", _context, _text);
  for (const auto& [logger, level] : std::vector(Loggers()))
  {
    logger->LogError(line);
  }
}

void DebugUtils::LogException(const std::exception& _e, std::string_view _context)
{
  // Exception is the lowest level above None, so these lines still appear when GlobalMinLogLevel
  // is set to Exception and ordinary errors are dropped.
  if (!Passes(eLogLevel::Exception))
  {
    return;
  }
  const std::string line = Compose("[EXC] ", _context, _e.what());
  for (const auto& [logger, level] : std::vector(Loggers()))
  {
    logger->LogException(line, _e);
  }
}

void DebugUtils::LogBreadcrumb(std::string_view _text, std::string_view _context)
{
  // Breadcrumbs have their own switch and skip the level filter: they reach LogInfo even while the
  // global level is Error.
  if (!BreadcrumbsEnabled)
  {
    return;
  }
  const std::string line = Compose("[Breadcrumb] ", _context, _text);
  for (const auto& [logger, level] : std::vector(Loggers()))
  {
    logger->LogInfo(line);
  }
}

bool DebugUtils::Assert(bool _condition, std::string_view _message, std::string_view _context)
{
  if (!_condition)
  {
    LogError(_message, _context);
  }
  return _condition;
}

bool DebugUtils::Verify(bool _condition, std::string_view _message, std::string_view _context)
{
  return Assert(_condition, _message, _context);
}

bool DebugUtils::WarnIf(bool _condition, std::string_view _message, std::string_view _context)
{
  if (_condition)
  {
    LogWarning(_message, _context);
  }
  // Inverted so that true means no warning was due, in line with the other checks.
  return !_condition;
}

bool DebugUtils::VerifyNotEmpty(const std::string* _string, std::string_view _context)
{
  if (_string == nullptr || _string->empty())
  {
    LogError("The string is empty!", _context);
    return false;
  }
  return true;
}

bool DebugUtils::VerifyNotEmpty(std::string_view _string, std::string_view _context)
{
  if (_string.empty())
  {
    LogError("The string is empty!", _context);
    return false;
  }
  return true;
}

bool DebugUtils::VerifyAnimationExists(const Platform::IAnimatorQuery* _animator, std::string_view _animationName,
                                       std::string_view _context)
{
  // The name is tested first and the test stops at the first failure, so one bad call logs one
  // error. Returning here also keeps a null animator from being dereferenced below.
  if (!VerifyNotEmpty(_animationName, _context) || !VerifyNotNull(_animator, _context))
  {
    return false;
  }
  if (_animator->HasStateInFirstLayer(_animationName))
  {
    return true;
  }
  LogError(fmt::format("Animator [{}] has no state [{}] (hash {}) in its first layer", _animator->GetAnimatorName(),
                       _animationName, _animator->StateNameToHash(_animationName)),
           _context);
  return false;
}

bool DebugUtils::VerifyAnimationParameterExists(const Platform::IAnimatorQuery* _animator,
                                                std::string_view _parameterName,
                                                Platform::AnimatorParameterType _parameterType,
                                                std::string_view _context)
{
  if (!VerifyNotEmpty(_parameterName, _context) || !VerifyNotNull(_animator, _context))
  {
    return false;
  }
  // Both name and type are passed, and the error below names the type as well, so a parameter
  // sought under the wrong type can be recognised from the log.
  if (_animator->HasParameter(_parameterName, _parameterType))
  {
    return true;
  }
  LogError(fmt::format("Animator [{}] has no parameter [{}] of type {}", _animator->GetAnimatorName(), _parameterName,
                       Platform::ToString(_parameterType)),
           _context);
  return false;
}

void DebugUtils::AddLogger(ILogger* _logger, eLogLevel _logLevel)
{
  // Comes before the type name is read, which needs a real object.
  if (_logger == nullptr)
  {
    LogError("Logger to add is null!");
    return;
  }
  const std::string name = TypeNames::SimpleNameOfObject(*_logger);
  if (HasLogger(_logger))
  {
    LogError("Logger '" + name + "' already registered!");
    return;
  }
  Loggers().emplace_back(_logger, _logLevel);
  // Logged after the insertion, so the new logger is among those that receive the line, provided
  // the level admits Info.
  Log("Logger '" + name + "' added");
}

bool DebugUtils::HasLogger(const ILogger* _logger)
{
  const auto& loggers = Loggers();
  // Identity is the address: two loggers of the same class can both be registered.
  return std::any_of(loggers.begin(), loggers.end(), [&](const auto& _entry) { return _entry.first == _logger; });
}

void DebugUtils::RemoveLogger(const ILogger* _logger)
{
  auto& loggers = Loggers();
  // Only compares addresses and never calls the logger; a pointer that was not registered, or
  // null, changes nothing.
  std::erase_if(loggers, [&](const auto& _entry) { return _entry.first == _logger; });
}

void DebugUtils::LogVector3(std::string_view _name, const Platform::Vector3& _vector)
{
  // Two decimals for each component: (1, 2.5, -0.333) named "pos" becomes "pos: (1.00, 2.50,
  // -0.33)".
  Log(fmt::format("{0}: ({1:.2f}, {2:.2f}, {3:.2f})", _name, _vector.x, _vector.y, _vector.z));
}

std::optional<DebugUtils::eLogLevel> DebugUtils::ParseLogLevel(std::string_view _text)
{
  std::string lowered;
  for (const char c : _text)
  {
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const auto& [level, name] : Platform::ENUM_NAMES<eLogLevel>.entries)
  {
    std::string loweredName = name;
    std::transform(loweredName.begin(), loweredName.end(), loweredName.begin(),
                   [](unsigned char _c) { return static_cast<char>(std::tolower(_c)); });
    // Matches the whole text, by name or number: "WARNING" and "3" both give Warning, while "03"
    // or " 3" match nothing and end in nullopt.
    if (lowered == loweredName || lowered == std::to_string(static_cast<int32_t>(level)))
    {
      return level;
    }
  }
  return std::nullopt;
}

void DebugUtils::ApplyLogLevelFromEnvironment()
{
  const char* value = std::getenv("CANNONHILL_LOG_LEVEL");
  // A variable set to empty text counts as unset, so it causes no warning.
  if (value == nullptr || *value == '\0')
  {
    return;
  }
  if (const auto level = ParseLogLevel(value))
  {
    GlobalMinLogLevel = *level;
    return;
  }
  // Goes straight to the console because LogWarning would drop it at the default Error level and
  // needs a registered logger to be seen.
  Platform::Console::Warning(std::string("CANNONHILL_LOG_LEVEL='") + value +
                             "' is not a log level (None, Exception, Error, Warning, Info or 0-4); keeping " +
                             ToString(GlobalMinLogLevel));
}

void DebugUtils::ResetForTests()
{
  // Forgets the pointers only; the loggers themselves are not destroyed.
  Loggers().clear();
  GlobalMinLogLevel = eLogLevel::Error;
  BreadcrumbsEnabled = true;
}
