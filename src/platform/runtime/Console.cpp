/*
 * Sends every message through Write, which hands it to the installed sink or else prints it to
 * stderr as one line.
 */
#include "platform/runtime/Console.h"

#include <cstdio>
#include <string>

namespace Platform
{
namespace
{
Console::Sink& CurrentSink()
{
  // Created on first use, so messages logged during static initialisation find a constructed sink.
  static Console::Sink sink;
  return sink;
}
}  // namespace

void Console::Log(std::string_view _text) { Write(ConsoleLevel::Log, _text); }
void Console::Warning(std::string_view _text) { Write(ConsoleLevel::Warning, _text); }
void Console::Error(std::string_view _text) { Write(ConsoleLevel::Error, _text); }

void Console::Write(ConsoleLevel _level, std::string_view _text)
{
  if (const Sink& sink = CurrentSink())
  {
    sink(_level, _text);
    return;
  }
  // The view need not end in a null, so it is copied and written by length.
  std::string line(_text);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

Console::Sink Console::SetSink(Sink _sink)
{
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(_sink);
  return previous;
}
}  // namespace Platform
