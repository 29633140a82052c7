/*
 * Joins a level prefix, an optional bracketed context and the text into one line, then passes it
 * to the platform console at the matching severity.
 */
#include "data/DataLog.h"

#include <string>

#include "platform/runtime/Console.h"

namespace DataLog
{
namespace
{
// An empty context drops its brackets too: "saved" gives "[INFO] saved", while with the context
// "Disk" it gives "[INFO] [Disk]: saved".
std::string Line(std::string_view _prefix, std::string_view _text, std::string_view _context)
{
  std::string line(_prefix);
  if (!_context.empty())
  {
    line += "[";
    line += _context;
    line += "]: ";
  }
  line += _text;
  return line;
}
}  // namespace

void Info(std::string_view _text, std::string_view _context)
{
  Platform::Console::Log(Line("[INFO] ", _text, _context));
}

void Warning(std::string_view _text, std::string_view _context)
{
  Platform::Console::Warning(Line("[WARN] ", _text, _context));
}

void Error(std::string_view _text, std::string_view _context)
{
  Platform::Console::Error(Line("[ERR] ", _text, _context));
}

bool Assert(bool _condition, std::string_view _message, std::string_view _context)
{
  if (!_condition)
  {
    Error(_message, _context);
  }
  return _condition;
}
}  // namespace DataLog
