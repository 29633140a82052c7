/*
 * Turns a datastore's typed fields into its versioned section and back, with m_data deciding which
 * key may be written or read as which type. On a save, SaveInto first lets the subclass's SaveData
 * overwrite the values already in the section, and builds a fresh one only when the keys do not
 * line up. Both routes use the same Write calls, which end in Member; m_inPlace tells Member which
 * kind of save is running. On a load, the section's shape is checked before LoadData runs, and
 * CanRead guards each Read. Keys must be registered before either starts.
 */
#include "data/Datastore.h"

#include <array>
#include <charconv>

#include <fmt/format.h>

#include "core/DebugUtils.h"
#include "data/PlayerSave.h"

namespace Morvel
{
std::string Datastore::JsonText(const Json& _json)
{
  return _json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Datastore::Describe() const { return fmt::format("['{}', {}]", GetTypeName(), GetId()); }

void Datastore::SetPlayer(PlayerSave* _player)
{
  DebugUtils::Assert(m_player == nullptr, "Player already set for Data store " + Describe(), this);
  DebugUtils::Assert(_player != nullptr, "Creating a Datastore without player! " + Describe(), this);
  m_player = _player;
}

bool Datastore::RegisterData(const std::string& _key, eDataStoreKeyType _type)
{
  DebugUtils::Log(fmt::format("Registering key '{}' of type '{}'", _key, DataStoreKeyTypeName(_type)), this);
  // A key declared twice keeps its first type; the second call changes nothing and returns false.
  if (!DebugUtils::Assert(!IsDeclared(_key), "Key '" + _key + "' already declared", this))
  {
    return false;
  }
  m_data.emplace(_key, _type);
  return true;
}

void Datastore::Save()
{
  if (m_player == nullptr)
  {
    DebugUtils::Assert(false, "Player not set before saving! " + Describe(), this);
    return;
  }
  m_player->Save(*this);
}

void Datastore::AnnounceSave() const
{
  if (m_player == nullptr)
  {
    DebugUtils::Assert(false, "Player not set before saving! " + Describe(), this);  // saving goes on
  }
  // The level is asked first so that a filtered-out message costs no formatting.
  if (DebugUtils::IsLogged(DebugUtils::eLogLevel::Info))
  {
    DebugUtils::Log(fmt::format("DataStore saving: '{}' [{}]", GetTypeName(), GetId()), this);
  }
}

std::optional<Datastore::Json> Datastore::Save(Json _json)
{
  AnnounceSave();
  return SaveFresh(std::move(_json));
}

std::optional<Datastore::Json> Datastore::SaveFresh(Json _json)
{
  // The version goes in before the data because ordered_json keeps insertion order, and
  // SaveInPlace expects exactly that order at the next save.
  _json[JK_Version] = GetVersion();
  // The data starts as null and becomes an object at the first member written, so a SaveData that
  // writes no key leaves it null and the check below returns none.
  _json[JK_Data] = Json();
  SaveData(_json[JK_Data]);
  if (!_json[JK_Data].is_object())
  {
    return std::nullopt;
  }
  return _json;
}

bool Datastore::SaveInto(Json& _section)
{
  AnnounceSave();
  if (SaveInPlace(_section))
  {
    return true;
  }
  // A failed in-place attempt may have changed part of the section, so the fresh one starts from
  // an empty value and replaces the whole. SaveFresh is called rather than Save because the save
  // was announced above.
  std::optional<Json> fresh = SaveFresh(Json());
  if (!fresh)
  {
    return false;
  }
  _section = std::move(*fresh);
  return true;
}

bool Datastore::SaveInPlace(Json& _section)
{
  // {"v": version, "d": {...}}, exactly: anything else is written anew.
  if (!_section.is_object() || _section.size() != 2)
  {
    return false;
  }
  // The object behind ordered_json is a vector of pairs, so members can be reached by position;
  // the size check above makes the second iterator valid.
  auto& members = _section.get_ref<Json::object_t&>();
  auto version = members.begin();
  auto data = std::next(version);
  if (version->first != JK_Version || data->first != JK_Data || !data->second.is_object())
  {
    return false;
  }
  version->second = GetVersion();
  // From here until the reset below, Member counts the writes and compares places. The reset
  // matters: a flag left on would make a later fresh save check its keys by position.
  m_inPlace = InPlaceWrite{true, true, 0};
  const bool written = SaveData(data->second) != nullptr;
  // Every key met at its place and none left over: the section a fresh save would make.
  const bool same = m_inPlace.matches && m_inPlace.written == data->second.size();
  m_inPlace = InPlaceWrite{};
  return written && same;
}

Datastore::Json& Datastore::Member(Json& _data, const std::string& _key)
{
  // Example: with "a" and "b" stored, writing a then b takes places 0 and 1, and written ends
  // equal to the size, 2. Writing b first finds "a" at place 0 and clears matches. A leftover
  // third key leaves written at 2 against a size of 3. In the last two cases SaveInPlace returns
  // false and the section is rebuilt.
  if (m_inPlace.active && _data.is_object())
  {
    auto& members = _data.get_ref<Json::object_t&>();
    const size_t place = m_inPlace.written++;
    if (place < members.size())
    {
      auto& [key, value] = *(members.begin() + static_cast<std::ptrdiff_t>(place));
      if (key == _key)
      {
        return value;
      }
    }
    m_inPlace.matches = false;
  }
  // This lookup by name appends a missing key, which can move the other members in the vector. Use
  // the returned reference before asking for another member.
  return _data[_key];
}

std::string& Datastore::StringMember(Json& _data, const std::string& _key)
{
  Json& member = Member(_data, _key);
  // Only another kind of value is replaced; a string that is already there keeps its buffer for
  // the caller to overwrite.
  if (!member.is_string())
  {
    member = std::string();
  }
  return member.get_ref<std::string&>();
}

void Datastore::AppendNumber(std::string& _text, int64_t _value)
{
  // The longest int64_t, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room and its error code needs no check.
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), _value).ptr;
  _text.append(digits.data(), end);
}

