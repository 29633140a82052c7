/*
 * Reads a JSON value into typed outputs and reports problems to the reader under the value's path.
 * The As methods check and convert the node's own value, while the methods that take a key apply
 * the same conversions to a member. Find records each member it meets, and ReportUnknownMembers
 * compares that record with the object, so it must run after the reading. An output is written
 * only once its checks have passed, so a default placed there beforehand survives a fault.
 */
#include "platform/runtime/DataNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/DataReader.h"

namespace Platform
{
namespace
{
using Json = nlohmann::ordered_json;

constexpr const char* COLOUR_FORMS = "a colour \"#rrggbb\" or \"#rrggbbaa\"";
// A found value longer than this is named by its kind, not quoted.
constexpr size_t QUOTE_LIMIT = 40;

// Gives -1 for anything that is not a hex digit, which ParseColour uses to refuse the text.
int HexDigit(char _c)
{
  if (_c >= '0' && _c <= '9')
  {
    return _c - '0';
  }
  if (_c >= 'a' && _c <= 'f')
  {
    return _c - 'a' + 10;
  }
  if (_c >= 'A' && _c <= 'F')
  {
    return _c - 'A' + 10;
  }
  return -1;
}

// What was found instead, for a "wrong kind" fault: the value itself when short.
std::string Found(const Json& _value)
{
  if (_value.is_object())
  {
    return "an object";
  }
  if (_value.is_array())
  {
    return "a list";
  }
  const std::string text = _value.dump();
  // The dumped text of a string includes its quotes and escapes, so 38 plain characters are the
  // most that still get quoted. True, false and null always fit, which leaves only strings and
  // numbers for the fallback.
  return text.size() <= QUOTE_LIMIT ? text : (_value.is_string() ? "a long string" : "a long number");
}
}  // namespace

DataNode::DataNode(DataReader& _reader, const Json& _value, std::string _path)
    : m_reader(_reader), m_value(_value), m_path(std::move(_path))
{
}

bool DataNode::Has(std::string_view _key) const { return m_value.is_object() && m_value.contains(_key); }

const Json* DataNode::Find(std::string_view _key, Presence _presence)
{
  // A value that is not an object is treated as having no members, so a required key is reported
  // as missing.
  const auto found = m_value.is_object() ? m_value.find(_key) : m_value.end();
  if (found == m_value.end())
  {
    if (_presence == Presence::Required)
    {
      Fault(_key, "missing");
    }
    return nullptr;
  }
  // Recorded before the null test, so a member that is present but null is not reported as unknown
  // later.
  m_known.push_back(&*found);
  if (_presence == Presence::Nullable && found->is_null())
  {
    return nullptr;
  }
  return &*found;
}

std::string DataNode::MemberPath(std::string_view _key) const
{
  // At the root the path is just the key; below it, "wheels[2]" and "radius" give
  // "wheels[2].radius".
  return m_path.empty() ? std::string(_key) : m_path + "." + std::string(_key);
}

void DataNode::Fault(const std::string& _what) { m_reader.Fault(m_path, _what); }

void DataNode::Fault(std::string_view _key, const std::string& _what) { m_reader.Fault(MemberPath(_key), _what); }

void DataNode::WrongKind(std::string_view _expected)
{
  Fault("expected " + std::string(_expected) + ", not " + Found(m_value));
}

bool DataNode::ExpectObject()
{
  if (!m_value.is_object())
  {
    WrongKind("an object");
    return false;
  }
  return true;
}

void DataNode::ReportUnknownMembers()
{
  if (!m_value.is_object())
  {
    return;
  }
  for (auto it = m_value.begin(); it != m_value.end(); ++it)
  {
    // Members are matched by address, not by name, so the JSON must not be changed between reading
    // and this check. Names starting with an underscore are exempt and may hold anything.
    const bool known = std::find(m_known.begin(), m_known.end(), &*it) != m_known.end();
    if (!known && !it.key().starts_with("_"))
    {
      Fault(it.key(), "unknown member");
    }
  }
}

DataNode DataNode::Item(size_t _index) const
{
  // An index past the end makes at() throw, so callers check the kind and size of the value first.
  return DataNode(m_reader, m_value.at(_index), m_path + "[" + std::to_string(_index) + "]");
}

bool DataNode::AsFloat(float& _out, const DataRange& _range)
{
  if (!m_value.is_number())
  {
    WrongKind("a number");
    return false;
  }
  const auto value = static_cast<float>(m_value.get<double>());
  if (!std::isfinite(value))
  {
    Fault("expected a finite number");
    return false;
  }
  // The range is tested on the narrowed float, because that is the value that gets stored.
  if (!_range.Contains(value))
  {
    Fault(_range.Describe(value));
    return false;
  }
  _out = value;
  return true;
}

bool DataNode::AsInt(int& _out, const DataRange& _range)
{
  // get<int>() would wrap 3000000000 and cut 2.7 to 2 without a word.
  const bool fits = m_value.is_number_unsigned()
                        ? m_value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                        : m_value.is_number_integer() &&
                              m_value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                              m_value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  // Unsigned values are compared as uint64_t, since one of 2^63 or more would turn negative if
  // read as int64_t. A number written as 2.0 is refused too, because the parser keeps it as
  // floating point.
  if (!fits)
  {
    WrongKind("a 32-bit integer");
    return false;
  }
  const auto value = static_cast<int>(m_value.get<int64_t>());
  if (!_range.Contains(value))
  {
    Fault(_range.Describe(value));
    return false;
  }
  _out = value;
  return true;
}

bool DataNode::AsBool(bool& _out)
{
  if (!m_value.is_boolean())
  {
    WrongKind("true or false");
    return false;
  }
  _out = m_value.get<bool>();
  return true;
}

bool DataNode::AsString(std::string& _out)
{
  if (!m_value.is_string())
  {
    WrongKind("a string");
    return false;
  }
  _out = m_value.get<std::string>();
  return true;
}

bool DataNode::AsColour(Vector4& _out)
{
  if (!m_value.is_string())
  {
    WrongKind(COLOUR_FORMS);
    return false;
  }
  const auto colour = ParseColour(m_value.get_ref<const std::string&>());
  if (!colour)
  {
    // The text is quoted in full here, without the length limit that Found applies.
    Fault(m_value.dump() + " is not " + COLOUR_FORMS);
    return false;
  }
  _out = *colour;
  return true;
}

template <int N>
bool DataNode::ReadVector(glm::vec<N, float>& _out)
{
  // The length must match exactly; a list of four numbers is not cut down to fill a Vector3.
  if (!m_value.is_array() || m_value.size() != N)
  {
    WrongKind(std::to_string(N) + " numbers");
    return false;
  }
  glm::vec<N, float> value;
  bool ok = true;
  for (int i = 0; i < N; ++i)
  {
    // AsFloat stands before "&& ok" so that it runs for every item: in [1, "a", "b"] both strings
    // are reported, each under its own index.
    ok = Item(static_cast<size_t>(i)).AsFloat(value[i]) && ok;
  }
  // Filled through a local copy, so a half-read vector never reaches the caller.
  if (ok)
  {
    _out = value;
  }
  return ok;
}

bool DataNode::AsVector(Vector2& _out) { return ReadVector(_out); }
bool DataNode::AsVector(Vector3& _out) { return ReadVector(_out); }
bool DataNode::AsVector(Vector4& _out) { return ReadVector(_out); }

bool DataNode::Float(std::string_view _key, float& _out, const DataRange& _range, Presence _presence)
{
  return ReadMember(_key, _presence, [&](DataNode& _node) { return _node.AsFloat(_out, _range); });
}

bool DataNode::Int(std::string_view _key, int& _out, const DataRange& _range, Presence _presence)
{
  return ReadMember(_key, _presence, [&](DataNode& _node) { return _node.AsInt(_out, _range); });
}

bool DataNode::UInt32(std::string_view _key, uint32_t& _out, Presence _presence)
{
  return ReadMember(_key, _presence,
                    [&](DataNode& _node)
                    {
                      const Json& value = _node.Value();
                      // A parsed number counts as unsigned only when it is a whole number without
                      // a minus sign, so -1 and 1.0 both fail; 4294967295 is the largest value
                      // accepted.
                      if (!value.is_number_unsigned() || value.get<uint64_t>() > std::numeric_limits<uint32_t>::max())
                      {
                        _node.WrongKind("a 32-bit unsigned integer");
                        return false;
                      }
                      _out = value.get<uint32_t>();
                      return true;
                    });
}

bool DataNode::Bool(std::string_view _key, bool& _out, Presence _presence)
{
  return ReadMember(_key, _presence, [&](DataNode& _node) { return _node.AsBool(_out); });
}

bool DataNode::String(std::string_view _key, std::string& _out, Presence _presence)
{
  return ReadMember(_key, _presence, [&](DataNode& _node) { return _node.AsString(_out); });
}

bool DataNode::Colour(std::string_view _key, Vector4& _out, Presence _presence)
{
  return ReadMember(_key, _presence, [&](DataNode& _node) { return _node.AsColour(_out); });
}

bool DataNode::Vector(std::string_view _key, Vector2& _out, Presence _presence)
{
  return ReadMember(_key, _presence, [&](DataNode& _node) { return _node.AsVector(_out); });
}

bool DataNode::Vector(std::string_view _key, Vector3& _out, Presence _presence)
{
  return ReadMember(_key, _presence, [&](DataNode& _node) { return _node.AsVector(_out); });
}

bool DataNode::Vector(std::string_view _key, Vector4& _out, Presence _presence)
{
  return ReadMember(_key, _presence, [&](DataNode& _node) { return _node.AsVector(_out); });
}

bool DataNode::Object(std::string_view _key, const ReadValue& _read, Presence _presence)
{
  return ReadMember(_key, _presence,
                    [&](DataNode& _node)
                    {
                      if (!_node.ExpectObject())
                      {
                        return false;
                      }
                      _read(_node);
                      // Must follow the callback, whose lookups on this node mark the members as
                      // known.
                      _node.ReportUnknownMembers();
                      return true;
                    });
}

bool DataNode::List(std::string_view _key, const ReadValue& _read, Presence _presence)
{
  return ReadMember(_key, _presence,
                    [&](DataNode& _node)
                    {
                      if (!_node.IsArray())
                      {
                        _node.WrongKind("a list");
                        return false;
                      }
                      for (size_t i = 0; i < _node.Value().size(); ++i)
                      {
                        DataNode item = _node.Item(i);
                        _read(item);
                        // Does nothing for items that are not objects, so lists of plain numbers
                        // or strings can use this method as well.
                        item.ReportUnknownMembers();
                      }
                      // Success means that the value was a list; faults reported by single items
                      // do not change the result.
                      return true;
                    });
}

bool DataNode::ObjectList(std::string_view _key, const ReadValue& _read, Presence _presence)
{
  return List(
      _key,
      [&](DataNode& _item)
      {
        // An item of the wrong kind is reported with its index and skipped, and the items after it
        // are still read.
        if (_item.ExpectObject())
        {
          _read(_item);
        }
      },
      _presence);
}

bool DataNode::Entries(std::string_view _key, const ReadEntry& _read, Presence _presence)
{
  return ReadMember(_key, _presence,
                    [&](DataNode& _node)
                    {
                      if (!_node.ExpectObject())
                      {
                        return false;
                      }
                      // The keys are data chosen by the file here, so every one is passed on and
                      // none is checked as unknown; only the members inside each entry are.
                      for (auto it = _node.Value().begin(); it != _node.Value().end(); ++it)
                      {
                        DataNode entry(m_reader, *it, _node.MemberPath(it.key()));
                        _read(it.key(), entry);
                        entry.ReportUnknownMembers();
                      }
                      return true;
                    });
}

// The lookup is made for its side effect of marking the member as known; being optional, an absent
// one is not reported.
void DataNode::Ignore(std::string_view _key) { Find(_key, Presence::Optional); }

std::optional<Vector4> DataNode::ParseColour(std::string_view _text)
{
  // Testing the size first also keeps an empty text from being indexed.
  if ((_text.size() != 7 && _text.size() != 9) || _text[0] != '#')
  {
    return std::nullopt;
  }
  // Alpha starts at 1, so the six-digit form gives an opaque colour.
  Vector4 colour{0.0F, 0.0F, 0.0F, 1.0F};
  const size_t channels = (_text.size() - 1) / 2;
  for (size_t c = 0; c < channels; ++c)
  {
    const int high = HexDigit(_text[1 + c * 2]);
    const int low = HexDigit(_text[2 + c * 2]);
    if (high < 0 || low < 0)
    {
      return std::nullopt;
    }
    // In "#ff8000" the second channel reads characters 3 and 4, "80", which gives 8 * 16 + 0 = 128
    // and then 128 / 255, about 0.502.
    colour[static_cast<int>(c)] = static_cast<float>(high * 16 + low) / 255.0F;
  }
  return colour;
}
}  // namespace Platform
