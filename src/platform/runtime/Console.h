#pragma once
// The engine console: where the runtime itself reports problems, and where game code
// writes the few lines that must bypass its own log filter. It writes to stderr unless
// a sink is installed (tests install one to read the lines back).

#include <functional>
#include <string_view>

namespace Platform
{
enum class ConsoleLevel
{
  Log,
  Warning,
  Error
};

class Console
{
 public:
  using Sink = std::function<void(ConsoleLevel, std::string_view)>;

  static void Log(std::string_view _text);
  static void Warning(std::string_view _text);
  static void Error(std::string_view _text);
  static void Write(ConsoleLevel _level, std::string_view _text);

  // Replaces the output; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink _sink);
};
}  // namespace Platform
