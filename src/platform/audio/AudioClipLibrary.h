#pragma once
// AudioClipLibrary: clips by resource path ("audio/cannon_shot"), loaded once and shared.
// A path without an extension is looked for as .ogg, then .wav, in the assets folders.
//
// A clip that is missing or cannot be decoded is a data fault: it is reported once, with
// its path and the reason, and from then on the path gives no clip, quietly, so the game
// goes on without that sound.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform
{
class AudioClipLibrary
{
 public:
  // File bytes to interleaved stereo samples at the mixer's rate, or none with a reason.
  using Decoder = std::function<std::optional<std::vector<int16_t>>(std::string_view _bytes, std::string& _error)>;

  explicit AudioClipLibrary(Decoder _decoder) : m_decoder(std::move(_decoder)) {}

  // The clip, or none (reported the first time).
  std::shared_ptr<const AudioClip> Load(std::string_view _path);
  // Puts a clip made in memory under its path (tools, tests, benchmarks).
  void Insert(std::shared_ptr<const AudioClip> _clip);
  bool Failed(std::string_view _path) const { return m_failed.contains(std::string(_path)); }
  size_t size() const { return m_clips.size(); }

 private:
  std::optional<std::string> FindFile(std::string_view _path) const;
  void Fail(const std::string& _path, const std::string& _reason);

  Decoder m_decoder;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> m_clips;
  std::set<std::string, std::less<>> m_failed;
};
}  // namespace Platform
