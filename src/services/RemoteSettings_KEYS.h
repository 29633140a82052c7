/*
 * Ties each remotely tunable value to two strings: its lower-case key in m_keys and its enumerator
 * name in the name table.
 */
#pragma once
// RemoteSettings_KEYS: the remotely tunable values and their names in the remote
// configuration.

#include <cstdint>
#include <map>
#include <string>

#include "platform/runtime/EnumNameTable.h"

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

  // Being inline, the map is one object shared by all files that include this header. A new
  // enumerator needs a row here and another in NameTable, as the two lists are kept by hand.
  static inline const std::map<eKeys, std::string> m_keys = {
      {eKeys::VER_MIN, "ver_min"},
      {eKeys::VER_LAST, "ver_last"},
      {eKeys::PROB_RATE_LEVEL, "prob_rate_level"},
      {eKeys::PROB_START_FROM_LAUNCHER, "prob_start_from_launcher"},
      {eKeys::PROB_START_FROM_SIDE, "prob_start_from_side"},
  };
};

// The parameter has no name because only its type counts: it picks this overload among the
// NameTable functions.
constexpr auto NameTable(RemoteSettings_KEYS::eKeys)
{
  using enum RemoteSettings_KEYS::eKeys;
  return Platform::EnumNameTable<RemoteSettings_KEYS::eKeys>::Of(
      {{VER_MIN, "VER_MIN"},
       {VER_LAST, "VER_LAST"},
       {PROB_RATE_LEVEL, "PROB_RATE_LEVEL"},
       {PROB_START_FROM_LAUNCHER, "PROB_START_FROM_LAUNCHER"},
       {PROB_START_FROM_SIDE, "PROB_START_FROM_SIDE"}});
}
inline const char* ToString(RemoteSettings_KEYS::eKeys _value) { return Platform::EnumName(_value, "Unknown"); }
}  // namespace Morvel
