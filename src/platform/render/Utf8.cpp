#include "platform/render/Utf8.h"

namespace Platform
{
std::vector<uint32_t> DecodeUtf8(std::string_view _text)
{
  std::vector<uint32_t> out;
  out.reserve(_text.size());
  size_t i = 0;
  while (i < _text.size())
  {
    const auto lead = static_cast<uint8_t>(_text[i]);
    int length = 0;
    uint32_t code = 0;
    uint32_t minimum = 0;
    if (lead < 0x80)
    {
      out.push_back(lead);
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0)
    {
      length = 2;
      code = lead & 0x1F;
      minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
      length = 3;
      code = lead & 0x0F;
      minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
      length = 4;
      code = lead & 0x07;
      minimum = 0x10000;
    }
    else
    {
      out.push_back(REPLACEMENT_CHARACTER);
      ++i;
      continue;
    }
    int taken = 1;
    while (taken < length && i + static_cast<size_t>(taken) < _text.size() &&
           (static_cast<uint8_t>(_text[i + static_cast<size_t>(taken)]) & 0xC0) == 0x80)
    {
      code = (code << 6) | (static_cast<uint8_t>(_text[i + static_cast<size_t>(taken)]) & 0x3F);
      ++taken;
    }
    const bool complete = taken == length;
    const bool valid = complete && code >= minimum && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    out.push_back(valid ? code : REPLACEMENT_CHARACTER);
    i += static_cast<size_t>(taken);
  }
  return out;
}
}  // namespace Platform
