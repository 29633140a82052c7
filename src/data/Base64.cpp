#include "data/Base64.h"

#include <openssl/evp.h>

namespace
{
int SextetOf(char _c)
{
  if (_c >= 'A' && _c <= 'Z')
  {
    return _c - 'A';
  }
  if (_c >= 'a' && _c <= 'z')
  {
    return _c - 'a' + 26;
  }
  if (_c >= '0' && _c <= '9')
  {
    return _c - '0' + 52;
  }
  if (_c == '+')
  {
    return 62;
  }
  if (_c == '/')
  {
    return 63;
  }
  return -1;
}

bool Fail(std::string* _error, std::string _reason)
{
  if (_error != nullptr)
  {
    *_error = std::move(_reason);
  }
  return false;
}

// Checks that _text is the canonical Base64 of some bytes: whole quads, alphabet only,
// at most two "=" and only at the very end, and no bits set beyond the last byte.
bool IsCanonical(std::string_view _text, std::string* _error)
{
  if (_text.size() % 4 != 0)
  {
    return Fail(_error, "length " + std::to_string(_text.size()) + " is not a multiple of 4");
  }
  size_t padding = 0;
  while (padding < 2 && padding < _text.size() && _text[_text.size() - 1 - padding] == '=')
  {
    ++padding;
  }
  const size_t dataLength = _text.size() - padding;
  for (size_t i = 0; i < dataLength; ++i)
  {
    if (SextetOf(_text[i]) < 0)
    {
      return Fail(_error, "character " + std::to_string(i) + " is outside the Base64 alphabet");
    }
  }
  if (padding > 0)
  {
    // One "=" leaves 2 spare bits in the last sextet, two "=" leave 4.
    const int last = SextetOf(_text[dataLength - 1]);
    const int spareMask = padding == 1 ? 0x3 : 0xF;
    if ((last & spareMask) != 0)
    {
      return Fail(_error, "the bits after the last byte are not zero");
    }
  }
  return true;
}
}  // namespace

std::string Base64::Encode(const std::vector<uint8_t>& _bytes)
{
  return Encode(std::string_view(reinterpret_cast<const char*>(_bytes.data()), _bytes.size()));
}

std::string Base64::Encode(std::string_view _bytes)
{
  std::string out;
  EncodeInto(_bytes, out);
  return out;
}

void Base64::EncodeInto(std::string_view _bytes, std::string& _out)
{
  const size_t start = _out.size();
  // The block encoder writes a closing zero after the text.
  _out.resize(start + 4 * ((_bytes.size() + 2) / 3) + 1, '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(_out.data() + start),
                      reinterpret_cast<const unsigned char*>(_bytes.data()), static_cast<int>(_bytes.size()));
  _out.resize(start + static_cast<size_t>(written));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view _text, std::string* _error)
{
  if (!IsCanonical(_text, _error))
  {
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(_text.size() / 4 * 3 + 1);
  if (_text.empty())
  {
    bytes.clear();
    return bytes;
  }
  const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(_text.data()),
                                      static_cast<int>(_text.size()));
  if (decoded < 0)
  {
    Fail(_error, "the decoder refused the text");
    return std::nullopt;
  }
  // The block decoder counts the padding as zero bytes.
  size_t padding = 0;
  for (size_t i = _text.size(); i > 0 && _text[i - 1] == '='; --i)
  {
    ++padding;
  }
  bytes.resize(static_cast<size_t>(decoded) - padding);
  return bytes;
}
