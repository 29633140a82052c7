#pragma once
// DesktopSettingsSystem: the desktop settings of a run, in use. It loads the settings file
// once, lays this run's command-line overrides over it (the window's size, full screen,
// the frame-rate cap; never written back), and applies the result to what it concerns:
// the sound volumes, the window (size, full screen), vsync, the frame-rate cap and the
// gamepad stick's dead zone. The frame-rate counter reads its ShowFps value each frame.
//
// The settings screen and the full-screen key change values through Change: each change
// is saved and applied at once, and an override of a value the player changed gives way
// to the player's choice. At the end of a windowed run SaveWindowPlacement keeps the
// window's size and place for the next one (unless the command line set the size).
//
// An engine system reached as Current() while it exists, so that the screens need not
// know who made it; without one (tests, tools) the screens leave the desktop rows alone.

#include <functional>
#include <optional>
#include <string>

#include "data/DesktopSettings.h"
#include "data/FileSystem.h"
#include "platform/runtime/EngineSystem.h"

namespace Platform
{
class Engine;
}

namespace Morvel
{
class DesktopSettingsSystem final : public Platform::EngineSystem
{
 public:
  using Values = DesktopSettings::Values;

  // What the command line sets for this run only.
  struct Overrides
  {
    std::optional<int> windowWidth;
    std::optional<int> windowHeight;
    std::optional<bool> fullscreen;
    std::optional<int> frameRateCap;
  };

  // The player's file in the default folder.
  DesktopSettingsSystem(Platform::Engine& _engine, Overrides _overrides);
  // _folder in _files (the caller keeps _files alive as long as the system).
  DesktopSettingsSystem(Platform::Engine& _engine, Overrides _overrides, IFileSystem& _files, std::string _folder);
  ~DesktopSettingsSystem() override;
  DesktopSettingsSystem(const DesktopSettingsSystem&) = delete;
  DesktopSettingsSystem& operator=(const DesktopSettingsSystem&) = delete;

  static DesktopSettingsSystem* Current();

  const Values& Saved() const { return m_settings.GetValues(); }
  // The saved values with this run's overrides over them: what the run uses.
  Values Effective() const;
  const Overrides& GetOverrides() const { return m_overrides; }
  bool ShowFps() const { return Effective().showFps; }
  // The frame rate the window is held to, as Application takes it (-1: no cap).
  int TargetFrameRate() const;

  // _edit changes a copy of the values in use; what it changed is saved and applied.
  // False when the file could not be written (the change holds for the run).
  bool Change(const std::function<void(Values&)>& _edit);
  // Applies the values in use to the systems of the run (all of them the first time,
  // afterwards only what changed).
  void Apply();
  // The window's size and place as they are now go into the file, unless the command line
  // set the size for this run.
  void SaveWindowPlacement();

 private:
  void ApplyWindow(const Values& _values, bool _all);

  Platform::Engine& m_engine;
  PosixFileSystem m_posix;
  DesktopSettings m_settings;
  Overrides m_overrides;
  std::optional<Values> m_applied;
};
}  // namespace Morvel
