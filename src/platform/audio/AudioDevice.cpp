#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/audio/AudioFormat.h"
#include "platform/runtime/Console.h"

namespace Platform
{
namespace
{
AudioDevice* g_openDevice = nullptr;

std::string SdlError()
{
  const char* error = SDL_GetError();
  return error != nullptr && *error != '\0' ? error : "unknown error";
}
}  // namespace

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::OpenMixer(std::string& _error)
{
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
  {
    _error = SdlError();
    return false;
  }
  // The hook goes in before the device opens, so the first buffer the audio thread asks
  // for is already ours (a paced recording starts with the game's first frame).
  Mix_HookMusic(&AudioDevice::Hook, this);
  if (Mix_OpenAudioDevice(AudioFormat::SAMPLE_RATE, AUDIO_S16SYS, AudioFormat::CHANNELS, m_settings.bufferFrames,
                          nullptr, 0) != 0)
  {
    _error = SdlError();
    Mix_HookMusic(nullptr, nullptr);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  m_driver = driver != nullptr ? driver : "";
  return true;
}

bool AudioDevice::Open(const AudioDeviceSettings& _settings, RenderFunction _render)
{
  Close();
  if (g_openDevice != nullptr)
  {
    Console::Error("Audio: another audio device is already open; this one stays silent");
    return false;
  }
  m_settings = _settings;
  m_settings.bufferFrames = std::clamp(m_settings.bufferFrames, 64, 16384);
  m_render = std::move(_render);
  {
    std::lock_guard<std::mutex> lock(m_queueLock);
    const auto capacity = static_cast<size_t>(std::max(0.1F, m_settings.maxQueuedSeconds) * AudioFormat::SAMPLE_RATE);
    m_ring.assign(capacity * AudioFormat::CHANNELS, 0);
    m_ringStart = 0;
    m_ringFrames = 0;
    m_primed = false;
    m_closing = false;
    m_stalled = false;
    m_underruns = 0;
    m_dropped = 0;
  }
  std::string error;
  if (OpenMixer(error))
  {
    m_open = true;
    g_openDevice = this;
    if (m_driver == "dummy")
    {
      Console::Log("Audio: no sound device (SDL's dummy driver): the game plays silently");
    }
    return true;
  }
  // No card, no server: the dummy driver keeps the game's sound running unheard. An
  // override, because a plain hint loses to an SDL_AUDIODRIVER variable.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  std::string dummyError;
  const bool dummy = OpenMixer(dummyError);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (dummy)
  {
    m_open = true;
    g_openDevice = this;
    Console::Log("Audio: no sound device (" + error + "): the game plays silently");
    return true;
  }
  Console::Warning("Audio: no sound at all (" + error + "; " + dummyError + "): the game plays silently");
  return false;
}

void AudioDevice::Close()
{
  if (!m_open)
  {
    return;
  }
  {
    std::unique_lock<std::mutex> lock(m_queueLock);
    m_closing = true;
    m_queueReady.notify_all();
    m_roomReady.notify_all();
    if (m_settings.pacing == eAudioPacing::GameClock && !silent())
    {
      // What the game queued last is still played out: an audio thread that fell behind on
      // a busy machine would otherwise lose the end of the sound (a recording ending early).
      // Nobody hears the dummy driver: a headless run does not wait seconds for it.
      const auto limit = std::chrono::steady_clock::now() +
                         std::chrono::duration<float>(std::max(0.1F, m_settings.maxQueuedSeconds) + 0.5F);
      while (m_ringFrames > 0 && std::chrono::steady_clock::now() < limit)
      {
        m_queueReady.wait_for(lock, std::chrono::milliseconds(5));
      }
    }
  }
  Mix_CloseAudio();
  Mix_HookMusic(nullptr, nullptr);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  FreeRetiredChunks();
  m_open = false;
  m_driver.clear();
  g_openDevice = nullptr;
}

void AudioDevice::FreeRetiredChunks()
{
  std::vector<Mix_Chunk*> retired;
  {
    std::lock_guard<std::mutex> lock(m_queueLock);
    retired.swap(m_retired);
  }
  for (Mix_Chunk* chunk : retired)
  {
    Mix_FreeChunk(chunk);
  }
}

void AudioDevice::Hook(void* _device, uint8_t* _stream, int _bytes)
{
  auto* device = static_cast<AudioDevice*>(_device);
  const int frames = _bytes / static_cast<int>(sizeof(int16_t) * AudioFormat::CHANNELS);
  device->FreeRetiredChunks();
  device->Fill(reinterpret_cast<int16_t*>(_stream), frames);
}

void AudioDevice::Fill(int16_t* _out, int _frames)
{
  if (m_settings.pacing == eAudioPacing::GameClock)
  {
    FillFromQueue(_out, _frames);
    return;
  }
  if (m_render)
  {
    m_render(_out, _frames);
  }
  else
  {
    std::memset(_out, 0, static_cast<size_t>(_frames) * AudioFormat::CHANNELS * sizeof(int16_t));
  }
}

bool AudioDevice::RunPendingJob(std::unique_lock<std::mutex>& _lock)
{
  DecodeJob* job = m_job;
  if (job == nullptr || job->taken)
  {
    return false;
  }
  job->taken = true;
  _lock.unlock();
  job->samples = DecodeNow(job->bytes, job->error);
  _lock.lock();
  job->done = true;
  m_job = nullptr;
  m_jobDone.notify_all();
  return true;
}

void AudioDevice::FillFromQueue(int16_t* _out, int _frames)
{
  std::unique_lock<std::mutex> lock(m_queueLock);
  const auto wanted = static_cast<size_t>(_frames);
  // Before the game's first frame the thread waits as long as it takes (a level may
  // take a while to build); after it, a game that stalls costs a buffer of silence.
  const auto wait = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<float>(m_settings.underrunWaitSeconds));
  auto deadline = std::chrono::steady_clock::now() + wait;
  while (true)
  {
    if (RunPendingJob(lock))
    {
      // The game waited for that decode, so its time does not count as the game stalling
      // (a long clip decoded on a busy machine took longer than the whole wait).
      deadline = std::chrono::steady_clock::now() + wait;
    }
    if (m_closing)
    {
      // Until SDL stops this thread, buffers go out at the card's pace, not in a burst
      // (a disk recording would otherwise end in a run of silence).
      m_queueReady.wait_for(lock,
                            std::chrono::duration<double>(static_cast<double>(_frames) / AudioFormat::SAMPLE_RATE));
      break;
    }
    if (m_ringFrames >= wanted)
    {
      break;
    }
    if (!m_primed)
    {
      m_queueReady.wait_for(lock, std::chrono::milliseconds(100));
      continue;
    }
    if (std::chrono::steady_clock::now() >= deadline)
    {
      ++m_underruns;
      break;
    }
    m_queueReady.wait_until(lock, deadline);
  }
  const size_t capacity = m_ring.size() / AudioFormat::CHANNELS;
  const size_t taken = std::min(wanted, m_ringFrames);
  for (size_t i = 0; i < taken; ++i)
  {
    const size_t at = ((m_ringStart + i) % capacity) * AudioFormat::CHANNELS;
    _out[2 * i] = m_ring[at];
    _out[2 * i + 1] = m_ring[at + 1];
  }
  m_ringStart = capacity > 0 ? (m_ringStart + taken) % capacity : 0;
  m_ringFrames -= taken;
  m_stalled = false;
  m_roomReady.notify_all();
  std::memset(_out + 2 * taken, 0, (wanted - taken) * AudioFormat::CHANNELS * sizeof(int16_t));
}

void AudioDevice::Queue(const int16_t* _samples, int _frames)
{
  if (!m_open || _frames <= 0)
  {
    return;
  }
  std::unique_lock<std::mutex> lock(m_queueLock);
  const size_t capacity = m_ring.size() / AudioFormat::CHANNELS;
  if (capacity == 0)
  {
    return;  // not opened for game-clock pacing
  }
  const auto wanted = static_cast<size_t>(_frames);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<float>(m_settings.underrunWaitSeconds));
  size_t done = 0;
  while (done < wanted)
  {
    const size_t taken = std::min(capacity - m_ringFrames, wanted - done);
    for (size_t i = 0; i < taken; ++i)
    {
      const size_t at = ((m_ringStart + m_ringFrames + i) % capacity) * AudioFormat::CHANNELS;
      m_ring[at] = _samples[2 * (done + i)];
      m_ring[at + 1] = _samples[2 * (done + i) + 1];
    }
    m_ringFrames += taken;
    done += taken;
    m_primed = true;
    if (taken > 0)
    {
      m_queueReady.notify_all();
    }
    // Unheard sound (the dummy driver) is not worth slowing a headless run for.
    if (done == wanted || m_closing || m_stalled || silent())
    {
      break;
    }
    if (m_roomReady.wait_until(lock, deadline) == std::cv_status::timeout && m_ringFrames == capacity)
    {
      m_stalled = true;  // until it plays again, later frames do not wait for it either
    }
  }
  m_dropped += wanted - done;
}

