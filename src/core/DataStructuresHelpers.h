#pragma once
// DataStructuresHelpers::GetValues<T>: every value of an enumeration, in ascending order.
// An enumeration takes part by declaring its value list next to it:
//   constexpr auto AllValues(eCarModels) { return std::to_array({...}); }
// found by argument-dependent lookup.

#include <algorithm>
#include <type_traits>
#include <vector>

class DataStructuresHelpers
{
 public:
  template <class T>
  requires std::is_enum_v<T>
  static std::vector<T> GetValues()
  {
    const auto values = AllValues(T{});
    std::vector<T> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end(),
              [](T _a, T _b)
              { return static_cast<std::underlying_type_t<T>>(_a) < static_cast<std::underlying_type_t<T>>(_b); });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
  }
};
