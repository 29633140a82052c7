/*
 * Loads, checks and saves the desktop settings as one JSON file in the player's config folder. The
 * MEMBERS table ties each JSON key to a field of Values and a range, and reading, writing and
 * clamping all walk it. Load starts from the defaults, keeps the parsed document in m_document and
 * tries to move an unusable file aside. The setters clamp, compare with m_values and save only on
 * a change. Save merges m_values into m_document, so members unknown to this code stay in the
 * file; Load must therefore come before the setters, or there is no loaded document to merge into.
 */
#include "data/DesktopSettings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <variant>

#include "core/DebugUtils.h"
#include "data/AtomicFile.h"
#include "data/SaveFileCodec.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/DataReader.h"

namespace Morvel
{
namespace
{
using Json = nlohmann::ordered_json;
using Values = DesktopSettings::Values;
constexpr const char* CONTEXT = "DesktopSettings";

// Inherits the call operators of several lambdas, so that std::visit picks one by the type of the
// member pointer held in a Field.
template <class... F>
struct Overloaded : F...
{
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Each member of the file: where it lives, which value it fills and its range.
using Field = std::variant<float Values::*, int Values::*, bool Values::*, std::optional<int> Values::*>;
// The default range 0 to 1 is the one the two volumes use; boolean fields ignore the range.
struct Member
{
  const char* section;
  const char* key;
  Field field;
  double min = 0.0;
  double max = 1.0;
};

// A new setting needs a row here, and its section must also be listed in SECTIONS: otherwise Write
// would store it, but Read would skip it and warn of an unknown member.
const Member MEMBERS[] = {
    {"audio", "music", &Values::musicVolume},
    {"audio", "effects", &Values::effectsVolume},
    {"window", "width", &Values::windowWidth, DesktopSettings::MIN_WINDOW_WIDTH, DesktopSettings::MAX_WINDOW_SIDE},
    {"window", "height", &Values::windowHeight, DesktopSettings::MIN_WINDOW_HEIGHT, DesktopSettings::MAX_WINDOW_SIDE},
    {"window", "x", &Values::windowX, -DesktopSettings::MAX_WINDOW_OFFSET, DesktopSettings::MAX_WINDOW_OFFSET},
    {"window", "y", &Values::windowY, -DesktopSettings::MAX_WINDOW_OFFSET, DesktopSettings::MAX_WINDOW_OFFSET},
    {"display", "fullscreen", &Values::fullscreen},
    {"display", "vsync", &Values::vsync},
    {"display", "frameRateCap", &Values::frameRateCap, 0, DesktopSettings::MAX_FRAME_RATE_CAP},
    {"display", "showFps", &Values::showFps},
    {"gamepad", "deadZone", &Values::stickDeadZone, 0, DesktopSettings::MAX_STICK_DEAD_ZONE},
};

constexpr const char* SECTIONS[] = {"audio", "window", "display", "gamepad"};

// Keys that start with an underscore are the player's own remarks: Read gives no warning for them
// and Write leaves them in place.
bool IsNote(std::string_view _key) { return _key.starts_with("_"); }

bool KnownSection(std::string_view _key)
{
  return _key == "version" || std::find(std::begin(SECTIONS), std::end(SECTIONS), _key) != std::end(SECTIONS);
}

bool KnownMember(std::string_view _section, std::string_view _key)
{
  return std::any_of(std::begin(MEMBERS), std::end(MEMBERS),
                     [&](const Member& _m) { return _section == _m.section && _key == _m.key; });
}

std::string Environment(const char* _name)
{
  const char* value = std::getenv(_name);
  return value != nullptr ? std::string(value) : std::string();
}

// A frame rate cap is 0 (none) or one a game can be played at.
bool PlayableCap(int _cap) { return _cap == 0 || _cap >= DesktopSettings::MIN_FRAME_RATE_CAP; }

// Reads one member of _section on its own reader: its fault is its own.
void ReadMember(const Json& _section, const Member& _member, Values& _values, std::vector<std::string>& _warnings)
{
  Platform::DataReader reader(DesktopSettings::FILE_NAME);
  Platform::DataNode node(reader, _section, _member.section);
  const Platform::DataRange range = Platform::DataRange::Between(_member.min, _member.max);
  // The member is read into a copy that is taken over only when the reader has no fault, so a
  // value already stored before the fault was found is dropped with it.
  Values read = _values;
  std::visit(
      Overloaded{[&](float Values::*_f) { node.Float(_member.key, read.*_f, range); },
                 [&](bool Values::*_f) { node.Bool(_member.key, read.*_f); },
                 [&](int Values::*_f)
                 {
                   // The integer fields share this branch, so the pointer is compared to apply the
                   // cap rule to the frame rate alone. The range allows 0 and up, so it cannot
                   // express the gap between 0 and the lowest playable cap.
                   if (node.Int(_member.key, read.*_f, range) && _f == &Values::frameRateCap && !PlayableCap(read.*_f))
                   {
                     node.Fault(_member.key, "must be 0 (no cap) or at least " +
                                                 std::to_string(DesktopSettings::MIN_FRAME_RATE_CAP));
                   }
                 },
                 [&](std::optional<int> Values::*_f)
                 {
                   const auto found = _section.find(_member.key);
                   // A missing member and an explicit null mean the same, no chosen position, and
                   // neither is a fault. Write stores null for this case.
                   if (found == _section.end() || found->is_null())
                   {
                     read.*_f = std::nullopt;  // the desktop's choice
                     return;
                   }
                   int value = 0;
                   if (node.Int(_member.key, value, range))
                   {
                     read.*_f = value;
                   }
                 }},
      _member.field);
  if (reader.Ok())
  {
    _values = read;
    return;
  }
  _warnings.push_back(reader.Error());
}
}  // namespace

DesktopSettings::DesktopSettings(IFileSystem& _fileSystem, std::string _folder)
    : m_fileSystem(_fileSystem), m_folder(_folder.empty() ? DefaultFolder() : std::move(_folder))
{
}

std::string DesktopSettings::DefaultFolder()
{
  const std::string xdg = Environment("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask. The fallback is
  // .config under HOME, or under the working directory when HOME is unset or empty.
  if (!xdg.empty() && xdg.front() == '/')
  {
    return xdg + "/cannonhill";
  }
  const std::string home = Environment("HOME");
  return (home.empty() ? std::string(".") : home) + "/.config/cannonhill";
}

std::string DesktopSettings::Path() const { return m_folder + "/" + FILE_NAME; }

// Returns false only when the document is not an object, and then leaves _values untouched. Other
// faults add a warning and cost just the member or section concerned, which keeps its default.
bool DesktopSettings::Read(const Json& _document, Values& _values, std::vector<std::string>& _warnings)
{
  const std::string file = std::string(FILE_NAME) + ": ";
  if (!_document.is_object())
  {
    _warnings.push_back(file + "expected an object");
    return false;
  }
  Values read;
  Platform::DataReader versionReader(FILE_NAME);
  // The version is only checked for being a valid number; a bad one adds a warning and the
  // settings are read all the same.
  int version = VERSION;
  Platform::DataNode(versionReader, _document, "").Int("version", version, Platform::DataRange::AtLeast(1));
  if (!versionReader.Ok())
  {
    _warnings.push_back(versionReader.Error());
  }
  for (auto it = _document.begin(); it != _document.end(); ++it)
  {
    if (!IsNote(it.key()) && !KnownSection(it.key()))
    {
      _warnings.push_back(file + it.key() + ": unknown member");
    }
  }
  for (const char* section : SECTIONS)
  {
    const auto found = _document.find(section);
    if (found == _document.end())
    {
      continue;
    }
    if (!found->is_object())
    {
      _warnings.push_back(file + section + ": expected an object");
      continue;
    }
    for (auto it = found->begin(); it != found->end(); ++it)
    {
      if (!IsNote(it.key()) && !KnownMember(section, it.key()))
      {
        _warnings.push_back(file + section + "." + it.key() + ": unknown member");
      }
    }
    for (const Member& member : MEMBERS)
    {
      // Going section by section keeps the warnings about one section together, its unknown
      // members before its bad values.
      if (std::string_view(member.section) == section)
      {
        ReadMember(*found, member, read, _warnings);
      }
    }
  }
  _values = read;
  return true;
}

// Works on the document it is given and sets only the version and the keys in MEMBERS. A section
// that is missing or not an object is made anew.
Json DesktopSettings::Write(Json _document, const Values& _values)
{
  if (!_document.is_object())
  {
    _document = Json::object();
  }
  _document["version"] = VERSION;
  for (const Member& member : MEMBERS)
  {
    Json& section = _document[member.section];
    if (!section.is_object())
    {
      section = Json::object();
    }
    Json& value = section[member.key];
    // A float of 0.7 widens to about 0.69999999; times 100 it rounds to 70, and the file gets 0.7.
    std::visit(
        Overloaded{// Two decimals: what the settings show, and no float noise in the file.
                   [&](float Values::*_f) { value = std::round(static_cast<double>(_values.*_f) * 100.0) / 100.0; },
                   [&](bool Values::*_f) { value = _values.*_f; }, [&](int Values::*_f) { value = _values.*_f; },
                   [&](std::optional<int> Values::*_f)
                   { value = (_values.*_f).has_value() ? Json(*(_values.*_f)) : Json(nullptr); }},
        member.field);
  }
  return _document;
}

DesktopSettings::Values DesktopSettings::Clamped(Values _values)
{
  const Values defaults;
  for (const Member& member : MEMBERS)
  {
    std::visit(
        Overloaded{[&](float Values::*_f)
                   {
                     const float value = _values.*_f;
                     // std::clamp would hand a NaN straight back, so values that are not finite
                     // take the default instead.
                     const float clamped = std::isfinite(value) ? std::clamp(value, static_cast<float>(member.min),
                                                                             static_cast<float>(member.max))
                                                                : defaults.*_f;
                     // In hundredths, as the file keeps it: what is in use is what the next run reads.
                     _values.*_f = static_cast<float>(std::round(static_cast<double>(clamped) * 100.0) / 100.0);
                   },
                   [&](bool Values::*) {},
                   [&](int Values::*_f) {
                     _values.*_f = std::clamp(_values.*_f, static_cast<int>(member.min), static_cast<int>(member.max));
                   },
                   [&](std::optional<int> Values::*_f)
                   {
                     if ((_values.*_f).has_value())
                     {
                       _values.*_f =
                           std::clamp(*(_values.*_f), static_cast<int>(member.min), static_cast<int>(member.max));
                     }
                   }},
        member.field);
  }
  // Clamping to the range still leaves caps between 1 and the lowest playable one, and these are
  // raised to it. A negative cap has already become 0, which means no cap.
  if (!PlayableCap(_values.frameRateCap))
  {
    _values.frameRateCap = MIN_FRAME_RATE_CAP;
  }
  return _values;
}

DesktopSettings::eLoad DesktopSettings::Load()
{
  // State from an earlier load is cleared first, so each way out below that reads no usable file
  // leaves the defaults and an empty document.
  m_values = Values{};
  m_document = Json::object();
  m_warnings.clear();
  const std::string path = Path();
  if (!m_fileSystem.Exists(path))
  {
    return eLoad::Defaults;
  }
  std::string text;
  std::string error;
  if (const int failure = m_fileSystem.ReadFile(path, text); failure != 0)
  {
    error = std::string("it cannot be read: ") + std::strerror(failure);
  }
  else
  {
    try
    {
      // Parsing throws on malformed text; the catch below turns that into the same replacement as
      // an unreadable file.
      const Json document = Json::parse(text);
      if (Read(document, m_values, m_warnings))
      {
        // The whole document is kept, not just the known values, because Save writes into it and
        // would otherwise lose notes and unknown members.
        m_document = document;
        // Past the log's filter: a player who mistyped a value must hear of it.
        for (const std::string& warning : m_warnings)
        {
          // The substr cuts the leading file name and the ": " after it, since the full path is
          // already in the message. Warnings must keep that opening, or the cut would take part of
          // their text.
          Platform::Console::Warning("cannonhill: warning: settings file '" + path +
                                     "': " + warning.substr(std::strlen(FILE_NAME) + 2) +
                                     " (that setting takes its default; the others are kept)");
        }
        return eLoad::Read;
      }
      error = m_warnings.empty() ? std::string("not an object") : m_warnings.back();
    }
    catch (const Json::exception& e)
    {
      error = std::string("it is not JSON: ") + e.what();
    }
  }
  ReplaceBadFile(error);
  return eLoad::Replaced;
}

void DesktopSettings::ReplaceBadFile(const std::string& _error)
{
  const std::string path = Path();
  std::string moveError;
  // The bad file has to be out of the way before Save runs, because Save writes to the same path.
  const std::optional<std::string> keptAt = SaveFileCodec::MoveAside(m_fileSystem, path, moveError);
  if (!keptAt)
  {
    // The bad file stays where it is: overwriting it would lose what the player wrote.
    DebugUtils::LogError("Settings file '" + path + "' is bad (" + _error + ") and could not be kept aside (" +
                             moveError + "); the defaults are used for this run",
                         CONTEXT);
    return;
  }
  DebugUtils::LogError(
      "Settings file '" + path + "' is bad (" + _error + "); kept as '" + *keptAt + "' and replaced by the defaults",
      CONTEXT);
  // Load emptied m_document and left m_values at the defaults, so this writes a file holding the
  // defaults alone.
  Save();
}

bool DesktopSettings::Save()
{
  // EEXIST is no failure here: the folder is already there, as on every run after the first save.
  if (const int failure = m_fileSystem.MakeDirectories(m_folder); failure != 0 && failure != EEXIST)
  {
    DebugUtils::LogError(
        "Settings not written: folder '" + m_folder + "' cannot be made (" + std::strerror(failure) + ")", CONTEXT);
    return false;
  }
  m_document = Write(m_document, m_values);
  std::string error;
  if (!AtomicFile::Replace(m_fileSystem, Path(), m_document.dump(2) + "\n", error))
  {
    DebugUtils::LogError("Settings not written to '" + Path() + "': " + error, CONTEXT);
    return false;
  }
  return true;
}

// Clamps before comparing, so a change too small for the file writes nothing: 0.504 over a stored
// 0.5 rounds to 0.5 and returns true. When the write fails the new values still hold for this run,
// and false tells the caller that the file was not updated.
bool DesktopSettings::SetValues(const Values& _values)
{
  const Values values = Clamped(_values);
  if (values == m_values)
  {
    return true;
  }
  m_values = values;
  return Save();
}

bool DesktopSettings::SetMusicVolume(float _volume)
{
  Values values = m_values;
  // A value that is not finite keeps the current volume; passed on to Clamped, it would reset the
  // volume to its default.
  values.musicVolume = std::isfinite(_volume) ? _volume : m_values.musicVolume;
  return SetValues(values);
}

bool DesktopSettings::SetEffectsVolume(float _volume)
{
  Values values = m_values;
  values.effectsVolume = std::isfinite(_volume) ? _volume : m_values.effectsVolume;
  return SetValues(values);
}
}  // namespace Morvel
