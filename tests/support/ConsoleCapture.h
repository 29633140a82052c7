/*
 * Replaces the process-wide console sink with one that appends to a list, and puts the earlier
 * sink back when destroyed. Nested captures must therefore end in the reverse order of their
 * start.
 */
#pragma once
// Collects what the engine console receives while it lives.

#include <string>
#include <vector>

#include "platform/runtime/Console.h"

namespace TestSupport
{
class ConsoleCapture
{
 public:
  ConsoleCapture()
  {
    m_previous = Platform::Console::SetSink(
        [this](Platform::ConsoleLevel _level, std::string_view _text) {
          // Copies the text, as a view need not stay valid after the call.
          m_lines.push_back({_level, std::string(_text)});
        });
  }
  ~ConsoleCapture() { Platform::Console::SetSink(std::move(m_previous)); }
  // The installed sink holds this object's address, so it must not be copied or moved.
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  struct Line
  {
    Platform::ConsoleLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return m_lines; }
  bool Contains(const std::string& _fragment) const
  {
    for (const Line& line : m_lines)
    {
      if (line.text.find(_fragment) != std::string::npos)
      {
        return true;
      }
    }
    return false;
  }
  void Clear() { m_lines.clear(); }

 private:
  Platform::Console::Sink m_previous;
  std::vector<Line> m_lines;
};
}  // namespace TestSupport