bool Datastore::Load(const Json& _json)
{
  DebugUtils::Assert(m_player != nullptr, "Player not set before loading! " + Describe(), this);
  DebugUtils::Log(fmt::format("DataStore loading: '{}' [{}]", GetTypeName(), GetId()), this);
  // The section is the player's data: its size is logged, not its text.
  DebugUtils::Log(fmt::format("Data: [{} bytes]\n", JsonText(_json).size()), this);
  // On a value that is not an object, find returns end(), so such a section is refused by the same
  // test as one with a missing member.
  const auto version = _json.find(JK_Version);
  const auto data = _json.find(JK_Data);
  if (version == _json.end() || !FitsInt32(*version) || data == _json.end() || !data->is_object())
  {
    return false;
  }
  // No migration between versions exists: the stored one is not compared.
  return LoadData(*data);
}

// Each Write asks this before it touches _data, so a refused write neither adds a member nor
// counts as a place in an in-place save.
bool Datastore::CanWrite(const std::string& _key, eDataStoreKeyType _type, std::string_view _word) const
{
  // The messages are made only for a refused write: a save writes every key each time.
  const auto declared = m_data.find(_key);
  if (declared == m_data.end())
  {
    return DebugUtils::Assert(false, fmt::format("Key '{}' not declared ({})", _key, _word), this);
  }
  if (declared->second != _type)
  {
    return DebugUtils::Assert(
        false,
        fmt::format("Key '{}' not declared as {}, but '{}'", _key, _word, DataStoreKeyTypeName(declared->second)),
        this);
  }
  return true;
}

Datastore::Json* Datastore::Write(Json& _data, const std::string& _key, bool _value)
{
  if (!CanWrite(_key, eDataStoreKeyType::Bool, "bool"))
  {
    return nullptr;
  }
  Member(_data, _key) = _value;
  return &_data;
}

Datastore::Json* Datastore::Write(Json& _data, const std::string& _key, float _value)
{
  if (!CanWrite(_key, eDataStoreKeyType::Float, "float"))
  {
    return nullptr;
  }
  // Widening to double is exact, so the cast back in Read gives the same float. A whole value such
  // as 2.0f stays a JSON float, dumped as "2.0", and is accepted as Float again.
  Member(_data, _key) = static_cast<double>(_value);
  return &_data;
}

