/*
 * Decides whether a parsed JSON value may be read as a declared key type, from the kind the parser
 * gave it and, for integers, from its range.
 */
#include "data/DataStoreKeyType.h"

#include <limits>

namespace Morvel
{
bool FitsInt32(const nlohmann::ordered_json& _value)
{
  // Unsigned comes first because is_number_integer is true for unsigned values as well: 2^63 would
  // then be read as a negative int64_t and pass the upper bound.
  if (_value.is_number_unsigned())
  {
    return _value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
  }
  if (_value.is_number_integer())
  {
    const auto v = _value.get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
  }
  return false;
}

bool FitsInt64(const nlohmann::ordered_json& _value)
{
  if (_value.is_number_unsigned())
  {
    return _value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  }
  return _value.is_number_integer();
}

bool IsAcceptedJson(eDataStoreKeyType _type, const nlohmann::ordered_json& _value)
{
  switch (_type)
  {
    case eDataStoreKeyType::Object:
    case eDataStoreKeyType::String:
      return _value.is_string();
    case eDataStoreKeyType::Bool:
      return _value.is_boolean();
    case eDataStoreKeyType::Int:
      return FitsInt32(_value);
    case eDataStoreKeyType::Long:
      return FitsInt64(_value);
    case eDataStoreKeyType::Float:
      return _value.is_number_float();
  }
  return false;
}
}  // namespace Morvel
