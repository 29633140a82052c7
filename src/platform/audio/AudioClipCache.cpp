/*
 * Looks decoded clips up by path and accepts a match only when the length and hash of the file's
 * bytes agree, so the bytes themselves are not kept. One mutex guards the map, and clips go out as
 * shared pointers that outlive a replacement or a Clear.
 */
#include "platform/audio/AudioClipCache.h"

#include <functional>

namespace Platform
{
AudioClipCache& AudioClipCache::Shared()
{
  static AudioClipCache cache;
  return cache;
}

std::shared_ptr<const AudioClip> AudioClipCache::Find(std::string_view _path, std::string_view _bytes) const
{
  // Hashed before the lock is taken, so a long file does not hold up other threads.
  const size_t fingerprint = std::hash<std::string_view>{}(_bytes);
  std::lock_guard<std::mutex> lock(m_lock);
  const auto found = m_entries.find(_path);
  if (found == m_entries.end() || found->second.length != _bytes.size() || found->second.fingerprint != fingerprint)
  {
    return nullptr;
  }
  return found->second.clip;
}

void AudioClipCache::Keep(std::shared_ptr<const AudioClip> _clip, std::string_view _bytes)
{
  if (!_clip)
  {
    return;
  }
  // Copied before _clip is moved into the entry.
  std::string path = _clip->path();
  Entry entry{_bytes.size(), std::hash<std::string_view>{}(_bytes), std::move(_clip)};
  std::lock_guard<std::mutex> lock(m_lock);
  m_entries.insert_or_assign(std::move(path), std::move(entry));
}

size_t AudioClipCache::size() const
{
  std::lock_guard<std::mutex> lock(m_lock);
  return m_entries.size();
}

void AudioClipCache::Clear()
{
  std::lock_guard<std::mutex> lock(m_lock);
  m_entries.clear();
}
}  // namespace Platform
