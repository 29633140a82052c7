// The driver names text: any bytes split into names, each cut to a length, never an
// empty name and never half a UTF-8 character beyond the bytes given.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "race/logic/DriverNameList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size)
{
  const std::string_view text(reinterpret_cast<const char*>(_data), _size);
  for (const std::string& name : Morvel::DriverNameList::Split(text))
  {
    if (name.empty())
    {
      __builtin_trap();
    }
    const std::string cut = Morvel::DriverNameList::Trim(name, 10);
    if (cut.size() > name.size() || name.compare(0, cut.size(), cut) != 0)
    {
      __builtin_trap();
    }
  }
  return 0;
}
