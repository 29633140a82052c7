#pragma once
// eAudioGroup: the mixer groups. Every voice plays in one, and each group has its own
// volume: the player sets music and effects apart, and interface sounds (clicks) follow
// their own.

#include <cstdint>
#include <string_view>

#include "platform/runtime/EnumNameTable.h"

namespace Platform
{
enum class eAudioGroup : uint8_t
{
  Music,
  Effects,
  Interface
};

constexpr auto NameTable(eAudioGroup)
{
  using enum eAudioGroup;
  return EnumNameTable<eAudioGroup>::Of({{Music, "music"}, {Effects, "effects"}, {Interface, "interface"}});
}
inline constexpr int AUDIO_GROUP_COUNT = static_cast<int>(ENUM_NAMES<eAudioGroup>.entries.size());

constexpr std::string_view AudioGroupName(eAudioGroup _group) { return EnumName(_group, "?"); }
}  // namespace Platform
