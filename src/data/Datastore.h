#pragma once
// Datastore: one named section of the save file with a fixed set of typed keys.
//
// A section is {"v": version, "d": {key: value, ...}}. Concrete datastores declare their
// keys (RegisterData) when they are made, write them in a fixed order (SaveData) and read
// them back (LoadData). Write and Read refuse a key that is not declared or declared with
// another type, and Read refuses a stored value of the wrong JSON kind: the key then
// keeps its default and the assertion names what was stored. The owning PlayerSave
// is set once; Save() asks it to write this section (and the whole file) now.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/DataStoreKeyType.h"

namespace Morvel
{
class PlayerSave;

class Datastore
{
 public:
  using Json = nlohmann::ordered_json;
  using eDataStoreKeyType = Morvel::eDataStoreKeyType;

  static constexpr const char* JK_Version = "v";
  static constexpr const char* JK_Data = "d";

  virtual ~Datastore() = default;
  Datastore(const Datastore&) = delete;
  Datastore& operator=(const Datastore&) = delete;

  virtual std::string GetId() const = 0;
  virtual int GetVersion() const = 0;
  // Refreshes derived values just before each save.
  virtual void UpdateData() = 0;
  // Sets every field to its default.
  virtual void Reset() = 0;
  // The class name used in messages ("DSPrivacy").
  virtual std::string_view GetTypeName() const = 0;

  PlayerSave* Player() const { return m_player; }
  void SetPlayer(PlayerSave* _player);

  // Asks the owner to save this datastore now (or as its pending save).
  void Save();
  // The section object for _json (a new empty value), or none when nothing was written.
  std::optional<Json> Save(Json _json);
  // Makes _section (the one the save's mirror holds) what Save(Json()) would return, and
  // says whether anything was written (when not, _section is left for the caller to
  // remove). A section of the shape this datastore writes (its keys, in its order) is
  // written in place: a save then makes no new values, and no allocation unless a text
  // outgrew its old length. Any other section is replaced by a new one.
  bool SaveInto(Json& _section);
  // Loads from a section object; false when the section is malformed or a key failed.
  bool Load(const Json& _json);
  bool Validate(const Json& /*_json*/) const { return true; }

  bool IsDeclared(std::string_view _key) const { return m_data.find(_key) != m_data.end(); }
  const std::map<std::string, eDataStoreKeyType, std::less<>>& DeclaredKeys() const { return m_data; }

  // Whether the key's stored JSON kind is accepted for its declared type.
  bool ValidateKey(const Json& _data, const std::string& _key) const;
  bool CanRead(const Json& _data, const std::string& _key, eDataStoreKeyType _type) const;

 protected:
  Datastore() = default;

  // Concrete constructors call DeclareData (a base constructor cannot reach the override).
  virtual void DeclareData() = 0;
  // Writes the keys into _data; returns _data, or nullptr when a write was refused.
  virtual Json* SaveData(Json& _data) = 0;
  virtual bool LoadData(const Json& _data) = 0;

  bool RegisterData(const std::string& _key, eDataStoreKeyType _type);

  // Each returns the data object, or nullptr when the write is refused.
  Json* Write(Json& _data, const std::string& _key, bool _value);
  Json* Write(Json& _data, const std::string& _key, float _value);
  Json* Write(Json& _data, const std::string& _key, int32_t _value);
  Json* Write(Json& _data, const std::string& _key, int64_t _value);
  Json* Write(Json& _data, const std::string& _key, const std::string& _value);
  // A list of whole numbers (or enumerations) stored as WriteObject stores it, its
  // compact JSON text ("[1,4]") in a string, written into the string already there.
  template <class Range>
  Json* WriteNumberList(Json& _data, const std::string& _key, const Range& _values)
  {
    if (!CanWrite(_key, eDataStoreKeyType::Object, "object"))
    {
      return nullptr;
    }
    std::string& text = StringMember(_data, _key);
    text.assign(1, '[');
    for (const auto& value : _values)
    {
      if (text.size() > 1)
      {
        text += ',';
      }
      AppendNumber(text, static_cast<int64_t>(value));
    }
    text += ']';
    return &_data;
  }
  // Stores the value's compact JSON text as a JSON string.
  template <class T>
  Json* WriteObject(Json& _data, const std::string& _key, const T& _value)
  {
    if (!CanWrite(_key, eDataStoreKeyType::Object, "object"))
    {
      return nullptr;
    }
    Member(_data, _key) = JsonText(Json(_value));
    return &_data;
  }

  // Each returns true when the value was read; the value is unchanged otherwise.
  bool Read(const Json& _data, const std::string& _key, bool& _value) const;
  bool Read(const Json& _data, const std::string& _key, float& _value) const;
  bool Read(const Json& _data, const std::string& _key, int32_t& _value) const;
  bool Read(const Json& _data, const std::string& _key, int64_t& _value) const;
  bool Read(const Json& _data, const std::string& _key, std::string& _value) const;
  template <class T>
  bool ReadObject(const Json& _data, const std::string& _key, T& _value) const
  {
    if (!CanRead(_data, _key, eDataStoreKeyType::Object))
    {
      return false;
    }
    try
    {
      T parsed = Json::parse(_data.at(_key).get<std::string>()).get<T>();
      _value = std::move(parsed);
      return true;
    }
    catch (const std::exception& e)
    {
      ReportReadFailure(_key, eDataStoreKeyType::Object, e.what());
      return false;
    }
  }

 public:
  // Compact JSON text; invalid UTF-8 is replaced rather than thrown on.
  static std::string JsonText(const Json& _json);

 private:
  // A save writing into the section the mirror already holds: how many keys were
  // written so far, and whether each one met its own key at its place.
  struct InPlaceWrite
  {
    bool active = false;
    bool matches = true;
    size_t written = 0;
  };

  void AnnounceSave() const;
  std::optional<Json> SaveFresh(Json _json);
  bool SaveInPlace(Json& _section);
  // The value of _key in _data: the member at the next place of an in-place write when
  // its key is _key, else the member of that name (added when missing).
  Json& Member(Json& _data, const std::string& _key);
  // Member(), made a string when it is not one; a string kept keeps its storage.
  std::string& StringMember(Json& _data, const std::string& _key);
  static void AppendNumber(std::string& _text, int64_t _value);
  bool CanWrite(const std::string& _key, eDataStoreKeyType _type, std::string_view _word) const;
  void ReportReadFailure(const std::string& _key, eDataStoreKeyType _type, std::string_view _message) const;
  std::string Describe() const;

  std::map<std::string, eDataStoreKeyType, std::less<>> m_data;
  PlayerSave* m_player = nullptr;
  InPlaceWrite m_inPlace;
};
}  // namespace Morvel
