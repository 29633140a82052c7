#pragma once
// UTF-8 to code points for text drawing. Malformed bytes (cut sequences, overlong
// forms, surrogates) become U+FFFD each, so bad text shows as marks and never breaks.

#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform
{
inline constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;
std::vector<uint32_t> DecodeUtf8(std::string_view _text);
}  // namespace Platform
