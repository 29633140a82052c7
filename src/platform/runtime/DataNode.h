#pragma once
// DataNode: one value of a data file being read by a DataReader, with its member path
// ("Road.Materials[0].SurfaceColor"). The member readers leave the output as it is when
// the member is absent (so the output's value is the default), fill it when the member
// is present and fits, and otherwise record a fault at the member's path and leave the
// output alone. They return whether the output was filled.
//
// Every member an object reader asks for counts as known; when Object, ObjectList,
// List, Entries or DataReader::Read finish with an object, its other members are
// reported as unknown, except those whose names start with "_" (notes for whoever edits
// the file). An unknown member is a fault, like a misspelt one would be.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/DataRange.h"
#include "platform/runtime/MathTypes.h"

namespace Platform
{
class DataReader;

enum class Presence
{
  Optional,  // absent keeps the default
  Required,  // absent is a fault ("missing")
  Nullable,  // absent or null keeps the default
};

class DataNode
{
 public:
  using Json = nlohmann::ordered_json;
  using ReadValue = std::function<void(DataNode&)>;
  using ReadEntry = std::function<void(const std::string&, DataNode&)>;

  DataNode(DataReader& _reader, const Json& _value, std::string _path);

  const std::string& Path() const { return m_path; }
  const Json& Value() const { return m_value; }
  DataReader& Owner() const { return m_reader; }
  bool IsObject() const { return m_value.is_object(); }
  bool IsArray() const { return m_value.is_array(); }
  // Whether the object has the member (asking does not make it known).
  bool Has(std::string_view _key) const;

  // Members of an object.
  bool Float(std::string_view _key, float& _out, const DataRange& _range = {}, Presence _presence = Presence::Optional);
  bool Int(std::string_view _key, int& _out, const DataRange& _range = {}, Presence _presence = Presence::Optional);
  bool UInt32(std::string_view _key, uint32_t& _out, Presence _presence = Presence::Optional);
  bool Bool(std::string_view _key, bool& _out, Presence _presence = Presence::Optional);
  bool String(std::string_view _key, std::string& _out, Presence _presence = Presence::Optional);
  bool Colour(std::string_view _key, Vector4& _out, Presence _presence = Presence::Optional);
  bool Vector(std::string_view _key, Vector2& _out, Presence _presence = Presence::Optional);
  bool Vector(std::string_view _key, Vector3& _out, Presence _presence = Presence::Optional);
  bool Vector(std::string_view _key, Vector4& _out, Presence _presence = Presence::Optional);
  // A name turned into an enum value by _parse (any callable from std::string_view to
  // std::optional<E>, such as an enum's name table lookup). A name it refuses is reported
  // as: unknown <_noun> "<name>" (<_names>).
  template <class E, class Parse>
  bool Enum(std::string_view _key, E& _out, Parse&& _parse, std::string_view _noun, std::string_view _names = {},
            Presence _presence = Presence::Optional);
  // A nested object, a list, a list whose items must be objects, and an object of named
  // entries (read in file order). The callbacks see each value as a node of its own.
  bool Object(std::string_view _key, const ReadValue& _read, Presence _presence = Presence::Optional);
  bool List(std::string_view _key, const ReadValue& _read, Presence _presence = Presence::Optional);
  bool ObjectList(std::string_view _key, const ReadValue& _read, Presence _presence = Presence::Optional);
  bool Entries(std::string_view _key, const ReadEntry& _read, Presence _presence = Presence::Optional);
  // Makes a member known without reading it (a member another part of the game reads).
  void Ignore(std::string_view _key);

  // This value itself, for list items and values the member readers hand on.
  bool AsFloat(float& _out, const DataRange& _range = {});
  bool AsInt(int& _out, const DataRange& _range = {});
  bool AsBool(bool& _out);
  bool AsString(std::string& _out);
  bool AsColour(Vector4& _out);
  bool AsVector(Vector2& _out);
  bool AsVector(Vector3& _out);
  bool AsVector(Vector4& _out);
  // Records "expected an object" unless it is one.
  bool ExpectObject();
  // Item _index of this list (the caller checks the size).
  DataNode Item(size_t _index) const;

  // A fault of this value, or of one of its members, found by the caller's own checks.
  void Fault(const std::string& _what);
  void Fault(std::string_view _key, const std::string& _what);
  // Members of this object that no reader asked for become faults.
  void ReportUnknownMembers();

  // "#rrggbb" or "#rrggbbaa", hex digits in either case; the colour's channels in 0..1.
  static std::optional<Vector4> ParseColour(std::string_view _text);

 private:
  // The member, made known; none (and a fault when required) when absent or, if
  // nullable, null.
  const Json* Find(std::string_view _key, Presence _presence);
  std::string MemberPath(std::string_view _key) const;
  void WrongKind(std::string_view _expected);
  template <int N>
  bool ReadVector(glm::vec<N, float>& _out);
  template <class Read>
  bool ReadMember(std::string_view _key, Presence _presence, Read&& _read);

  DataReader& m_reader;
  const Json& m_value;
  std::string m_path;
  std::vector<const Json*> m_known;
};

template <class Read>
bool DataNode::ReadMember(std::string_view _key, Presence _presence, Read&& _read)
{
  const Json* member = Find(_key, _presence);
  if (member == nullptr)
  {
    return false;
  }
  DataNode node(m_reader, *member, MemberPath(_key));
  return _read(node);
}

template <class E, class Parse>
bool DataNode::Enum(std::string_view _key, E& _out, Parse&& _parse, std::string_view _noun, std::string_view _names,
                    Presence _presence)
{
  return ReadMember(_key, _presence,
                    [&](DataNode& _node)
                    {
                      std::string name;
                      if (!_node.AsString(name))
                      {
                        return false;
                      }
                      const std::optional<E> value = _parse(std::string_view(name));
                      if (!value)
                      {
                        std::string what = "unknown " + std::string(_noun) + " \"" + name + "\"";
                        _node.Fault(_names.empty() ? what : what + " (" + std::string(_names) + ")");
                        return false;
                      }
                      _out = *value;
                      return true;
                    });
}
}  // namespace Platform
