#pragma once
// DesktopSettings: what the player set for this computer rather than for their game
// progress: the sound volumes, the window (size, place, full screen), vsync, the frame
// rate cap, the frame-rate counter and the gamepad stick's dead zone. Kept in
// "settings.json" in $XDG_CONFIG_HOME/cannonhill (when that is an absolute path, as the
// XDG rules ask), else ~/.config/cannonhill.
//
// The file:   {"version": 1,
//              "audio":   {"music": 0.8, "effects": 1.0},
//              "window":  {"width": 540, "height": 960, "x": null, "y": null},
//              "display": {"fullscreen": false, "vsync": true, "frameRateCap": 60, "showFps": false},
//              "gamepad": {"deadZone": 0.19}}
// ("x"/"y" null or absent: where the desktop puts a new window; "frameRateCap" 0: no cap.)
//
// Reading: no file means the defaults, and no file is made until a value changes. Each
// member is read on its own: one with the wrong type or out of its range is a warning
// that names it, and that member alone takes its default; a member the game does not
// know (a misspelt one) is a warning too and is left in the file. A file that is not a
// JSON object at all is reported, kept aside (settings.json.unreadable-<time>) and
// replaced by the defaults, so a typo never costs the start of the game.
//
// Writing replaces the file atomically (AtomicFile), keeping members the game does not
// read (notes); a failed write is reported and the values stay as set for this run.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/FileSystem.h"

namespace Morvel
{
class DesktopSettings
{
 public:
  static constexpr const char* FILE_NAME = "settings.json";
  static constexpr int VERSION = 1;
  static constexpr int MIN_WINDOW_WIDTH = 320;
  static constexpr int MIN_WINDOW_HEIGHT = 240;
  static constexpr int MAX_WINDOW_SIDE = 16384;
  static constexpr int MAX_WINDOW_OFFSET = 100000;
  static constexpr int MIN_FRAME_RATE_CAP = 15;  // below it (but above 0) a game is not playable
  static constexpr int MAX_FRAME_RATE_CAP = 1000;
  static constexpr double MAX_STICK_DEAD_ZONE = 0.9;

  struct Values
  {
    float musicVolume = 0.7F;    // 0..1
    float effectsVolume = 1.0F;  // 0..1
    int windowWidth = 540;       // the window's size in screen coordinates, portrait like a phone
    int windowHeight = 960;
    std::optional<int> windowX = std::nullopt;  // none: where the desktop places a new window
    std::optional<int> windowY = std::nullopt;
    bool fullscreen = false;
    bool vsync = true;
    int frameRateCap = 60;  // frames a second; 0: no cap
    bool showFps = false;
    float stickDeadZone = 0.19F;  // 0..MAX_STICK_DEAD_ZONE of the stick's travel

    bool operator==(const Values&) const = default;
  };

  enum class eLoad
  {
    Defaults,  // no file yet
    Read,      // read; members at fault (see Warnings) took their defaults
    Replaced,  // the file was not a JSON object: kept aside, defaults written
  };

  // _folder empty: the default folder.
  explicit DesktopSettings(IFileSystem& _fileSystem, std::string _folder = {});

  static std::string DefaultFolder();
  std::string Path() const;

  eLoad Load();
  bool Save();
  // What the last Load said about single members, each "settings.json: <member>: <what>".
  const std::vector<std::string>& Warnings() const { return m_warnings; }

  const Values& GetValues() const { return m_values; }
  // Each setter brings the value into its member's range and writes the file when
  // anything changed; false only when a write failed (the value holds for the run).
  bool SetValues(const Values& _values);
  bool SetMusicVolume(float _volume);
  bool SetEffectsVolume(float _volume);

  // Reads what it can of _document into _values (see the note at the top), the faults in
  // _warnings; false when _document is not an object (nothing read).
  static bool Read(const nlohmann::ordered_json& _document, Values& _values, std::vector<std::string>& _warnings);
  // _document with the members of _values written over it.
  static nlohmann::ordered_json Write(nlohmann::ordered_json _document, const Values& _values);
  // _values with every member brought into its range (a number that is not finite
  // takes the default).
  static Values Clamped(Values _values);

 private:
  // The file was no settings at all: kept aside (when it can be) and the defaults written.
  void ReplaceBadFile(const std::string& _error);

  IFileSystem& m_fileSystem;
  std::string m_folder;
  Values m_values;
  nlohmann::ordered_json m_document = nlohmann::ordered_json::object();
  std::vector<std::string> m_warnings;
};
}  // namespace Morvel
