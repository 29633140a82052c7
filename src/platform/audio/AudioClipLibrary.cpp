/*
 * Finds, reads and decodes clips by path and remembers both successes and failures. Load tries
 * m_clips, m_failed and the preloaded results, and only then reads and decodes by itself. Preload
 * reads files on the caller's thread and queues their bytes; RunPreloads decodes them into
 * m_ready, where Load collects them through Accept. The worker never touches m_clips or m_failed,
 * so these have no lock and belong to the thread that calls the public methods.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <fstream>
#include <sstream>

#include <SDL2/SDL_thread.h>

#include "platform/audio/AudioClipCache.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Resources.h"

namespace Platform
{
AudioClipLibrary::AudioClipLibrary(Decoder _decoder, AudioClipCache* _shared)
    : m_decoder(std::move(_decoder)), m_shared(_shared)
{
}

// A std::thread destroyed while joinable ends the process, so the worker is joined first.
AudioClipLibrary::~AudioClipLibrary() { StopPreloading(); }

std::optional<std::string> AudioClipLibrary::FindFile(std::string_view _path) const
{
  const std::string path(_path);
  // Only a dot after the last slash counts: "v1.2/shot" has no extension. Without a slash, rfind
  // gives npos and adding 1 wraps to 0, so the whole path is searched.
  const bool hasExtension = path.find('.', path.rfind('/') + 1) != std::string::npos;
  for (const std::string& candidate :
       hasExtension ? std::vector<std::string>{path} : std::vector<std::string>{path + ".ogg", path + ".wav"})
  {
    if (const std::optional<std::filesystem::path> file = Resources::Find(candidate))
    {
      return file->string();
    }
  }
  return std::nullopt;
}

void AudioClipLibrary::Fail(const std::string& _path, const std::string& _reason)
{
  m_failed.insert(_path);
  Console::Error("Audio: clip '" + _path + "' " + _reason + "; the game goes on without it");
}

std::optional<std::string> AudioClipLibrary::Read(const std::string& _path, Pending& _pending) const
{
  _pending.path = _path;
  const std::optional<std::string> file = FindFile(_path);
  if (!file)
  {
    return "not found in " + Resources::Root().string() + " or " + Resources::GeneratedRoot().string();
  }
  _pending.file = *file;
  std::ifstream stream(*file, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  if (!stream.good() && !stream.eof())
  {
    return "cannot be read from " + *file;
  }
  _pending.bytes = std::move(bytes).str();
  return std::nullopt;
}

AudioClipLibrary::Prepared AudioClipLibrary::Decode(const Pending& _pending) const
{
  if (m_shared != nullptr)
  {
    if (std::shared_ptr<const AudioClip> known = m_shared->Find(_pending.path, _pending.bytes))
    {
      return {std::move(known), {}};
    }
  }
  std::string error;
  std::optional<std::vector<int16_t>> samples;
  if (m_decoder)
  {
    // Load on the caller's thread and the worker can both arrive here; the lock covers just the
    // decoder call, so cache hits do not wait for it.
    std::lock_guard<std::mutex> lock(m_decodeLock);
    samples = m_decoder(_pending.bytes, error);
  }
  if (!samples || samples->empty())
  {
    return {nullptr,
            "in " + _pending.file + " cannot be decoded (" + (samples ? std::string("no samples") : error) + ")"};
  }
  auto clip = std::make_shared<const AudioClip>(_pending.path, std::move(*samples));
  if (m_shared != nullptr)
  {
    m_shared->Keep(clip, _pending.bytes);
  }
  return {std::move(clip), {}};
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Accept(const std::string& _path, Prepared _prepared)
{
  if (!_prepared.clip)
  {
    Fail(_path, _prepared.reason);
    return nullptr;
  }
  m_clips.emplace(_path, _prepared.clip);
  return std::move(_prepared.clip);
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Load(std::string_view _path)
{
  if (const auto found = m_clips.find(_path); found != m_clips.end())
  {
    return found->second;
  }
  const std::string path(_path);
  if (m_failed.contains(path))
  {
    return nullptr;
  }
  {
    std::unique_lock<std::mutex> lock(m_preloadLock);
    // A path that was never queued passes at once. A queued one holds the caller until the worker
    // stores its result or StopPreloading takes it off m_waiting.
    m_preloaded.wait(lock, [&] { return !m_waiting.contains(path); });
    if (auto ready = m_ready.find(path); ready != m_ready.end())
    {
      Prepared prepared = std::move(ready->second);
      m_ready.erase(ready);
      lock.unlock();
      return Accept(path, std::move(prepared));
    }
  }
  Pending pending;
  if (const std::optional<std::string> reason = Read(path, pending))
  {
    Fail(path, *reason);
    return nullptr;
  }
  return Accept(path, Decode(pending));
}

void AudioClipLibrary::Preload(const std::vector<std::string_view>& _paths)
{
  // Finding and reading the files stays on the caller's thread (the resource folders are
  // the game's); only the decoding moves.
  std::deque<Pending> queue;
  for (const std::string_view path : _paths)
  {
    Pending pending;
    // Read returns a reason on failure, so a true value from it means there are no bytes to queue;
    // nothing is added to m_failed yet.
    if (m_clips.contains(path) || m_failed.contains(path) || Read(std::string(path), pending))
    {
      continue;  // loaded, or its fault is reported when it is asked for
    }
    queue.push_back(std::move(pending));
  }
  if (queue.empty())
  {
    return;
  }
  std::lock_guard<std::mutex> lock(m_preloadLock);
  if (m_stopping)
  {
    return;
  }
  for (Pending& pending : queue)
  {
    // A path listed twice, or still queued or decoding from an earlier call, is not queued again.
    if (m_waiting.insert(pending.path).second)
    {
      m_queue.push_back(std::move(pending));
    }
  }
  if (!m_running)
  {
    if (m_preloader.joinable())
    {
      m_preloader.join();  // it has left its loop: nothing of it holds the lock
    }
    m_running = true;
    m_preloader = std::thread([this] { RunPreloads(); });
  }
}

void AudioClipLibrary::RunPreloads()
{
  // SDL keeps its error text per thread, and frees it only for threads it made itself.
  struct SdlThreadState
  {
    SdlThreadState() = default;
    SdlThreadState(const SdlThreadState&) = delete;
    SdlThreadState& operator=(const SdlThreadState&) = delete;
    ~SdlThreadState() { SDL_TLSCleanup(); }
  } sdlState;
  std::unique_lock<std::mutex> lock(m_preloadLock);
  while (!m_queue.empty() && !m_stopping)
  {
    Pending pending = std::move(m_queue.front());
    m_queue.pop_front();
    // Decoding runs unlocked so that Load and Preload can go on meanwhile; the path stays in
    // m_waiting, which keeps Load from decoding it a second time.
    lock.unlock();
    Prepared prepared = Decode(pending);
    lock.lock();
    m_ready.insert_or_assign(pending.path, std::move(prepared));
    m_waiting.erase(pending.path);
    m_preloaded.notify_all();
  }
  // Still under the lock: a Preload call either adds to the queue before the loop tests it, or
  // sees false here and starts a new thread.
  m_running = false;
}

void AudioClipLibrary::StopPreloading()
{
  {
    std::lock_guard<std::mutex> lock(m_preloadLock);
    m_stopping = true;
    // What was not reached is decoded when it is asked for.
    for (const Pending& pending : m_queue)
    {
      m_waiting.erase(pending.path);
    }
    m_queue.clear();
    m_preloaded.notify_all();
  }
  // Joined outside the lock, because the worker needs it to store its last result; joining inside
  // would deadlock.
  if (m_preloader.joinable())
  {
    m_preloader.join();
  }
}

void AudioClipLibrary::Insert(std::shared_ptr<const AudioClip> _clip)
{
  if (_clip)
  {
    m_failed.erase(_clip->path());
    // std::move is only a cast here; the clip is emptied in the assignment, after path() has given
    // the key.
    m_clips[_clip->path()] = std::move(_clip);
  }
}
}  // namespace Platform
