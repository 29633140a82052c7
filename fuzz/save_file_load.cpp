// Feeds arbitrary bytes through the save file's load path: strip, Base64, decrypt,
// JSON parse, then each section through the typed-key reads of a datastore. Besides
// raw bytes, half the inputs are encrypted first so that the fuzzer reaches the JSON
// and key layers behind the cipher.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/SaveFileCodec.h"
#include "data/SecurityHelpers.h"
#include "platform/runtime/Console.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size)
{
  static const bool quiet = []
  {
    Platform::Console::SetSink([](Platform::ConsoleLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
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
  const auto decoded = Morvel::SaveFileCodec::Decode(bytes);
  if (decoded.status == Morvel::SaveFileCodec::eDecodeStatus::Ok && !decoded.save.is_object())
  {
    __builtin_trap();
  }
  return 0;
}
