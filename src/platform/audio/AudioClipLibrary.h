#pragma once
// AudioClipLibrary: clips by resource path ("audio/cannon_shot"), loaded once and shared.
// A path without an extension is looked for as .ogg, then .wav, in the assets folders.
//
// A clip that is missing or cannot be decoded is a data fault: it is reported once, with
// its path and the reason, and from then on the path gives no clip, quietly, so the game
// goes on without that sound.
//
// Decoding is the slow part of a clip (a music piece takes a good part of a level's
// loading), so a library can be given a process-wide cache (decoded once per process)
// and a list of clips to decode beforehand on a thread of its own while the level loads;
// a clip asked for before its turn came waits for it.

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform
{
class AudioClipCache;

class AudioClipLibrary
{
 public:
  // File bytes to interleaved stereo samples at the mixer's rate, or none with a reason.
  // With Preload, it is called from the library's own thread too (one call at a time).
  using Decoder = std::function<std::optional<std::vector<int16_t>>(std::string_view _bytes, std::string& _error)>;

  explicit AudioClipLibrary(Decoder _decoder, AudioClipCache* _shared = nullptr);
  ~AudioClipLibrary();
  AudioClipLibrary(const AudioClipLibrary&) = delete;
  AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

  // The clip, or none (reported the first time).
  std::shared_ptr<const AudioClip> Load(std::string_view _path);
  // Starts decoding these clips, in order, on the library's thread; what they find wrong
  // is reported when the clip is loaded.
  void Preload(const std::vector<std::string_view>& _paths);
  // Ends the preloading (what is decoding finishes first); clips not reached are then
  // decoded when asked for.
  void StopPreloading();
  // Puts a clip made in memory under its path (tools, tests, benchmarks).
  void Insert(std::shared_ptr<const AudioClip> _clip);
  bool Failed(std::string_view _path) const { return m_failed.contains(std::string(_path)); }
  size_t size() const { return m_clips.size(); }

 private:
  // A file read and decoded, or why not.
  struct Prepared
  {
    std::shared_ptr<const AudioClip> clip;
    std::string reason;
  };
  struct Pending
  {
    std::string path;
    std::string file;
    std::string bytes;
  };

  std::optional<std::string> FindFile(std::string_view _path) const;
  // Reads the file of _path into _pending; the reason when it cannot.
  std::optional<std::string> Read(const std::string& _path, Pending& _pending) const;
  Prepared Decode(const Pending& _pending) const;
  void Fail(const std::string& _path, const std::string& _reason);
  std::shared_ptr<const AudioClip> Accept(const std::string& _path, Prepared _prepared);
  void RunPreloads();

  Decoder m_decoder;
  AudioClipCache* m_shared = nullptr;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> m_clips;
  std::set<std::string, std::less<>> m_failed;

  // Preloading: the queue and the results, under m_preloadLock.
  std::mutex m_preloadLock;
  std::condition_variable m_preloaded;
  std::deque<Pending> m_queue;
  std::set<std::string, std::less<>> m_waiting;  // queued or decoding
  std::map<std::string, Prepared, std::less<>> m_ready;
  bool m_stopping = false;
  bool m_running = false;  // the thread is in its loop
  std::thread m_preloader;
  mutable std::mutex m_decodeLock;  // one decode at a time
};
}  // namespace Platform
