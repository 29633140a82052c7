// Feeds arbitrary bytes to the game's save owner as its save file and runs the whole
// load path: strip, Base64, decrypt, JSON parse, each section through the records'
// typed-key reads and their repairs. Half the inputs are encrypted first so that the
// fuzzer reaches the JSON and key layers behind the cipher. A load must never crash,
// and a save after it must write a file that loads again.
//
// The seeds in fuzz/corpus/save_file_load (first byte 1: the rest is encrypted first;
// 0: the rest is the file as it stands) cover each section, foreign sections, nesting
// at, beyond and far beyond the limit (also inside the game's own keys), a large save,
// counts at and outside their ranges, wrong kinds and broken files. They are up to a few
// hundred kilobytes, so give the fuzzer room: -max_len=1048576 (its default, taken from
// small seeds, could never reach a deep or a large save).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "data/DataFolder.h"
#include "data/SaveFileCodec.h"
#include "data/SecurityHelpers.h"
#include "data/SingletonGamePlayerSave.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Runtime.h"

namespace
{
struct Harness
{
  std::string folder;
  Platform::Engine engine;
  Morvel::SingletonGamePlayerSave* save = nullptr;

  Harness()
  {
    Platform::Console::SetSink([](Platform::ConsoleLevel, std::string_view) {});
    folder = (std::filesystem::temp_directory_path() / ("cannonhill-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    DataFolder::SetOverride(folder);
    Platform::Scene& boot = engine.Scenes().CreateScene("Bootstrap");
    save = boot.CreateGameObject("Save").AddComponent<Morvel::SingletonGamePlayerSave>();
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size)
{
  static Harness harness;
  if (_size == 0)
  {
    return 0;
  }
  const std::string input(reinterpret_cast<const char*>(_data) + 1, _size - 1);
  std::string bytes = input;
  if ((_data[0] & 1) != 0)
  {
    std::string encrypted;
    if (!SecurityHelpers::Encrypt(input, encrypted))
    {
      return 0;
    }
    bytes = encrypted;
  }
  // Clear what the previous input left (kept-aside files included).
  for (const auto& entry : std::filesystem::directory_iterator(harness.folder))
  {
    std::filesystem::remove(entry.path());
  }
  {
    std::ofstream out(harness.save->GetPath(), std::ios::binary);
    out << bytes;
  }
  harness.save->LoadAll();
  harness.save->SaveAll(false);
  std::string written;
  {
    std::ifstream in(harness.save->GetPath(), std::ios::binary);
    written.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto decoded = Morvel::SaveFileCodec::Decode(written);
  if (decoded.status != Morvel::SaveFileCodec::eDecodeStatus::Ok || !decoded.save.is_object())
  {
    __builtin_trap();
  }
  return 0;
}
