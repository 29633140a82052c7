#pragma once
// Base64: the standard alphabet with "=" padding and no line breaks, as the save file
// stores its cipher bytes. Decoding is strict: OpenSSL's block decoder on its own lets
// through misplaced padding and stray bits, so the text is checked first and anything
// but the canonical encoding of some bytes is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Base64
{
 public:
  static std::string Encode(const std::vector<uint8_t>& _bytes);
  static std::string Encode(std::string_view _bytes);
  // Appends the encoding of _bytes to _out: with room enough in _out, nothing is allocated.
  static void EncodeInto(std::string_view _bytes, std::string& _out);
  // The bytes, or none with the reason in _error.
  static std::optional<std::vector<uint8_t>> Decode(std::string_view _text, std::string* _error = nullptr);
};
