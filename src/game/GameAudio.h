#pragma once
// GameAudio: the sound of one run of the game. The audio system is paced by the game's
// frames when they are not real time (headless: what is heard, or recorded through SDL's
// disk driver, matches the frames exactly) and by the sound card otherwise; the music and
// effects volumes come from the desktop settings file; --mute silences the run without
// touching the file.

#include "data/DesktopSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Engine.h"

namespace Morvel
{
class GameAudio
{
 public:
  // The mixing buffer: 1024 frames, about 23 ms at 44.1 kHz, small enough that a shot is
  // heard in the frame after it is fired, large enough for a busy desktop not to stutter.
  static constexpr int BUFFER_FRAMES = 1024;

  // _volumes: the run's settings when its caller has them; none reads the settings file.
  static Platform::AudioSystem& Add(Platform::Engine& _engine, bool _gameClock, bool _mute,
                                    const DesktopSettings::Values* _volumes = nullptr);
  // Interface sounds follow the effects volume: the player sets two sliders.
  static void ApplyVolumes(Platform::AudioSystem& _audio, const DesktopSettings::Values& _values);
};
}  // namespace Morvel
