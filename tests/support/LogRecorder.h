#pragma once
// A logger that keeps every line DebugUtils sends it, with the entry it came through, and
// a fixture helper that gives each test a fresh logging layer (no loggers, shipped
// defaults) with this recorder registered.

#include <algorithm>
#include <string>
#include <vector>

#include "core/DebugUtils.h"
#include "core/ILogger.h"

namespace TestSupport
{
class LogRecorder : public ILogger
{
 public:
  struct Line
  {
    std::string entry;  // "Info", "Warning", "Error", "Exception", "Breadcrumb"
    std::string text;
  };

  void LogInfo(const std::string& _text) override { m_lines.push_back({"Info", _text}); }
  void LogWarning(const std::string& _text) override { m_lines.push_back({"Warning", _text}); }
  void LogError(const std::string& _text) override { m_lines.push_back({"Error", _text}); }
  void LogException(const std::string& _text, const std::exception&) override
  {
    m_lines.push_back({"Exception", _text});
  }
  void LogBreadcrumb(const std::string& _text) override { m_lines.push_back({"Breadcrumb", _text}); }

  const std::vector<Line>& Lines() const { return m_lines; }
  std::vector<std::string> Texts() const
  {
    std::vector<std::string> texts;
    for (const Line& line : m_lines)
    {
      texts.push_back(line.text);
    }
    return texts;
  }
  int Count(const std::string& _fragment) const
  {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                          [&](const Line& _line)
                                          { return _line.text.find(_fragment) != std::string::npos; }));
  }
  bool Contains(const std::string& _fragment) const { return Count(_fragment) > 0; }
  void Clear() { m_lines.clear(); }

 private:
  std::vector<Line> m_lines;
};

// Resets the logging layer, registers the recorder and lets every level through.
class ScopedLogRecorder
{
 public:
  explicit ScopedLogRecorder(DebugUtils::eLogLevel _level = DebugUtils::eLogLevel::Info)
  {
    DebugUtils::ResetForTests();
    DebugUtils::AddLogger(&m_recorder, DebugUtils::eLogLevel::Info);
    DebugUtils::GlobalMinLogLevel = _level;
    m_recorder.Clear();
  }
  ~ScopedLogRecorder() { DebugUtils::ResetForTests(); }
  ScopedLogRecorder(const ScopedLogRecorder&) = delete;
  ScopedLogRecorder& operator=(const ScopedLogRecorder&) = delete;

  LogRecorder& operator*() { return m_recorder; }
  LogRecorder* operator->() { return &m_recorder; }

 private:
  LogRecorder m_recorder;
};
}  // namespace TestSupport
