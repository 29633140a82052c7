// cannonhill-sounds: makes every sound of the game from code into a folder.
//
//   cannonhill-sounds --out DIR [--format ogg|wav] [--only NAME]... [--list]
//
// Each clip is synthesised (oscillators, noise, envelopes, filters; see EffectRecipes and
// MusicComposer), written as 16-bit WAV and, for ogg, encoded by oggenc with a serial
// number fixed per clip, so two runs give the same bytes. Files are written under a
// temporary name and renamed into place. DIR/clips.txt lists the clips made.
//
// Exit codes: 0 done, 1 bad command line, 2 a file could not be written, 3 the encoder
// is missing or failed.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "ClipCatalogue.h"
#include "SoundBuffer.h"
#include "WavFile.h"

namespace
{
using Morvel::Sounds::ClipCatalogue;
using Morvel::Sounds::ClipRecipe;

constexpr int EXIT_BAD_FILE = 2;
constexpr int EXIT_ENCODER = 3;

bool WriteFile(const std::filesystem::path& _path, const std::string& _bytes)
{
  std::ofstream out(_path, std::ios::binary | std::ios::trunc);
  out.write(_bytes.data(), static_cast<std::streamsize>(_bytes.size()));
  out.close();
  if (!out)
  {
    std::fprintf(stderr, "cannonhill-sounds: cannot write '%s'\n", _path.c_str());
    return false;
  }
  return true;
}

// The clip's own serial: oggenc otherwise draws one at random and the bytes differ.
uint32_t SerialFor(const std::string& _name)
{
  uint32_t hash = 2166136261U;
  for (const char c : _name)
  {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
  }
  return hash & 0x7FFFFFFFU;
}

// Runs oggenc directly (no shell: the paths are passed as they are).
bool Encode(const ClipRecipe& _clip, const std::filesystem::path& _wav, const std::filesystem::path& _ogg)
{
  const std::string quality = std::to_string(_clip.quality);
  const std::string serial = std::to_string(SerialFor(_clip.name));
  std::vector<std::string> args = {"oggenc", "-Q", "-q",          quality,      "--serial",
                                   serial,   "-o", _ogg.string(), _wav.string()};
  std::vector<char*> argv;
  for (std::string& arg : args)
  {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0)
  {
    execvp("oggenc", argv.data());
    std::fprintf(stderr, "cannonhill-sounds: cannot run oggenc (install vorbis-tools): %s\n", std::strerror(errno));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
  {
    std::fprintf(stderr, "cannonhill-sounds: oggenc failed on '%s'\n", _clip.name.c_str());
    return false;
  }
  return true;
}

int MakeClip(const ClipRecipe& _clip, const std::filesystem::path& _folder, bool _ogg)
{
  const std::string wav = Morvel::Sounds::WavFile::Encode(_clip.make(), _clip.channels, Morvel::Sounds::SAMPLE_RATE);
  const std::filesystem::path target = _folder / (_clip.name + (_ogg ? ".ogg" : ".wav"));
  const std::filesystem::path temporaryWav = _folder / (_clip.name + ".wav.part");
  if (!WriteFile(temporaryWav, wav))
  {
    return EXIT_BAD_FILE;
  }
  std::error_code error;
  if (!_ogg)
  {
    std::filesystem::rename(temporaryWav, target, error);
    return error ? EXIT_BAD_FILE : 0;
  }
  const std::filesystem::path temporaryOgg = _folder / (_clip.name + ".ogg.part");
  const bool encoded = Encode(_clip, temporaryWav, temporaryOgg);
  std::filesystem::remove(temporaryWav, error);
  if (!encoded)
  {
    std::filesystem::remove(temporaryOgg, error);
    return EXIT_ENCODER;
  }
  std::filesystem::rename(temporaryOgg, target, error);
  return error ? EXIT_BAD_FILE : 0;
}
}  // namespace

int main(int _argc, char** _argv)
{
  CLI::App app{"Makes every sound of Cannonhill from code"};
  std::string out;
  std::string format = "ogg";
  std::vector<std::string> only;
  bool list = false;
  app.add_option("--out", out, "folder to write the clips to");
  app.add_option("--format", format, "ogg (Vorbis, through oggenc) or wav")->check(CLI::IsMember({"ogg", "wav"}));
  app.add_option("--only", only, "make only this clip (repeatable)");
  app.add_flag("--list", list, "print the clips' names and stop");
  CLI11_PARSE(app, _argc, _argv);

  const auto& clips = ClipCatalogue::All();
  if (list)
  {
    for (const ClipRecipe& clip : clips)
    {
      std::printf("%s\n", clip.name.c_str());
    }
    return 0;
  }
  if (out.empty())
  {
    std::fprintf(stderr, "cannonhill-sounds: --out is required\n");
    return 1;
  }
  for (const std::string& name : only)
  {
    if (std::none_of(clips.begin(), clips.end(), [&](const ClipRecipe& _clip) { return _clip.name == name; }))
    {
      std::fprintf(stderr, "cannonhill-sounds: no clip named '%s' (see --list)\n", name.c_str());
      return 1;
    }
  }
  std::error_code error;
  std::filesystem::create_directories(out, error);
  std::string index;
  for (const ClipRecipe& clip : clips)
  {
    if (!only.empty() && std::find(only.begin(), only.end(), clip.name) == only.end())
    {
      continue;
    }
    if (const int failed = MakeClip(clip, out, format == "ogg"); failed != 0)
    {
      return failed;
    }
    index += clip.name + "\n";
  }
  return WriteFile(std::filesystem::path(out) / "clips.txt", index) ? 0 : EXIT_BAD_FILE;
}
