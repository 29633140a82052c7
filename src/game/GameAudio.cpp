/*
 * Puts the audio system into the engine, sets group volumes and mute on the instance just added,
 * and hooks a click sound to the interface's button event.
 */
#include "game/GameAudio.h"

#include <memory>

#include "data/FileSystem.h"
#include "game/content/RaceSoundClips.h"
#include "platform/ui/UISystem.h"

namespace Morvel
{
Platform::AudioSystem& GameAudio::Add(Platform::Engine& _engine, bool _gameClock, bool _mute,
                                      const DesktopSettings::Values* _volumes)
{
  Platform::AudioDeviceSettings device;
  device.bufferFrames = BUFFER_FRAMES;
  device.pacing = _gameClock ? Platform::eAudioPacing::GameClock : Platform::eAudioPacing::Device;
  Platform::AudioSystem& audio = _engine.AddSystem(std::make_unique<Platform::AudioSystem>(device));
  // Volumes passed in are used as they stand; the settings file is read only when the pointer is
  // null.
  if (_volumes != nullptr)
  {
    ApplyVolumes(audio, *_volumes);
  }
  else
  {
    PosixFileSystem files;
    DesktopSettings settings(files);
    settings.Load();
    ApplyVolumes(audio, settings.GetValues());
  }
  audio.SetMuted(_mute);
  Platform::UISystem::Of(_engine).onButtonPressed.AddPersistentListener(
      [](Platform::Button& /*_button*/)
      {
        // The listener outlives this call, so it captures nothing and looks the audio system up at
        // each press. With none current, the click is skipped.
        if (Platform::AudioSystem* current = Platform::AudioSystem::Current())
        {
          current->Play2D(RaceSoundClips::CLICK, 0.7F, 1.0F, Platform::eAudioGroup::Interface);
        }
      });
  return audio;
}

void GameAudio::ApplyVolumes(Platform::AudioSystem& _audio, const DesktopSettings::Values& _values)
{
  _audio.SetGroupVolume(Platform::eAudioGroup::Music, _values.musicVolume);
  _audio.SetGroupVolume(Platform::eAudioGroup::Effects, _values.effectsVolume);
  _audio.SetGroupVolume(Platform::eAudioGroup::Interface, _values.effectsVolume);
}
}  // namespace Morvel