Datastore::Json* Datastore::Write(Json& _data, const std::string& _key, int32_t _value)
{
  if (!CanWrite(_key, eDataStoreKeyType::Int, "int"))
  {
    return nullptr;
  }
  Member(_data, _key) = _value;
  return &_data;
}

Datastore::Json* Datastore::Write(Json& _data, const std::string& _key, int64_t _value)
{
  if (!CanWrite(_key, eDataStoreKeyType::Long, "long"))
  {
    return nullptr;
  }
  Member(_data, _key) = _value;
  return &_data;
}

Datastore::Json* Datastore::Write(Json& _data, const std::string& _key, const std::string& _value)
{
  if (!CanWrite(_key, eDataStoreKeyType::String, "string"))
  {
    return nullptr;
  }
  StringMember(_data, _key) = _value;
  return &_data;
}

// A missing or mistyped member just returns false here, since that is a matter of the stored data;
// only an undeclared key raises the assertion.
bool Datastore::ValidateKey(const Json& _data, const std::string& _key) const
{
  const auto declared = m_data.find(_key);
  if (!DebugUtils::Assert(declared != m_data.end(), "Key '" + _key + "' not declared", this))
  {
    return false;
  }
  const auto member = _data.find(_key);
  return member != _data.end() && IsAcceptedJson(declared->second, *member);
}

bool Datastore::CanRead(const Json& _data, const std::string& _key, eDataStoreKeyType _type) const
{
  const std::string_view typeName = DataStoreKeyTypeName(_type);
  const auto declared = m_data.find(_key);
  if (!DebugUtils::Assert(declared != m_data.end(), fmt::format("Key '{}' not declared ({})", _key, typeName), this))
  {
    return false;
  }
  if (!DebugUtils::Assert(
          declared->second == _type,
          fmt::format("Key '{}' not declared as {}, but '{}'", _key, typeName, DataStoreKeyTypeName(declared->second)),
          this))
  {
    return false;
  }
  if (ValidateKey(_data, _key))
  {
    return true;
  }
  // The member is looked up again only for the message, to tell a missing key from a value of the
  // wrong kind.
  const auto member = _data.find(_key);
  const std::string stored = member == _data.end() ? std::string("[key not found]") : JsonText(*member);
  DebugUtils::LogError(fmt::format("Key '{}' declared as '{}', but json doesn't match '{}'", _key, typeName, stored),
                       this);
  return false;
}

// ReadObject calls this when the key held a string, as it should, but the text inside did not
// parse or convert to the wanted type.
void Datastore::ReportReadFailure(const std::string& _key, eDataStoreKeyType _type, std::string_view _message) const
{
  DebugUtils::LogError(
      fmt::format("Failed to load {} [{}] from {} - [{}]", _key, DataStoreKeyTypeName(_type), GetId(), _message), this);
}

bool Datastore::Read(const Json& _data, const std::string& _key, bool& _value) const
{
  if (!CanRead(_data, _key, eDataStoreKeyType::Bool))
  {
    return false;
  }
  // at() finds the key and get() the right kind because CanRead has just checked both; the other
  // Read overloads rely on the same order.
  _value = _data.at(_key).get<bool>();
  return true;
}

bool Datastore::Read(const Json& _data, const std::string& _key, float& _value) const
{
  if (!CanRead(_data, _key, eDataStoreKeyType::Float))
  {
    return false;
  }
  _value = static_cast<float>(_data.at(_key).get<double>());
  return true;
}

bool Datastore::Read(const Json& _data, const std::string& _key, int32_t& _value) const
{
  if (!CanRead(_data, _key, eDataStoreKeyType::Int))
  {
    return false;
  }
  // FitsInt32 has already bounded the value, so the narrowing loses nothing.
  _value = static_cast<int32_t>(_data.at(_key).get<int64_t>());
  return true;
}

bool Datastore::Read(const Json& _data, const std::string& _key, int64_t& _value) const
{
  if (!CanRead(_data, _key, eDataStoreKeyType::Long))
  {
    return false;
  }
  _value = _data.at(_key).get<int64_t>();
  return true;
}

bool Datastore::Read(const Json& _data, const std::string& _key, std::string& _value) const
{
  if (!CanRead(_data, _key, eDataStoreKeyType::String))
  {
    return false;
  }
  _value = _data.at(_key).get<std::string>();
  return true;
}
}  // namespace Morvel
