#include "platform/audio/AudioClipLibrary.h"

#include <fstream>
#include <sstream>

#include "platform/runtime/Console.h"
#include "platform/runtime/Resources.h"

namespace Platform
{
std::optional<std::string> AudioClipLibrary::FindFile(std::string_view _path) const
{
  const std::string path(_path);
  const bool hasExtension = path.find('.', path.rfind('/') + 1) != std::string::npos;
  for (const std::string& candidate :
       hasExtension ? std::vector<std::string>{path} : std::vector<std::string>{path + ".ogg", path + ".wav"})
  {
    if (const std::optional<std::filesystem::path> file = Resources::Find(candidate))
    {
      return file->string();
    }
  }
  return std::nullopt;
}

void AudioClipLibrary::Fail(const std::string& _path, const std::string& _reason)
{
  m_failed.insert(_path);
  Console::Error("Audio: clip '" + _path + "' " + _reason + "; the game goes on without it");
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Load(std::string_view _path)
{
  if (const auto found = m_clips.find(_path); found != m_clips.end())
  {
    return found->second;
  }
  const std::string path(_path);
  if (m_failed.contains(path))
  {
    return nullptr;
  }
  const std::optional<std::string> file = FindFile(path);
  if (!file)
  {
    Fail(path, "not found in " + Resources::Root().string() + " or " + Resources::GeneratedRoot().string());
    return nullptr;
  }
  std::ifstream stream(*file, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  if (!stream.good() && !stream.eof())
  {
    Fail(path, "cannot be read from " + *file);
    return nullptr;
  }
  std::string error;
  std::optional<std::vector<int16_t>> samples = m_decoder ? m_decoder(bytes.str(), error) : std::nullopt;
  if (!samples || samples->empty())
  {
    Fail(path, "in " + *file + " cannot be decoded (" + (samples ? std::string("no samples") : error) + ")");
    return nullptr;
  }
  auto clip = std::make_shared<const AudioClip>(path, std::move(*samples));
  m_clips.emplace(path, clip);
  return clip;
}

void AudioClipLibrary::Insert(std::shared_ptr<const AudioClip> _clip)
{
  if (_clip)
  {
    m_failed.erase(_clip->path());
    m_clips[_clip->path()] = std::move(_clip);
  }
}
}  // namespace Platform
