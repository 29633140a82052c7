#pragma once
// UTF-8 decoding shared by text drawing and text entry. DecodeUtf8At is strict: cut
// sequences, overlong forms, surrogates and values past U+10FFFF are not characters.
// DecodeUtf8 turns each malformed sequence into one U+FFFD, so bad text shows as marks
// and never breaks.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform
{
inline constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The code point that starts at _pos and its length in bytes, or none when the bytes
// there are not a well-formed UTF-8 sequence.
std::optional<std::pair<uint32_t, size_t>> DecodeUtf8At(std::string_view _text, size_t _pos);
std::vector<uint32_t> DecodeUtf8(std::string_view _text);
// The code point at _pos as DecodeUtf8 reads it (U+FFFD for a malformed sequence), and
// moves _pos past it; for walking a text without making a list.
uint32_t NextCodePoint(std::string_view _text, size_t& _pos);
}  // namespace Platform
