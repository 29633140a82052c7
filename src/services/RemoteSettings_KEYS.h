#pragma once
// RemoteSettings_KEYS: the remotely tunable values and their names in the remote
// configuration.

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace Morvel
{
class RemoteSettings_KEYS
{
 public:
  enum class eKeys : int32_t
  {
    VER_MIN = 0,
    VER_LAST = 1,
    PROB_RATE_LEVEL = 2,
    PROB_START_FROM_LAUNCHER = 3,
    PROB_START_FROM_SIDE = 4,
  };

  static inline const std::map<eKeys, std::string> m_keys = {
      {eKeys::VER_MIN, "ver_min"},
      {eKeys::VER_LAST, "ver_last"},
      {eKeys::PROB_RATE_LEVEL, "prob_rate_level"},
      {eKeys::PROB_START_FROM_LAUNCHER, "prob_start_from_launcher"},
      {eKeys::PROB_START_FROM_SIDE, "prob_start_from_side"},
  };
};

const char* ToString(RemoteSettings_KEYS::eKeys _value);
constexpr auto AllValues(RemoteSettings_KEYS::eKeys)
{
  using K = RemoteSettings_KEYS::eKeys;
  return std::to_array(
      {K::VER_MIN, K::VER_LAST, K::PROB_RATE_LEVEL, K::PROB_START_FROM_LAUNCHER, K::PROB_START_FROM_SIDE});
}
}  // namespace Morvel
