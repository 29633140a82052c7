#pragma once
// DriverNameList: the computer drivers' names, one a line in the names text. Blank lines
// and any mix of line ends are accepted; names keep the file's order.

#include <string>
#include <string_view>
#include <vector>

namespace Morvel
{
class DriverNameList
{
 public:
  static std::vector<std::string> Split(std::string_view _text);
  // The first _maxCharacters characters (UTF-8 code points, never half a character).
  static std::string Trim(const std::string& _name, int _maxCharacters);
};
}  // namespace Morvel
