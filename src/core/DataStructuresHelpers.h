#pragma once
// DataStructuresHelpers::GetValues<T>: every value of an enumeration, once each, in
// ascending order. The values are those of the enumeration's name table
// (platform/runtime/EnumNameTable.h), which the compiler checks against the enumeration.

#include <vector>

#include "platform/runtime/EnumNameTable.h"

class DataStructuresHelpers
{
 public:
  template <Platform::NamedEnum T>
  static std::vector<T> GetValues()
  {
    const auto values = Platform::EnumValues<T>();
    return std::vector<T>(values.begin(), values.end());
  }
};
