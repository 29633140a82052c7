// Name tables: the compile-time checks refuse the faults a hand edit makes (a forgotten
// enumerator, entries out of order, a repeated name, a number that is no enumerator),
// and the names, the parse and the value list all come from the one table.

#include <gtest/gtest.h>

#include "platform/runtime/EnumNameTable.h"

namespace Sample
{
// Value 3 is left out on purpose, as in enumerations that retired a value.
enum class eGap : int32_t
{
  First = 1,
  Second = 2,
  Fourth = 4,
};
constexpr auto NameTable(eGap)
{
  using enum eGap;
  return Platform::EnumNameTable<eGap>::Of({{First, "first"}, {Second, "Second"}, {Fourth, "fourth_one"}});
}

struct Holder
{
  enum class eNested : uint8_t
  {
    Low,
    High
  };
};
constexpr auto NameTable(Holder::eNested)
{
  using enum Holder::eNested;
  return Platform::EnumNameTable<Holder::eNested>::Of({{Low, "Low"}, {High, "High"}});
}

// Each of these tables carries one fault.
enum class eForgotten
{
  A,
  B,
  C
};
constexpr auto NameTable(eForgotten)
{
  return Platform::EnumNameTable<eForgotten>::Of({{eForgotten::A, "A"}, {eForgotten::B, "B"}});
}

enum class eFarAway
{
  A = 0,
  B = 1,
  Z = 100
};
constexpr auto NameTable(eFarAway)
{
  return Platform::EnumNameTable<eFarAway>::Of({{eFarAway::A, "A"}, {eFarAway::B, "B"}});
}

enum class eNotAnEnumerator
{
  A = 0,
  C = 2
};
constexpr auto NameTable(eNotAnEnumerator)
{
  return Platform::EnumNameTable<eNotAnEnumerator>::Of(
      {{eNotAnEnumerator::A, "A"}, {static_cast<eNotAnEnumerator>(1), "B"}});
}

enum class eShuffled
{
  A,
  B
};
constexpr auto NameTable(eShuffled)
{
  return Platform::EnumNameTable<eShuffled>::Of({{eShuffled::B, "B"}, {eShuffled::A, "A"}});
}

enum class eSameName
{
  A,
  B
};
constexpr auto NameTable(eSameName)
{
  return Platform::EnumNameTable<eSameName>::Of({{eSameName::A, "A"}, {eSameName::B, "A"}});
}
}  // namespace Sample

namespace
{
using namespace Platform;
using Sample::eGap;

// The probe tells a declared enumerator from a number cast to the type.
static_assert(EnumNameChecks::EnumeratorProbe<eGap::Second>());
static_assert(!EnumNameChecks::EnumeratorProbe<static_cast<eGap>(3)>());
static_assert(EnumNameChecks::EnumeratorProbe<Sample::Holder::eNested::High>());

static_assert(EnumNameChecks::CoversEveryEnumerator<eGap>());
static_assert(EnumNameChecks::CoversEveryEnumerator<Sample::Holder::eNested>());
static_assert(!EnumNameChecks::CoversEveryEnumerator<Sample::eForgotten>());
static_assert(!EnumNameChecks::CoversEveryEnumerator<Sample::eNotAnEnumerator>());
static_assert(!EnumNameChecks::StrictlyAscending(NameTable(Sample::eShuffled{})));
static_assert(!EnumNameChecks::NamesUniqueAndNonEmpty(NameTable(Sample::eSameName{})));
// An enumerator far beyond the table's values is outside the scanned range: the check
// holds only near the values the table already names.
static_assert(EnumNameChecks::CoversEveryEnumerator<Sample::eFarAway>());

// Usable at compile time, as a table lookup should be.
static_assert(EnumFromName<eGap>("fourth_one") == eGap::Fourth);

TEST(EnumNameTableTest, NamesAndParseComeFromTheTable)
{
  struct Case
  {
    eGap value;
    const char* name;
  };
  for (const Case& c : {Case{eGap::First, "first"}, Case{eGap::Second, "Second"}, Case{eGap::Fourth, "fourth_one"}})
  {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(EnumName(c.value, "?"), c.name);
    EXPECT_EQ(EnumNameOrNumber(c.value), c.name);
    EXPECT_EQ(EnumFromName<eGap>(c.name), c.value);
  }
}

TEST(EnumNameTableTest, ValuesOutsideTheTableAndUnknownNames)
{
  const auto retired = static_cast<eGap>(3);
  EXPECT_STREQ(EnumName(retired, "Unknown"), "Unknown");
  EXPECT_EQ(EnumName(retired, nullptr), nullptr);
  EXPECT_EQ(EnumNameOrNumber(retired), "3");
  EXPECT_EQ(EnumNameOrNumber(static_cast<eGap>(-7)), "-7");
  EXPECT_EQ(EnumNameOrNumber(static_cast<Sample::Holder::eNested>(200)), "200");

  for (const char* text : {"", "First", "second", "fourth_one ", "3", "Fourth"})
  {
    SCOPED_TRACE(text);
    EXPECT_EQ(EnumFromName<eGap>(text), std::nullopt);
  }
}

TEST(EnumNameTableTest, ValueListIsAscendingAndMessagesQuoteEveryName)
{
  EXPECT_EQ(EnumValues<eGap>(), (std::array{eGap::First, eGap::Second, eGap::Fourth}));
  EXPECT_EQ(EnumNameList<eGap>(), "first, Second or fourth_one");
  EXPECT_EQ(EnumNameList<Sample::Holder::eNested>(), "Low or High");
}
}  // namespace
