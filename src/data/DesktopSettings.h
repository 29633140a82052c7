#pragma once
// DesktopSettings: what the player set for this computer rather than for their game
// progress (sound volumes now; the window and the frame rate join later), kept in
// "settings.json" in $XDG_CONFIG_HOME/cannonhill (when that is an absolute path, as the
// XDG rules ask), else ~/.config/cannonhill.
//
// The file:   {"version": 1, "audio": {"music": 0.8, "effects": 1.0}}
//
// Reading goes through the game's data reader: no file means the defaults, and no file
// is made until a value changes. Each member present must have its type and range, and
// a member the game does not know is a fault too (a misspelt one would be); any fault
// makes the whole file bad: the error names every member at fault, the file is kept
// aside (settings.json.unreadable-<time>) and the defaults are written in its place, so a
// typo costs the player their settings but never the start of the game.
//
// Writing replaces the file atomically (AtomicFile); a failed write is reported and
// the values stay as set for this run.

#include <string>

#include <nlohmann/json.hpp>

#include "data/FileSystem.h"

namespace Morvel
{
class DesktopSettings
{
 public:
  static constexpr const char* FILE_NAME = "settings.json";
  static constexpr int VERSION = 1;

  struct Values
  {
    float musicVolume = 0.7F;    // 0..1
    float effectsVolume = 1.0F;  // 0..1
  };

  enum class eLoad
  {
    Defaults,  // no file yet
    Read,
    Replaced,  // the file was bad: kept aside, defaults written
  };

  // _folder empty: the default folder.
  explicit DesktopSettings(IFileSystem& _fileSystem, std::string _folder = {});

  static std::string DefaultFolder();
  std::string Path() const;

  eLoad Load();
  bool Save();

  const Values& GetValues() const { return m_values; }
  // Each setter clamps to the member's range and writes the file when the value changed.
  bool SetMusicVolume(float _volume);
  bool SetEffectsVolume(float _volume);

  // Reads _document into _values; false with the member at fault in _error.
  static bool Read(const nlohmann::ordered_json& _document, Values& _values, std::string& _error);
  // _document with the members of _values written over it.
  static nlohmann::ordered_json Write(nlohmann::ordered_json _document, const Values& _values);

 private:
  bool SetVolume(float Values::*_member, float _volume);

  IFileSystem& m_fileSystem;
  std::string m_folder;
  Values m_values;
  nlohmann::ordered_json m_document = nlohmann::ordered_json::object();
};
}  // namespace Morvel
