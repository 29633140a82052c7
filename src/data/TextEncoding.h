#pragma once
// TextEncoding: the UTF-8 checks the save file needs (its byte-order mark, and telling
// a real plain text from what a wrong key decrypts to).

#include <string>
#include <string_view>

class TextEncoding
{
 public:
  static constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

  // Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
  static bool IsValidUtf8(std::string_view _text);
  static std::string StripByteOrderMark(std::string_view _text);
};
