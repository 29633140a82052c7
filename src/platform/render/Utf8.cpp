#include "platform/render/Utf8.h"

namespace Platform
{
namespace
{
struct Lead
{
  size_t length;  // 0: not the first byte of any sequence
  uint32_t bits;
  uint32_t minimum;  // smaller values would be overlong forms
};

Lead ReadLead(uint8_t _byte)
{
  if (_byte < 0x80)
  {
    return {1, _byte, 0};
  }
  if ((_byte & 0xE0) == 0xC0)
  {
    return {2, _byte & 0x1FU, 0x80};
  }
  if ((_byte & 0xF0) == 0xE0)
  {
    return {3, _byte & 0x0FU, 0x800};
  }
  if ((_byte & 0xF8) == 0xF0)
  {
    return {4, _byte & 0x07U, 0x10000};
  }
  return {0, 0, 0};
}

bool IsContinuation(std::string_view _text, size_t _pos)
{
  return _pos < _text.size() && (static_cast<uint8_t>(_text[_pos]) & 0xC0) == 0x80;
}

// How many bytes a malformed sequence at _pos covers: its lead and the continuation
// bytes that follow it, up to the length the lead announces.
size_t MalformedLength(std::string_view _text, size_t _pos)
{
  const Lead lead = ReadLead(static_cast<uint8_t>(_text[_pos]));
  size_t taken = 1;
  while (taken < lead.length && IsContinuation(_text, _pos + taken))
  {
    ++taken;
  }
  return taken;
}
}  // namespace

std::optional<std::pair<uint32_t, size_t>> DecodeUtf8At(std::string_view _text, size_t _pos)
{
  if (_pos >= _text.size())
  {
    return std::nullopt;
  }
  const Lead lead = ReadLead(static_cast<uint8_t>(_text[_pos]));
  if (lead.length == 0)
  {
    return std::nullopt;
  }
  uint32_t code = lead.bits;
  for (size_t i = 1; i < lead.length; ++i)
  {
    if (!IsContinuation(_text, _pos + i))
    {
      return std::nullopt;
    }
    code = (code << 6) | (static_cast<uint8_t>(_text[_pos + i]) & 0x3FU);
  }
  if (code < lead.minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
  {
    return std::nullopt;
  }
  return std::make_pair(code, lead.length);
}

uint32_t NextCodePoint(std::string_view _text, size_t& _pos)
{
  if (const auto decoded = DecodeUtf8At(_text, _pos))
  {
    _pos += decoded->second;
    return decoded->first;
  }
  _pos += MalformedLength(_text, _pos);
  return REPLACEMENT_CHARACTER;
}

std::vector<uint32_t> DecodeUtf8(std::string_view _text)
{
  std::vector<uint32_t> out;
  out.reserve(_text.size());
  size_t i = 0;
  while (i < _text.size())
  {
    out.push_back(NextCodePoint(_text, i));
  }
  return out;
}
}  // namespace Platform
