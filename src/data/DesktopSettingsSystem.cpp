/*
 * Combines the saved settings file with the command-line overrides and pushes the result to the
 * audio, input, application and window systems. Constructing an instance loads the file and
 * publishes the instance through g_current, but nothing reaches the other systems until Apply
 * runs. Change edits the effective values, carries the differences over to the saved ones, then
 * calls Apply, which compares with m_applied to find what to send. SaveWindowPlacement writes to
 * the file without applying anything.
 */
#include "data/DesktopSettingsSystem.h"

#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Window.h"

namespace Morvel
{
namespace
{
DesktopSettingsSystem* g_current = nullptr;

// The member goes into _saved when the edit changed it; an override of it gives way.
template <class T>
void Take(T DesktopSettings::Values::*_member, const DesktopSettings::Values& _before,
          const DesktopSettings::Values& _after, DesktopSettings::Values& _saved, std::optional<T>* _override = nullptr)
{
  // Comparing with the effective value keeps an untouched override out of the file: with a cap of
  // 60 saved and 30 from the command line, an edit of the volume sees 30 before and after, so 60
  // stays saved.
  if (_after.*_member == _before.*_member)
  {
    return;
  }
  _saved.*_member = _after.*_member;
  if (_override != nullptr)
  {
    _override->reset();
  }
}
}  // namespace

// m_posix is declared ahead of m_settings in the class, so it already exists when the settings
// take their reference to it.
DesktopSettingsSystem::DesktopSettingsSystem(Platform::Engine& _engine, Overrides _overrides)
    : m_engine(_engine), m_settings(m_posix), m_overrides(_overrides)
{
  m_settings.Load();
  g_current = this;
}

DesktopSettingsSystem::DesktopSettingsSystem(Platform::Engine& _engine, Overrides _overrides, IFileSystem& _files,
                                             std::string _folder)
    : m_engine(_engine), m_settings(_files, std::move(_folder)), m_overrides(_overrides)
{
  m_settings.Load();
  g_current = this;
}

DesktopSettingsSystem::~DesktopSettingsSystem()
{
  // A system constructed later may have taken over g_current, and destroying the older one must
  // not clear that pointer.
  if (g_current == this)
  {
    g_current = nullptr;
  }
}

DesktopSettingsSystem* DesktopSettingsSystem::Current() { return g_current; }

DesktopSettings::Values DesktopSettingsSystem::Effective() const
{
  Values values = Saved();
  values.windowWidth = m_overrides.windowWidth.value_or(values.windowWidth);
  values.windowHeight = m_overrides.windowHeight.value_or(values.windowHeight);
  values.fullscreen = m_overrides.fullscreen.value_or(values.fullscreen);
  values.frameRateCap = m_overrides.frameRateCap.value_or(values.frameRateCap);
  return values;
}

int DesktopSettingsSystem::TargetFrameRate() const
{
  const int cap = Effective().frameRateCap;
  // No cap is 0 in the settings but -1 for Application, so 0 becomes -1 while 60 stays 60.
  return cap > 0 ? cap : -1;
}

bool DesktopSettingsSystem::Change(const std::function<void(Values&)>& _edit)
{
  const Values before = Effective();
  Values after = before;
  _edit(after);
  after = DesktopSettings::Clamped(after);
  Values saved = Saved();
  Take(&Values::musicVolume, before, after, saved);
  Take(&Values::effectsVolume, before, after, saved);
  Take(&Values::windowWidth, before, after, saved, &m_overrides.windowWidth);
  Take(&Values::windowHeight, before, after, saved, &m_overrides.windowHeight);
  Take(&Values::windowX, before, after, saved);
  Take(&Values::windowY, before, after, saved);
  Take(&Values::fullscreen, before, after, saved, &m_overrides.fullscreen);
  Take(&Values::vsync, before, after, saved);
  Take(&Values::frameRateCap, before, after, saved, &m_overrides.frameRateCap);
  Take(&Values::showFps, before, after, saved);
  Take(&Values::stickDeadZone, before, after, saved);
  const bool written = m_settings.SetValues(saved);
  // Runs even after a failed write, because the new values still hold for this run.
  Apply();
  return written;
}

void DesktopSettingsSystem::Apply()
{
  const Values values = Effective();
  const bool all = !m_applied.has_value();
  // On the first call this equals values, so the comparisons below find no difference and only the
  // all flag forces the sending.
  const Values applied = m_applied.value_or(values);
  if (Platform::AudioSystem* audio = Platform::AudioSystem::Current();
      audio != nullptr &&
      (all || values.musicVolume != applied.musicVolume || values.effectsVolume != applied.effectsVolume))
  {
    audio->SetGroupVolume(Platform::eAudioGroup::Music, values.musicVolume);
    audio->SetGroupVolume(Platform::eAudioGroup::Effects, values.effectsVolume);
    audio->SetGroupVolume(Platform::eAudioGroup::Interface, values.effectsVolume);
  }
  if (Platform::InputSystem* input = Platform::InputSystem::Current())
  {
    input->SetStickDeadZone(values.stickDeadZone);
  }
  if (all || values.frameRateCap != applied.frameRateCap)
  {
    Platform::Application::SetTargetFrameRate(TargetFrameRate());
  }
  if (all || values.vsync != applied.vsync)
  {
    Platform::Application::SetVSyncCount(values.vsync ? 1 : 0);  // a window follows at its next frame
  }
  // Must come before m_applied is replaced, since ApplyWindow reads the previously applied values
  // from it.
  ApplyWindow(values, all);
  m_applied = values;
}

void DesktopSettingsSystem::ApplyWindow(const Values& _values, bool _all)
{
  Platform::Window* window = m_engine.GetSystem<Platform::Window>();
  if (window == nullptr)
  {
    return;
  }
  const Values applied = m_applied.value_or(_values);
  // The window opened with its size and full screen; later changes come from the player.
  if (!_all && (_values.windowWidth != applied.windowWidth || _values.windowHeight != applied.windowHeight))
  {
    window->SetWindowedSize(_values.windowWidth, _values.windowHeight);
  }
  if (!_all && _values.fullscreen != applied.fullscreen)
  {
    window->SetFullscreen(_values.fullscreen);
  }
}

void DesktopSettingsSystem::SaveWindowPlacement()
{
  const Platform::Window* window = m_engine.GetSystem<Platform::Window>();
  if (window == nullptr || m_overrides.windowWidth || m_overrides.windowHeight)
  {
    return;
  }
  const Platform::Window::Placement placement = window->windowedPlacement();
  if (placement.width <= 0 || placement.height <= 0)
  {
    return;
  }
  // Starts from the saved values rather than the effective ones, so a full-screen or frame-rate
  // override does not slip into the file with the placement.
  Values saved = Saved();
  saved.windowWidth = placement.width;
  saved.windowHeight = placement.height;
  saved.windowX = placement.x;
  saved.windowY = placement.y;
  m_settings.SetValues(saved);
}
}  // namespace Morvel
