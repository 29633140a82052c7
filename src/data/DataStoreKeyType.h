#pragma once
// The type of a declared datastore key and which JSON values it accepts when read.
//
//   Object  written as a string holding compact JSON text   read from a JSON string
//   Bool    true / false                                    a JSON boolean
//   Int     a 32-bit integer                                an integer that fits in 32 bits
//   Long    a 64-bit integer                                any integer of 64 bits (32-bit ones too)
//   Float   a number with a fraction part or exponent       a JSON number that parsed as a double
//   String  a JSON string                                   a JSON string
//
// nlohmann keeps "1" unsigned and "1.0" a double, which is what tells these apart.

#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/EnumNameTable.h"

namespace Morvel
{
enum class eDataStoreKeyType : int32_t
{
  Object = 0,
  Bool = 1,
  Int = 2,
  Long = 3,
  Float = 4,
  String = 5,
};

// The enumerator name ("Object", "Bool", ...), used in messages.
constexpr auto NameTable(eDataStoreKeyType)
{
  using enum eDataStoreKeyType;
  return Platform::EnumNameTable<eDataStoreKeyType>::Of(
      {{Object, "Object"}, {Bool, "Bool"}, {Int, "Int"}, {Long, "Long"}, {Float, "Float"}, {String, "String"}});
}
inline std::string_view DataStoreKeyTypeName(eDataStoreKeyType _type) { return Platform::EnumName(_type, "Unknown"); }
// Whether a JSON value read from the file is accepted for the type.
bool IsAcceptedJson(eDataStoreKeyType _type, const nlohmann::ordered_json& _value);
bool FitsInt32(const nlohmann::ordered_json& _value);
bool FitsInt64(const nlohmann::ordered_json& _value);
}  // namespace Morvel
