#pragma once
// AudioClipCache: decoded clips kept for the whole process, by resource path and the
// file's bytes, so a process that builds its engine again (the next race of a loop, a
// benchmark's second race, the next scenario of a test) does not decode the same sounds
// again. A file that changed on disk has other bytes and is decoded afresh. Only what
// the device decoded goes in (every device decodes to the mixer's one format).
// Thread-safe: clips are decoded off the game's thread while a level loads.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace Platform
{
class AudioClipCache
{
 public:
  static AudioClipCache& Shared();

  // The clip decoded from exactly these bytes under this path, or none.
  std::shared_ptr<const AudioClip> Find(std::string_view _path, std::string_view _bytes) const;
  // Keeps _clip, decoded from _bytes, in place of any older clip of its path.
  void Keep(std::shared_ptr<const AudioClip> _clip, std::string_view _bytes);
  size_t size() const;
  void Clear();

 private:
  struct Entry
  {
    size_t length = 0;
    size_t fingerprint = 0;
    std::shared_ptr<const AudioClip> clip;
  };

  mutable std::mutex m_lock;
  std::map<std::string, Entry, std::less<>> m_entries;
};
}  // namespace Platform
