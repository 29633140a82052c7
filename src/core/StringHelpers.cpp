#include "core/StringHelpers.h"

#include <clocale>

#include <langinfo.h>
#include <locale.h>

namespace
{
// glibc's GROUPING item is a string of group sizes, like localeconv's grouping.
StringHelpers::NumberFormat ReadLocale(locale_t _locale)
{
  StringHelpers::NumberFormat format;
  const char* separator = nl_langinfo_l(THOUSEP, _locale);
  const char* grouping = nl_langinfo_l(GROUPING, _locale);
  if (separator == nullptr || *separator == '\0' || grouping == nullptr || *grouping <= 0)
  {
    return format;  // groups nothing: the fallback
  }
  format.Separator = separator;
  format.Grouping = grouping;
  return format;
}
}  // namespace

StringHelpers::NumberFormat StringHelpers::FormatOfLocale(const std::string& _name)
{
  locale_t locale = newlocale(LC_NUMERIC_MASK, _name.c_str(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr))
  {
    return NumberFormat{};
  }
  NumberFormat format = ReadLocale(locale);
  freelocale(locale);
  return format;
}

const StringHelpers::NumberFormat& StringHelpers::PlayerNumberFormat()
{
  // "" names the environment's locale (LC_ALL, LC_NUMERIC, LANG).
  static const NumberFormat format = FormatOfLocale("");
  return format;
}

std::string StringHelpers::GetScoreFormat(int64_t _score) { return GetScoreFormat(_score, PlayerNumberFormat()); }

std::string StringHelpers::GetScoreFormat(int64_t _score, const NumberFormat& _format)
{
  const bool negative = _score < 0;
  // The magnitude as unsigned, so that the most negative value has one too.
  const uint64_t magnitude = negative ? 0U - static_cast<uint64_t>(_score) : static_cast<uint64_t>(_score);
  const std::string digits = std::to_string(magnitude);
  // Cut the digits into groups from the right, sizes from the grouping (the last repeats).
  std::string out;
  size_t end = digits.size();
  size_t index = 0;
  int size = _format.Grouping.empty() ? 0 : static_cast<unsigned char>(_format.Grouping[0]);
  while (size > 0 && size < 127 && end > static_cast<size_t>(size))
  {
    out.insert(0, _format.Separator + digits.substr(end - static_cast<size_t>(size), static_cast<size_t>(size)));
    end -= static_cast<size_t>(size);
    if (index + 1 < _format.Grouping.size())
    {
      ++index;
      size = static_cast<unsigned char>(_format.Grouping[index]);
    }
  }
  out.insert(0, digits.substr(0, end));
  return negative ? "-" + out : out;
}
