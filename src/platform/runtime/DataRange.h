#pragma once
// DataRange: the values a number in a data file may take, and the words that say so
// when it does not ("must be above 0", "must be between 0 and 1").

#include <optional>
#include <string>

namespace Platform
{
struct DataRange
{
  std::optional<double> min;  // inclusive, unless minExclusive
  std::optional<double> max;  // inclusive
  bool minExclusive = false;

  static DataRange AtLeast(double _min) { return {_min, std::nullopt, false}; }
  static DataRange Above(double _min) { return {_min, std::nullopt, true}; }
  static DataRange AtMost(double _max) { return {std::nullopt, _max, false}; }
  static DataRange Between(double _min, double _max) { return {_min, _max, false}; }
  static DataRange AboveAtMost(double _min, double _max) { return {_min, _max, true}; }
  static DataRange NotNegative() { return AtLeast(0.0); }

  bool Contains(double _value) const;
  // The rule as a fault names it: "must be above 0".
  std::string Describe() const;
  // The side of the rule that _value breaks, where a range above a bound has two words
  // ("must be above 0" for 0, "must be at most 1000" for 1e6).
  std::string Describe(double _value) const;
};
}  // namespace Platform
