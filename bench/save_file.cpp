// Cost of the save file on the game's own path, as ratios measured in this one run:
//   DSGameProgress::Save() of a typical save  vs  the same bytes written as durably by hand:
//                                                  write, fsync of the file, rename, fsync
//                                                  of the folder (what a save must do to
//                                                  survive a power cut)
//   PlayerSave::LoadAll of that file           vs  reading its bytes
//   loading 200,000 rated levels               vs  loading 20,000 (10 when the load is
//                                                  linear, 100 if it were quadratic)
// Both sides run the same number of rounds in the same temporary folder.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "data/DSGameProgress.h"
#include "data/DataFolder.h"
#include "data/FileSystem.h"
#include "data/SaveFileCodec.h"
#include "data/SingletonGamePlayerSave.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Runtime.h"
#include "race/SingletonGameSettings.h"

namespace
{
using Clock = std::chrono::steady_clock;

// A save as the game writes it after some play: both sections, a few cars, rated levels.
const char* TYPICAL_SAVE =
    R"({"PRIVACY":{"v":1,"d":{"id":"3f2a9c0d1e4b4a7f9b6c2d8e0f1a2b3c","r":2,"v":1,"t":5250714242427387904,"a":3,"ta":0,"c":3,"ln":0}},)"
    R"("PROGRESS":{"v":1,"d":{"vib":true,"ie":true,"cl":23,"n":"Player","scm":7,"co":1840,"lcbsize":4,"lcspeed":6,"lboost":3,"k":1,)"
    R"("ucms":"[2,7,16,15,19,23,27,4]","rate":"[3,8]","lp":5250714242427387904,"ldr":5250715106427387904}}})";

double Seconds(Clock::duration _d) { return std::chrono::duration<double>(_d).count(); }

// The least a durable replace of the file costs: the bytes and the rename both reach the
// disk before the call returns, as the game's save does.
void PlainWrite(const std::string& _dir, const std::string& _bytes)
{
  const std::string tmp = _dir + "/plain.tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, _bytes.data(), _bytes.size()) != static_cast<ssize_t>(_bytes.size()) || ::fsync(fd) != 0)
  {
    std::perror("plain write");
  }
  ::close(fd);
  if (::rename(tmp.c_str(), (_dir + "/plain.dat").c_str()) != 0)
  {
    std::perror("plain rename");
  }
  const int folder = ::open(_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0 || ::fsync(folder) != 0)
  {
    std::perror("plain folder flush");
  }
  ::close(folder);
}

// Loads a progress section whose rated-levels list holds _count distinct levels, each
// twice, best of three.
double RatedLevelsLoadSeconds(Morvel::DSGameProgress& _progress, int _count)
{
  std::vector<int32_t> rated;
  for (int i = 0; i < 2 * _count; ++i)
  {
    rated.push_back(i % _count);
  }
  const nlohmann::ordered_json section = {{"v", 1},
                                          {"d", {{"rate", nlohmann::ordered_json(rated).dump()}, {"ucms", "[2]"}}}};
  double best = 1e9;
  for (int round = 0; round < 3; ++round)
  {
    const auto start = Clock::now();
    _progress.Load(section);
    best = std::min(best, Seconds(Clock::now() - start));
  }
  return best;
}
}  // namespace

int main()
{
  Platform::Console::SetSink([](Platform::ConsoleLevel, std::string_view) {});
  const auto dir = std::filesystem::temp_directory_path() / ("cannonhill-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string folder = dir.string();
  DataFolder::SetOverride(folder);
  {
    std::ofstream out(folder + "/info.dat", std::ios::binary);
    out << *Morvel::SaveFileCodec::Encode(nlohmann::ordered_json::parse(TYPICAL_SAVE));
  }

  // The boot scene's save owner and settings: waking loads the typical save.
  Platform::Engine engine;
  Platform::Scene& boot = engine.Scenes().CreateScene("Bootstrap");
  auto* save = boot.CreateGameObject("Save").AddComponent<Morvel::SingletonGamePlayerSave>();
  boot.CreateGameObject("Settings").AddComponent<Morvel::SingletonGameSettings>();
  Morvel::DSGameProgress* progress = save->Get<Morvel::DSGameProgress>();
  save->SaveAll(false);
  PosixFileSystem fs;
  std::string bytes;
  fs.ReadFile(save->GetPath(), bytes);
  constexpr int ROUNDS = 200;

  auto start = Clock::now();
  for (int i = 0; i < ROUNDS; ++i)
  {
    progress->Save();
  }
  const double saveTime = Seconds(Clock::now() - start);
  start = Clock::now();
  for (int i = 0; i < ROUNDS; ++i)
  {
    PlainWrite(folder, bytes);
  }
  const double plainTime = Seconds(Clock::now() - start);

  std::string read;
  start = Clock::now();
  for (int i = 0; i < ROUNDS * 10; ++i)
  {
    save->LoadAll();
  }
  const double loadTime = Seconds(Clock::now() - start);
  start = Clock::now();
  for (int i = 0; i < ROUNDS * 10; ++i)
  {
    fs.ReadFile(save->GetPath(), read);
  }
  const double readTime = Seconds(Clock::now() - start);

  const double rated20k = RatedLevelsLoadSeconds(*progress, 20'000);
  const double rated200k = RatedLevelsLoadSeconds(*progress, 200'000);

  std::printf("save file of %zu bytes, %d rounds\n", bytes.size(), ROUNDS);
  std::printf("DSGameProgress::Save() / write + fsync + rename + folder fsync: %.2f\n", saveTime / plainTime);
  std::printf("PlayerSave::LoadAll / read: %.2f\n", loadTime / readTime);
  std::printf("load of 200,000 rated levels / of 20,000: %.1f (linear: about 10)\n", rated200k / rated20k);
  engine.Quit();
  std::filesystem::remove_all(dir);
  return 0;
}
