// A fetched remote configuration: any bytes either parse as an object of scalars or are
// refused with a reason; every key of an accepted document reads back as a number without
// trapping, whatever its value (text that is no number reads as 0).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sdk/RemoteConfigStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size)
{
  const std::string text(reinterpret_cast<const char*>(_data), _size);
  Platform::RemoteConfigStore::Values values;
  std::string error;
  if (!Platform::RemoteConfigStore::Parse(text, values, error))
  {
    if (error.empty() || !values.empty())
    {
      __builtin_trap();  // a refusal has a reason and leaves nothing half-read
    }
    return 0;
  }
  Platform::RemoteConfigStore store("/nonexistent/remote_config.json");
  store.SetDefaults(values);
  for (const std::string& key : store.Keys())
  {
    if (!std::isfinite(store.GetDouble(key)))
    {
      __builtin_trap();
    }
    (void)store.GetLong(key);
  }
  return 0;
}
