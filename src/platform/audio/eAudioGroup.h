#pragma once
// eAudioGroup: the mixer groups. Every voice plays in one, and each group has its own
// volume: the player sets music and effects apart, and interface sounds (clicks) follow
// their own.

#include <cstdint>
#include <string_view>

namespace Platform
{
enum class eAudioGroup : uint8_t
{
  Music,
  Effects,
  Interface
};

inline constexpr int AUDIO_GROUP_COUNT = 3;

constexpr std::string_view AudioGroupName(eAudioGroup _group)
{
  switch (_group)
  {
    case eAudioGroup::Music:
      return "music";
    case eAudioGroup::Effects:
      return "effects";
    case eAudioGroup::Interface:
      return "interface";
  }
  return "?";
}
}  // namespace Platform