int AudioDevice::queuedFrames() const
{
  std::lock_guard<std::mutex> lock(m_queueLock);
  return static_cast<int>(m_ringFrames);
}

int AudioDevice::underruns() const
{
  std::lock_guard<std::mutex> lock(m_queueLock);
  return m_underruns;
}

uint64_t AudioDevice::droppedFrames() const
{
  std::lock_guard<std::mutex> lock(m_queueLock);
  return m_dropped;
}

std::optional<std::vector<int16_t>> AudioDevice::Decode(std::string_view _bytes, std::string& _error)
{
  if (!m_open)
  {
    _error = "no audio device is open";
    return std::nullopt;
  }
  if (m_settings.pacing == eAudioPacing::GameClock)
  {
    std::unique_lock<std::mutex> lock(m_queueLock);
    DecodeJob job;
    job.bytes = _bytes;
    m_job = &job;
    m_queueReady.notify_all();
    // The audio thread comes back within a buffer; if it does not come at all, nothing
    // holds the device lock and the decode can run here.
    m_jobDone.wait_for(lock, std::chrono::seconds(2), [&] { return job.done; });
    if (job.taken)
    {
      m_jobDone.wait(lock, [&] { return job.done; });
      _error = job.error;
      return std::move(job.samples);
    }
    m_job = nullptr;
  }
  return DecodeNow(_bytes, _error);
}

std::optional<std::vector<int16_t>> AudioDevice::DecodeNow(std::string_view _bytes, std::string& _error)
{
  SDL_RWops* stream = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
  Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
  if (chunk == nullptr)
  {
    _error = Mix_GetError();
    return std::nullopt;
  }
  std::vector<int16_t> samples(chunk->alen / sizeof(int16_t));
  std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(int16_t));
  {
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_retired.push_back(chunk);
  }
  return samples;
}
}  // namespace Platform
