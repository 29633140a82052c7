/*
 * Keeps three maps of scalar values: the defaults, the last fetched set and the active set.
 * StoreFetched() parks a parsed document behind a pending flag and Activate() copies it over the
 * active set; both then save those two maps and the flag, while the defaults are not saved and
 * must be set again in each run. Reads go through Find() and convert the type they meet to a
 * number.
 */
#include "platform/sdk/RemoteConfigStore.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/sdk/SdkFiles.h"

namespace Platform
{
namespace
{
using Json = nlohmann::ordered_json;

// Keeps the JSON kind, so 3 becomes an int64_t and 3.0 a double. Null, arrays and nested objects
// are refused.
bool ToValue(const Json& _json, IAppBackendSdk::RemoteValue& _value)
{
  if (_json.is_boolean())
  {
    _value = _json.get<bool>();
  }
  else if (_json.is_number_integer())
  {
    _value = _json.get<int64_t>();
  }
  else if (_json.is_number_float())
  {
    _value = _json.get<double>();
  }
  else if (_json.is_string())
  {
    _value = _json.get<std::string>();
  }
  else
  {
    return false;
  }
  return true;
}

Json ToJson(const RemoteConfigStore::Values& _values)
{
  Json object = Json::object();
  for (const auto& [key, value] : _values)
  {
    std::visit([&, &name = key](const auto& _v) { object[name] = _v; }, value);
  }
  return object;
}

bool ReadObject(const Json& _json, RemoteConfigStore::Values& _values, std::string& _error)
{
  if (!_json.is_object())
  {
    _error = "the document is not a JSON object";
    return false;
  }
  // Filled as a local and moved out at the end, so one bad member rejects the whole document and
  // leaves the caller's map unchanged.
  RemoteConfigStore::Values values;
  for (const auto& [key, member] : _json.items())
  {
    IAppBackendSdk::RemoteValue value;
    if (!ToValue(member, value))
    {
      _error = "member \"" + key + "\" is not a number, a boolean or a string";
      return false;
    }
    values[key] = std::move(value);
  }
  _values = std::move(values);
  return true;
}

double AsDouble(const IAppBackendSdk::RemoteValue& _value)
{
  if (const auto* text = std::get_if<std::string>(&_value))
  {
    char* end = nullptr;
    const double parsed = std::strtod(text->c_str(), &end);
    // The whole string has to be a finite number: "2.5" reads as 2.5, while "12px" stops at the p
    // and reads as 0.
    return end != text->c_str() && *end == '\0' && std::isfinite(parsed) ? parsed : 0.0;
  }
  if (const auto* flag = std::get_if<bool>(&_value))
  {
    return *flag ? 1.0 : 0.0;
  }
  if (const auto* whole = std::get_if<int64_t>(&_value))
  {
    return static_cast<double>(*whole);
  }
  const double number = std::get<double>(_value);
  return std::isfinite(number) ? number : 0.0;  // 1e999 parses as infinity
}
}  // namespace

bool RemoteConfigStore::Parse(const std::string& _text, Values& _values, std::string& _error)
{
  const Json json = Json::parse(_text, nullptr, false);
  if (json.is_discarded())
  {
    _error = "the document is not valid JSON";
    return false;
  }
  return ReadObject(json, _values, _error);
}

bool RemoteConfigStore::Load(std::string& _error)
{
  const std::optional<std::string> text = SdkFiles::Read(m_path, _error);
  if (!text)
  {
    // Read() leaves _error alone for a missing file, which makes a first run a success. _error
    // therefore has to be empty on entry.
    return _error.empty();
  }
  const Json json = Json::parse(*text, nullptr, false);
  Values active;
  Values fetched;
  if (!json.is_object() || !ReadObject(json.value("active", Json::object()), active, _error) ||
      !ReadObject(json.value("fetched", Json::object()), fetched, _error))
  {
    const std::string aside = SdkFiles::KeepAside(m_path);
    _error = m_path + ": " + (_error.empty() ? "not a JSON object" : _error) + "; the kept values are ignored" +
             (aside.empty() ? std::string() : " (the file is kept as " + aside + ")");
    return false;
  }
  m_active = std::move(active);
  m_fetched = std::move(fetched);
  m_pending = json.value("pending", false);
  return true;
}

bool RemoteConfigStore::Save(std::string& _error) const
{
  const Json json = {{"active", ToJson(m_active)}, {"fetched", ToJson(m_fetched)}, {"pending", m_pending}};
  return SdkFiles::WriteAtomically(m_path, json.dump(2) + "\n", _error);
}

bool RemoteConfigStore::StoreFetched(Values _fetched, std::string& _error)
{
  m_fetched = std::move(_fetched);
  m_pending = true;
  return Save(_error);
}

bool RemoteConfigStore::Activate(std::string& _error)
{
  if (!m_pending)
  {
    return false;
  }
  m_active = m_fetched;
  m_pending = false;
  Save(_error);
  // The result says whether values were activated. A failed save shows in _error alone, since the
  // new values already apply in this run.
  return true;
}

std::vector<std::string> RemoteConfigStore::Keys() const
{
  std::set<std::string> keys;
  for (const auto& [key, value] : m_defaults)
  {
    keys.insert(key);
  }
  for (const auto& [key, value] : m_active)
  {
    keys.insert(key);
  }
  return {keys.begin(), keys.end()};
}

// The pointer leads into one of the maps, so do not hold it across Load(), SetDefaults() or
// Activate(). An active value hides the default even when it is no number: "abc" over a default of
// 5 reads as 0.
const IAppBackendSdk::RemoteValue* RemoteConfigStore::Find(const std::string& _key) const
{
  if (const auto active = m_active.find(_key); active != m_active.end())
  {
    return &active->second;
  }
  const auto fallback = m_defaults.find(_key);
  return fallback != m_defaults.end() ? &fallback->second : nullptr;
}

double RemoteConfigStore::GetDouble(const std::string& _key) const
{
  const IAppBackendSdk::RemoteValue* value = Find(_key);
  return value != nullptr ? AsDouble(*value) : 0.0;
}

int64_t RemoteConfigStore::GetLong(const std::string& _key) const
{
  const IAppBackendSdk::RemoteValue* value = Find(_key);
  if (value == nullptr)
  {
    return 0;
  }
  if (const auto* whole = std::get_if<int64_t>(value))
  {
    return *whole;
  }
  const double number = AsDouble(*value);
  // Casting a double outside the int64_t range is undefined, so the limit sits just under 2^63
  // (about 9.22e18). Within it the fraction is cut off: 12.7 gives 12, while 1e19 gives 0.
  return std::isfinite(number) && std::abs(number) < 9.2e18 ? static_cast<int64_t>(number) : 0;
}
}  // namespace Platform
