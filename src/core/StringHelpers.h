#pragma once
// StringHelpers: how the game writes numbers for the player. A score or a coin total is
// written as a whole number with the group separators of the player's locale (LC_NUMERIC
// of the environment: "1,234,567", "1.234.567", "1 234 567"). A locale that groups
// nothing (C, POSIX) is taken as no choice made, and the number is grouped by threes with
// "," as the screens are laid out for.

#include <cstdint>
#include <string>

class StringHelpers
{
 public:
  struct NumberFormat
  {
    std::string Separator = ",";
    // Group sizes from the right, the last one repeating (locale "grouping" semantics);
    // empty or a first size of 0 groups nothing.
    std::string Grouping = "\3";
  };

  // "{0:n0}": the integer in the player's locale.
  static std::string GetScoreFormat(int64_t _score);
  static std::string GetScoreFormat(int64_t _score, const NumberFormat& _format);
  // The player's number format, read once per run from the environment.
  static const NumberFormat& PlayerNumberFormat();
  // The format of a named locale ("de_DE.UTF-8"); the fallback when it is not installed
  // or groups nothing.
  static NumberFormat FormatOfLocale(const std::string& _name);
};
