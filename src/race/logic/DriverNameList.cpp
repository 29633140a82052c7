/*
 * Splits text into names and shortens a name without breaking a UTF-8 character.
 */
#include "race/logic/DriverNameList.h"

namespace Morvel
{
std::vector<std::string> DriverNameList::Split(std::string_view _text)
{
  std::vector<std::string> names;
  size_t start = 0;
  // Runs one step past the end so that a last name without a line end is still stored; the size
  // test comes first and keeps that step from reading _text[i].
  for (size_t i = 0; i <= _text.size(); ++i)
  {
    if (i == _text.size() || _text[i] == '\r' || _text[i] == '\n')
    {
      if (i > start)
      {
        names.emplace_back(_text.substr(start, i - start));
      }
      start = i + 1;
    }
  }
  return names;
}

std::string DriverNameList::Trim(const std::string& _name, int _maxCharacters)
{
  if (_maxCharacters <= 0)
  {
    return {};
  }
  int characters = 0;
  for (size_t i = 0; i < _name.size(); ++i)
  {
    // A byte that is not a continuation byte (10xxxxxx) starts a character.
    if ((static_cast<unsigned char>(_name[i]) & 0xC0U) != 0x80U)
    {
      // Cuts where the first surplus character starts, keeping all bytes of the last one allowed.
      if (characters == _maxCharacters)
      {
        return _name.substr(0, i);
      }
      ++characters;
    }
  }
  return _name;
}
}  // namespace Morvel
