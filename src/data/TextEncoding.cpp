/*
 * Checks that a text is well-formed UTF-8 by decoding it one character at a time, and removes a
 * leading byte-order mark.
 */
#include "data/TextEncoding.h"

#include <cstdint>

bool TextEncoding::IsValidUtf8(std::string_view _text)
{
  size_t i = 0;
  while (i < _text.size())
  {
    const auto lead = static_cast<uint8_t>(_text[i]);
    size_t length = 0;
    uint32_t codePoint = 0;
    if (lead < 0x80)
    {
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0)
    {
      length = 2;
      codePoint = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
      length = 3;
      codePoint = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
      length = 4;
      codePoint = lead & 0x07;
    }
    else
    {
      return false;
    }
    // A character cut off by the end of the text is refused here, before the loop below could read
    // past it.
    if (i + length > _text.size())
    {
      return false;
    }
    for (size_t k = 1; k < length; ++k)
    {
      const auto next = static_cast<uint8_t>(_text[i + k]);
      if ((next & 0xC0) != 0x80)
      {
        return false;
      }
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Indexed by length, the smallest code point that needs that many bytes: C0 80 decodes to 0,
    // below 0x80, and is refused; ED A0 80 gives 0xD800, a surrogate, and is refused too.
    static constexpr uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < SMALLEST[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    {
      return false;
    }
    i += length;
  }
  return true;
}

std::string TextEncoding::StripByteOrderMark(std::string_view _text)
{
  if (_text.substr(0, UTF8_BOM.size()) == UTF8_BOM)
  {
    _text.remove_prefix(UTF8_BOM.size());
  }
  return std::string(_text);
}
