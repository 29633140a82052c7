#pragma once
// EnumNameTable: the one list of an enumeration's values with the names that files, logs
// and save lines spell them by. Everything else about the names is derived from it: the
// enumeration's ToString, EnumFromName, and the value list of
// DataStructuresHelpers::GetValues. An enumeration takes part by declaring its table next
// to it, as a function found by argument-dependent lookup:
//
//   constexpr auto NameTable(eWeather)
//   {
//     using enum eWeather;
//     return Platform::EnumNameTable<eWeather>::Of({{None, "None"}, {RainHeavy, "RainHeavy"}});
//   }
//
// The table is checked when it is first used, at compile time:
//   - values in strictly ascending order (so the value list comes out ascending),
//   - every name non-empty and different from the others,
//   - every value a declared enumerator, and every enumerator the compiler knows of near
//     the table's values (SCAN_MARGIN below the lowest to SCAN_MARGIN above the highest)
//     in the table: an enumerator added without its name does not build.
// C++ gives an enumeration no count of its own; the compiler's name for a value, read
// from __PRETTY_FUNCTION__ in EnumeratorProbe, tells an enumerator ("eWeather::None")
// from a bare number ("(eWeather)3"), and counting those is the count checked against.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Platform
{
template <class E>
requires std::is_enum_v<E>
struct EnumNameEntry
{
  E value;
  const char* name;  // a string literal: it outlives every use and ends in a NUL
};

template <class E, std::size_t N = 0>
requires std::is_enum_v<E>
struct EnumNameTable
{
  std::array<EnumNameEntry<E>, N> entries;

  // Deduces the size from the braced list of entries.
  template <std::size_t M>
  static constexpr EnumNameTable<E, M> Of(EnumNameEntry<E> (&&_entries)[M])
  {
    return EnumNameTable<E, M>{std::to_array(std::move(_entries))};
  }
};

namespace EnumNameChecks
{
inline constexpr long long SCAN_MARGIN = 16;

// True when V is a named enumerator of its type rather than a number cast to it.
template <auto V>
constexpr bool EnumeratorProbe()
{
  // GCC: "... [with auto V = Ns::eKind::Name]"; clang: "... [V = Ns::eKind::Name]". A
  // value without a name is printed as "(Ns::eKind)3".
  constexpr std::string_view TEXT = __PRETTY_FUNCTION__;
  constexpr std::string_view MARKER = "V = ";
  constexpr std::size_t AT = TEXT.find(MARKER);
  if constexpr (AT == std::string_view::npos || AT + MARKER.size() >= TEXT.size())
  {
    return false;
  }
  else
  {
    constexpr char FIRST = TEXT[AT + MARKER.size()];
    return FIRST == '_' || (FIRST >= 'A' && FIRST <= 'Z') || (FIRST >= 'a' && FIRST <= 'z');
  }
}

template <class E>
constexpr long long AsNumber(E _value)
{
  return static_cast<long long>(static_cast<std::underlying_type_t<E>>(_value));
}

template <class E, std::size_t N>
constexpr bool StrictlyAscending(const EnumNameTable<E, N>& _table)
{
  for (std::size_t i = 1; i < N; ++i)
  {
    if (AsNumber(_table.entries[i - 1].value) >= AsNumber(_table.entries[i].value))
    {
      return false;
    }
  }
  return true;
}

template <class E, std::size_t N>
constexpr bool NamesUniqueAndNonEmpty(const EnumNameTable<E, N>& _table)
{
  for (std::size_t i = 0; i < N; ++i)
  {
    const std::string_view name = _table.entries[i].name;
    if (name.empty())
    {
      return false;
    }
    for (std::size_t j = 0; j < i; ++j)
    {
      if (name == std::string_view(_table.entries[j].name))
      {
        return false;
      }
    }
  }
  return true;
}

// The numbers scanned for enumerators: SCAN_MARGIN either side of the table's values,
// kept inside the range of the underlying type.
template <class E, std::size_t N>
constexpr std::pair<long long, long long> ScanRange(const EnumNameTable<E, N>& _table)
{
  using U = std::underlying_type_t<E>;
  constexpr long long LOWEST = static_cast<long long>(std::numeric_limits<U>::min());
  // The top half of a 64-bit unsigned type is not scanned.
  constexpr long long HIGHEST =
      static_cast<unsigned long long>(std::numeric_limits<U>::max()) > std::numeric_limits<long long>::max()
          ? std::numeric_limits<long long>::max()
          : static_cast<long long>(std::numeric_limits<U>::max());
  const long long first = N > 0 ? AsNumber(_table.entries.front().value) : 0;
  const long long last = N > 0 ? AsNumber(_table.entries.back().value) : 0;
  const long long from = first < LOWEST + SCAN_MARGIN ? LOWEST : first - SCAN_MARGIN;
  const long long to = last > HIGHEST - SCAN_MARGIN ? HIGHEST : last + SCAN_MARGIN;
  return {from, to};
}

template <class E, long long FROM, std::size_t... I>
constexpr std::size_t CountEnumerators(std::index_sequence<I...> /*_offsets*/)
{
  using U = std::underlying_type_t<E>;
  return (std::size_t{0} + ... + std::size_t{EnumeratorProbe<static_cast<E>(static_cast<U>(FROM + I))>()});
}

template <class E, std::size_t... I>
constexpr bool EveryEntryIsAnEnumerator(std::index_sequence<I...> /*_indices*/)
{
  return (true && ... && EnumeratorProbe<NameTable(E{}).entries[I].value>());
}

// The table of E names every enumerator of the scanned range and nothing else.
template <class E>
constexpr bool CoversEveryEnumerator()
{
  constexpr auto TABLE = NameTable(E{});
  constexpr std::size_t N = TABLE.entries.size();
  constexpr auto RANGE = ScanRange(TABLE);
  constexpr auto COUNT = static_cast<std::size_t>(RANGE.second - RANGE.first + 1);
  return EveryEntryIsAnEnumerator<E>(std::make_index_sequence<N>{}) &&
         CountEnumerators<E, RANGE.first>(std::make_index_sequence<COUNT>{}) == N;
}
}  // namespace EnumNameChecks

// An enumeration with a name table next to it.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires
{
  NameTable(E{});
};

// The checked table of E, built once at compile time.
template <NamedEnum E>
inline constexpr auto ENUM_NAMES = []
{
  constexpr auto TABLE = NameTable(E{});
  static_assert(EnumNameChecks::StrictlyAscending(TABLE), "name table values must be in strictly ascending order");
  static_assert(EnumNameChecks::NamesUniqueAndNonEmpty(TABLE), "name table names must be non-empty and distinct");
  static_assert(EnumNameChecks::CoversEveryEnumerator<E>(),
                "name table must list every enumerator of its enumeration, and only those");
  return TABLE;
}();

// The name of _value, or _unknown for a value the table does not hold.
template <NamedEnum E>
constexpr const char* EnumName(E _value, const char* _unknown)
{
  for (const EnumNameEntry<E>& entry : ENUM_NAMES<E>.entries)
  {
    if (entry.value == _value)
    {
      return entry.name;
    }
  }
  return _unknown;
}

// The name of _value, or its number for a value the table does not hold.
template <NamedEnum E>
std::string EnumNameOrNumber(E _value)
{
  const char* name = EnumName(_value, nullptr);
  return name != nullptr ? std::string(name) : std::to_string(EnumNameChecks::AsNumber(_value));
}

// The value named exactly _name (case counts); none for any other text.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view _name)
{
  for (const EnumNameEntry<E>& entry : ENUM_NAMES<E>.entries)
  {
    if (_name == entry.name)
    {
      return entry.value;
    }
  }
  return std::nullopt;
}

// Every value of E, in ascending order.
template <NamedEnum E>
constexpr auto EnumValues()
{
  constexpr auto& ENTRIES = ENUM_NAMES<E>.entries;
  std::array<E, ENTRIES.size()> values{};
  for (std::size_t i = 0; i < ENTRIES.size(); ++i)
  {
    values[i] = ENTRIES[i].value;
  }
  return values;
}

// The names for a message: "normal, toon or toon_alt".
template <NamedEnum E>
std::string EnumNameList()
{
  const auto& entries = ENUM_NAMES<E>.entries;
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i)
  {
    text += (i == 0 ? "" : i + 1 == entries.size() ? " or " : ", ") + std::string(entries[i].name);
  }
  return text;
}
}  // namespace Platform
