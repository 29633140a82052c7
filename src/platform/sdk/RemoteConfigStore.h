#pragma once
// RemoteConfigStore: the remote configuration's values on the desktop: the defaults the
// game registers, the values of the last fetch and the active ones (what reads return).
// A fetch only stores its values; activation makes them the active ones. Both are kept in
// "remote_config.json" in the data folder, so values fetched in one run and not activated
// there are activated by the next run's first activation, and activated ones stay active.
//
// A fetched document is one JSON object of scalar members (numbers, booleans, strings).
// Reads fall back from the active value to the default; a string that holds a number
// reads as that number.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/sdk/IAppBackendSdk.h"

namespace Platform
{
class RemoteConfigStore
{
 public:
  using Values = std::map<std::string, IAppBackendSdk::RemoteValue>;
  static constexpr const char* FILENAME = "remote_config.json";

  explicit RemoteConfigStore(std::string _path) : m_path(std::move(_path)) {}

  // Reads the kept file; a bad file is reported in _error and ignored (defaults only).
  bool Load(std::string& _error);
  void SetDefaults(const Values& _defaults) { m_defaults = _defaults; }
  // Stores the values of a successful fetch, to be activated later.
  bool StoreFetched(Values _fetched, std::string& _error);
  bool Activate(std::string& _error);
  bool HasPending() const { return m_pending; }

  std::vector<std::string> Keys() const;
  double GetDouble(const std::string& _key) const;
  int64_t GetLong(const std::string& _key) const;

  // Parses a fetched document; false with the reason when it is not an object of scalars.
  static bool Parse(const std::string& _text, Values& _values, std::string& _error);

 private:
  const IAppBackendSdk::RemoteValue* Find(const std::string& _key) const;
  bool Save(std::string& _error) const;

  std::string m_path;
  Values m_defaults;
  Values m_fetched;
  Values m_active;
  bool m_pending = false;
};
}  // namespace Platform
