#pragma once
// DataLog: the one funnel through which the player-data code writes its log lines, so
// that the whole folder follows the house logging (prefix, context, level filter) from
// one place. Each call formats exactly like the house logger: "[LEVEL] [context]: text".

#include <string_view>

namespace DataLog
{
void Info(std::string_view _text, std::string_view _context = {});
void Warning(std::string_view _text, std::string_view _context = {});
void Error(std::string_view _text, std::string_view _context = {});
// Logs the message as an error when the condition is false; returns the condition.
bool Assert(bool _condition, std::string_view _message, std::string_view _context = {});
}  // namespace DataLog
