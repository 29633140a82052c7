#pragma once
// AudioDevice: the sound card, through SDL2_mixer. SDL_mixer opens the device in the
// mixer's format (converting for hardware that wants another), decodes clip files, and
// runs the audio thread; our AudioMixer makes the samples, handed to SDL_mixer as its
// music hook (SDL_mixer's own channels stay idle).
//
// Two pacings:
// - Device: the audio thread asks for samples when the card needs them and the mixer
//   renders them there and then (a windowed game: lowest delay from trigger to sound).
// - GameClock: the game renders the samples of each frame's length of time and queues
//   them; the audio thread plays them in order, waiting for them when the game is
//   behind. A headless run, whose frames are not real time, is then heard (or, with
//   SDL's disk driver, written to a file) exactly as its frames happened.
//
// Opening never fails the game. With no usable device, SDL's dummy driver is opened
// instead (the game runs silently); if even that fails the device stays closed and
// nothing is decoded. Either way one line says so.
//
// Only one device is open at a time in a process (SDL_mixer's state is global).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace Platform
{
enum class eAudioPacing
{
  Device,
  GameClock
};

struct AudioDeviceSettings
{
  int bufferFrames = 1024;  // about 23 ms at 44.1 kHz
  eAudioPacing pacing = eAudioPacing::Device;
  // GameClock: the queue holds this much; a game further ahead waits for the audio
  // thread (a recording must not lose sound because its thread was starved on a busy
  // machine) and drops frames (counted) only after underrunWaitSeconds of no room, or
  // at once when nothing is heard (the dummy driver).
  float maxQueuedSeconds = 4.0F;
  // GameClock: how long the audio thread waits for the game's next frame before it plays
  // a buffer of silence. Long: a headless run is not real time, and a recording should
  // not gain a gap because the machine was busy; only a game that stopped is given up on.
  float underrunWaitSeconds = 10.0F;
};

class AudioDevice
{
 public:
  using RenderFunction = std::function<void(int16_t* _out, int _frames)>;

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // _render is called on the audio thread (Device pacing). Returns whether a device
  // (perhaps the dummy one) is open.
  bool Open(const AudioDeviceSettings& _settings, RenderFunction _render);
  void Close();
  bool isOpen() const { return m_open; }
  // SDL's driver ("pulseaudio", "alsa", "disk", "dummy"), empty when closed.
  const std::string& driver() const { return m_driver; }
  bool silent() const { return !m_open || m_driver == "dummy"; }
  const AudioDeviceSettings& settings() const { return m_settings; }

  // GameClock pacing: _frames of interleaved stereo made by the game.
  void Queue(const int16_t* _samples, int _frames);
  int queuedFrames() const;
  // Times the audio thread gave up waiting for the game and played silence, and frames
  // dropped because the queue stayed full.
  int underruns() const;
  uint64_t droppedFrames() const;

  // WAV or Ogg Vorbis bytes as interleaved stereo at the mixer's rate; none (with the
  // reason in _error) for bytes SDL_mixer cannot read, or when no device is open.
  std::optional<std::vector<int16_t>> Decode(std::string_view _bytes, std::string& _error);

 private:
  // A decode handed to the audio thread (GameClock pacing).
  struct DecodeJob
  {
    std::string_view bytes;
    std::optional<std::vector<int16_t>> samples;
    std::string error;
    bool taken = false;
    bool done = false;
  };

  static void Hook(void* _device, uint8_t* _stream, int _bytes);
  void Fill(int16_t* _out, int _frames);
  void FillFromQueue(int16_t* _out, int _frames);
  // Decodes the game's pending clip, if any; true when it did.
  bool RunPendingJob(std::unique_lock<std::mutex>& _lock);
  std::optional<std::vector<int16_t>> DecodeNow(std::string_view _bytes, std::string& _error);
  bool OpenMixer(std::string& _error);
  void FreeRetiredChunks();

  AudioDeviceSettings m_settings;
  RenderFunction m_render;
  bool m_open = false;
  std::string m_driver;

  mutable std::mutex m_queueLock;
  std::condition_variable m_queueReady;
  std::condition_variable m_roomReady;  // the audio thread took frames from the queue
  std::vector<int16_t> m_ring;          // interleaved frames, m_ringStart is the oldest
  size_t m_ringStart = 0;
  size_t m_ringFrames = 0;
  bool m_primed = false;   // the game has queued its first frames
  bool m_closing = false;  // the audio thread must stop waiting
  bool m_stalled = false;  // the game gave up waiting for room in the queue
  int m_underruns = 0;
  uint64_t m_dropped = 0;
  // Decoded chunks whose samples were copied: freed on the audio thread, which already
  // holds the device lock that freeing takes (the game's thread could wait on a paced
  // audio thread that waits on the game).
  std::vector<Mix_Chunk*> m_retired;
  // SDL_mixer's decoding takes the device lock, which a paced audio thread holds while
  // it waits for the game: in that pacing the audio thread decodes for the game.
  DecodeJob* m_job = nullptr;
  std::condition_variable m_jobDone;
};
}  // namespace Platform
