#include "data/DesktopSettings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/DebugUtils.h"
#include "data/AtomicFile.h"
#include "data/SaveFileCodec.h"
#include "platform/runtime/DataReader.h"

namespace Morvel
{
namespace
{
using Json = nlohmann::ordered_json;
constexpr const char* CONTEXT = "DesktopSettings";

// The members with a number in a range: where each lives in the file and in the values.
struct NumberMember
{
  const char* section;
  const char* key;
  float DesktopSettings::Values::*member;
  float min;
  float max;
};

constexpr const char* SECTIONS[] = {"audio"};

constexpr NumberMember NUMBERS[] = {
    {"audio", "music", &DesktopSettings::Values::musicVolume, 0.0F, 1.0F},
    {"audio", "effects", &DesktopSettings::Values::effectsVolume, 0.0F, 1.0F},
};

std::string Environment(const char* _name)
{
  const char* value = std::getenv(_name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

DesktopSettings::DesktopSettings(IFileSystem& _fileSystem, std::string _folder)
    : m_fileSystem(_fileSystem), m_folder(_folder.empty() ? DefaultFolder() : std::move(_folder))
{
}

std::string DesktopSettings::DefaultFolder()
{
  const std::string xdg = Environment("XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg.front() == '/')
  {
    return xdg + "/cannonhill";
  }
  const std::string home = Environment("HOME");
  return (home.empty() ? std::string(".") : home) + "/.config/cannonhill";
}

std::string DesktopSettings::Path() const { return m_folder + "/" + FILE_NAME; }

bool DesktopSettings::Read(const Json& _document, Values& _values, std::string& _error)
{
  Values read;
  Platform::DataReader reader(FILE_NAME);
  reader.Read(_document,
              [&](Platform::DataNode& _root)
              {
                int version = VERSION;
                _root.Int("version", version, Platform::DataRange::AtLeast(1));
                for (const char* section : SECTIONS)
                {
                  _root.Object(section,
                               [&](Platform::DataNode& _section)
                               {
                                 for (const NumberMember& number : NUMBERS)
                                 {
                                   if (std::string_view(number.section) == section)
                                   {
                                     _section.Float(number.key, read.*number.member,
                                                    Platform::DataRange::Between(number.min, number.max));
                                   }
                                 }
                               });
                }
              });
  if (!reader.Ok())
  {
    _error = reader.Error();
    return false;
  }
  _values = read;
  return true;
}

Json DesktopSettings::Write(Json _document, const Values& _values)
{
  if (!_document.is_object())
  {
    _document = Json::object();
  }
  _document["version"] = VERSION;
  for (const NumberMember& number : NUMBERS)
  {
    Json& section = _document[number.section];
    if (!section.is_object())
    {
      section = Json::object();
    }
    // Two decimals: what a slider shows, and no float noise in the file.
    section[number.key] = std::round(static_cast<double>(_values.*number.member) * 100.0) / 100.0;
  }
  return _document;
}

DesktopSettings::eLoad DesktopSettings::Load()
{
  m_values = Values{};
  m_document = Json::object();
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
      const Json document = Json::parse(text);
      if (Read(document, m_values, error))
      {
        m_document = document;
        return eLoad::Read;
      }
    }
    catch (const Json::exception& e)
    {
      error = std::string("it is not JSON: ") + e.what();
    }
  }
  std::string moveError;
  const std::optional<std::string> keptAt = SaveFileCodec::MoveAside(m_fileSystem, path, moveError);
  if (!keptAt)
  {
    // The bad file stays where it is: overwriting it would lose what the player wrote.
    DebugUtils::LogError("Settings file '" + path + "' is bad (" + error + ") and could not be kept aside (" +
                             moveError + "); the defaults are used for this run",
                         CONTEXT);
    return eLoad::Replaced;
  }
  DebugUtils::LogError(
      "Settings file '" + path + "' is bad (" + error + "); kept as '" + *keptAt + "' and replaced by the defaults",
      CONTEXT);
  Save();
  return eLoad::Replaced;
}

bool DesktopSettings::Save()
{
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

bool DesktopSettings::SetVolume(float Values::*_member, float _volume)
{
  const float volume = std::isfinite(_volume) ? std::clamp(_volume, 0.0F, 1.0F) : m_values.*_member;
  if (volume == m_values.*_member)
  {
    return true;
  }
  m_values.*_member = volume;
  return Save();
}

bool DesktopSettings::SetMusicVolume(float _volume) { return SetVolume(&Values::musicVolume, _volume); }

bool DesktopSettings::SetEffectsVolume(float _volume) { return SetVolume(&Values::effectsVolume, _volume); }
}  // namespace Morvel
