// The typed keys of a datastore: declaration, writes refused by type, reads refused by
// stored JSON kind, and the section layout {"v", "d"}.

#include <vector>

#include <gtest/gtest.h>

#include "data/Datastore.h"
#include "support/LogRecorder.h"

namespace
{
using namespace Morvel;
using Json = nlohmann::ordered_json;

// One key of every type; values as public fields so the test can look at them.
class AllKindsDatastore : public Datastore
{
 public:
  // The call has to stand in this constructor: while a base constructor runs, a virtual call does
  // not reach this class's DeclareData.
  AllKindsDatastore() { DeclareData(); }
  std::string GetId() const override { return "KINDS"; }
  int GetVersion() const override { return 3; }
  void UpdateData() override {}
  // Goes through the operator= below, so only v returns to its defaults; results and
  // writeWrongType stay as they are.
  void Reset() override { *this = AllKindsDatastore::Values{}; }
  std::string_view GetTypeName() const override { return "AllKindsDatastore"; }

  // The defaults differ from the values in the load cases, so a kept default can be told from a
  // value that was read: i is 7 here and -3 there.
  struct Values
  {
    bool b = true;
    int32_t i = 7;
    int64_t l = 8;
    float f = 0.5F;
    std::string s = "default";
    std::vector<int> o{2};
  } v;
  AllKindsDatastore& operator=(const Values& _values)
  {
    v = _values;
    return *this;
  }

  // Outcome of each read in the order b, i, l, f, s, o; failedKey in the load test is an index
  // into this array.
  bool results[6] = {};
  // When set, SaveData offers "i" as a 64-bit number although it is declared Int, which makes that
  // write fail.
  bool writeWrongType = false;

  using Datastore::RegisterData;

 protected:
  void DeclareData() override
  {
    RegisterData("b", eDataStoreKeyType::Bool);
    RegisterData("i", eDataStoreKeyType::Int);
    RegisterData("l", eDataStoreKeyType::Long);
    RegisterData("f", eDataStoreKeyType::Float);
    RegisterData("s", eDataStoreKeyType::String);
    RegisterData("o", eDataStoreKeyType::Object);
  }
  Json* SaveData(Json& _data) override
  {
    // The C++ type of the argument picks the Write overload and so the type checked against the
    // declaration. The chain stops at the first null, so keys after a refused one are not written,
    // while those before it are already in _data.
    if (Write(_data, "b", v.b) == nullptr ||
        (writeWrongType ? Write(_data, "i", int64_t{v.i}) : Write(_data, "i", v.i)) == nullptr ||
        Write(_data, "l", v.l) == nullptr || Write(_data, "f", v.f) == nullptr || Write(_data, "s", v.s) == nullptr ||
        WriteObject(_data, "o", v.o) == nullptr)
    {
      return nullptr;
    }
    return &_data;
  }
  bool LoadData(const Json& _data) override
  {
    // All six reads run before any result is looked at. Joining them with && would stop at the
    // first failure and leave the later keys unread, and the load test expects them to be read.
    results[0] = Read(_data, "b", v.b);
    results[1] = Read(_data, "i", v.i);
    results[2] = Read(_data, "l", v.l);
    results[3] = Read(_data, "f", v.f);
    results[4] = Read(_data, "s", v.s);
    results[5] = ReadObject(_data, "o", v.o);
    for (bool r : results)
    {
      if (!r)
      {
        return false;
      }
    }
    return true;
  }
};

TEST(DatastoreKeysTest, WritesTheSectionInDeclaredForm)
{
  TestSupport::ScopedLogRecorder console;
  AllKindsDatastore ds;
  ds.v.o = {2, 7, 16};
  const auto section = ds.Save(Json());
  ASSERT_TRUE(section);
  // The object key holds a string with JSON text in it, not a nested array. The text can be
  // compared as a whole because ordered_json keeps the order of insertion.
  EXPECT_EQ(Datastore::JsonText(*section),
            R"({"v":3,"d":{"b":true,"i":7,"l":8,"f":0.5,"s":"default","o":"[2,7,16]"}})");
  // No player was set on ds; Save reports that but still gives the section.
  EXPECT_TRUE(console->Contains("[ERR] [Datastore]: Player not set before saving! ['AllKindsDatastore', KINDS]"));
}

TEST(DatastoreKeysTest, ARefusedWriteKeepsTheKeysBeforeIt)
{
  TestSupport::ScopedLogRecorder console;
  AllKindsDatastore ds;
  ds.writeWrongType = true;
  const auto section = ds.Save(Json());
  // A refused key does not make the save fail as a whole: the section is returned with what was
  // written up to then.
  ASSERT_TRUE(section);
  // Only "b" comes before "i" in SaveData; "l", "f", "s" and "o" are missing although their own
  // writes would have been accepted.
  EXPECT_EQ(Datastore::JsonText(*section), R"({"v":3,"d":{"b":true}})");
  EXPECT_TRUE(console->Contains("Key 'i' not declared as long, but 'Int'"));
}

TEST(DatastoreKeysTest, ReadsAcceptedKindsAndKeepsDefaultsOtherwise)
{
  struct Case
  {
    const char* data;
    // Index into results, in the order of LoadData.
    int failedKey;  // -1: all read
    const char* message;
  };
  // Apart from the two rows that load fully, a row breaks one key. The last two hold a proper
  // string for "o", so the kind is accepted and the failure comes later, when the text is cut
  // short or is an object where a list of ints is wanted.
  const Case cases[] = {
      {R"({"b":false,"i":-3,"l":5,"f":2.0,"s":"x","o":"[3]"})", -1, ""},
      // A long that fits in 32 bits is still a long.
      {R"({"b":false,"i":-3,"l":4611686018427387904,"f":2.0,"s":"x","o":"[3]"})", -1, ""},
      {R"({"b":false,"i":"12","l":5,"f":2.0,"s":"x","o":"[3]"})", 1,
       R"(Key 'i' declared as 'Int', but json doesn't match '"12"')"},
      {R"({"b":false,"i":3000000000,"l":5,"f":2.0,"s":"x","o":"[3]"})", 1,
       "Key 'i' declared as 'Int', but json doesn't match '3000000000'"},
      {R"({"b":false,"i":-3,"l":5,"f":2,"s":"x","o":"[3]"})", 3,
       "Key 'f' declared as 'Float', but json doesn't match '2'"},
      {R"({"b":1,"i":-3,"l":5,"f":2.0,"s":"x","o":"[3]"})", 0,
       "Key 'b' declared as 'Bool', but json doesn't match '1'"},
      {R"({"b":false,"i":-3,"l":5.5,"f":2.0,"s":"x","o":"[3]"})", 2,
       "Key 'l' declared as 'Long', but json doesn't match '5.5'"},
      {R"({"b":false,"i":-3,"l":5,"f":2.0,"o":"[3]"})", 4,
       "Key 's' declared as 'String', but json doesn't match '[key not found]'"},
      {R"({"b":false,"i":-3,"l":5,"f":2.0,"s":"x","o":"[3,"})", 5, "Failed to load o [Object] from KINDS - ["},
      {R"({"b":false,"i":-3,"l":5,"f":2.0,"s":"x","o":"{\"a\":1}"})", 5, "Failed to load o [Object] from KINDS - ["},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.data);
    TestSupport::ScopedLogRecorder console;
    AllKindsDatastore ds;
    // The section says version 1 while the class says 3; the rows that load fully show that an
    // older version is no reason to refuse.
    const bool all = ds.Load(Json{{"v", 1}, {"d", Json::parse(c.data)}});
    EXPECT_EQ(all, c.failedKey < 0);
    for (int k = 0; k < 6; ++k)
    {
      // Exactly the failed key may be false. With failedKey at -1 no k matches, so all six must be
      // true.
      EXPECT_EQ(ds.results[k], k != c.failedKey) << k;
    }
    if (c.failedKey >= 0)
    {
      EXPECT_TRUE(console->Contains(c.message)) << c.message;
    }
    // The failed key keeps its default; the others are read.
    EXPECT_EQ(ds.v.i, c.failedKey == 1 ? 7 : -3);
    EXPECT_EQ(ds.v.s, c.failedKey == 4 ? "default" : "x");
    EXPECT_EQ(ds.v.o, c.failedKey == 5 ? std::vector<int>{2} : std::vector<int>{3});
  }
}

TEST(DatastoreKeysTest, MalformedSectionsKeepDefaults)
{
  // In turn: a version that is text, data that is an array, no version, no data, and a version
  // that is a float.
  const char* sections[] = {R"({"v":"1","d":{"i":1}})", R"({"v":1,"d":[1]})", R"({"d":{"i":1}})", R"({"v":1})",
                            R"({"v":1.0,"d":{"i":1}})"};
  for (const char* text : sections)
  {
    SCOPED_TRACE(text);
    TestSupport::ScopedLogRecorder console;
    AllKindsDatastore ds;
    EXPECT_FALSE(ds.Load(Json::parse(text)));
    // Most of these sections carry or lack an "i" of 1; a 7 here shows that nothing was taken from
    // "d" once the section was refused.
    EXPECT_EQ(ds.v.i, 7);
  }
}

TEST(DatastoreKeysTest, DeclaringAKeyTwiceIsRefused)
{
  TestSupport::ScopedLogRecorder console;
  AllKindsDatastore ds;
  // The constructor has already declared "i" as Int. The second declaration asks for another type,
  // so the lookup below can show which of the two stands.
  EXPECT_FALSE(ds.RegisterData("i", eDataStoreKeyType::Long));
  EXPECT_TRUE(console->Contains("Key 'i' already declared"));
  EXPECT_EQ(ds.DeclaredKeys().at("i"), eDataStoreKeyType::Int);
}

// The sets of the progress record go in as lists of numbers, the text WriteObject stores.
class ListsDatastore : public Datastore
{
 public:
  ListsDatastore() { DeclareData(); }
  std::string GetId() const override { return "LISTS"; }
  int GetVersion() const override { return 1; }
  void UpdateData() override {}
  void Reset() override {}
  std::string_view GetTypeName() const override { return "ListsDatastore"; }

  std::vector<int32_t> values;

 protected:
  void DeclareData() override
  {
    RegisterData("object", eDataStoreKeyType::Object);
    RegisterData("list", eDataStoreKeyType::Object);
  }
  Json* SaveData(Json& _data) override
  {
    // Stores the same values twice, once by each writer, so a test can compare the two texts
    // within one section. A refusal by either gives null.
    return WriteObject(_data, "object", values) != nullptr ? WriteNumberList(_data, "list", values) : nullptr;
  }
  // Reads nothing, as this class is only used for saving.
  bool LoadData(const Json&) override { return true; }
};

TEST(DatastoreKeysTest, SavingIntoTheMirrorsSectionGivesWhatAFreshSaveGives)
{
  struct Case
  {
    const char* before;  // the section the mirror held
    bool inPlace;        // its values are written where they stand
  };
  // Writing in place needs "v" then "d" with nothing else beside them, and in "d" the same keys in
  // the order SaveData writes them. The kinds of the old values do not matter. An extra, missing
  // or moved key means the section is built anew.
  const Case cases[] = {
      {R"({"v":3,"d":{"b":false,"i":1,"l":2,"f":1.5,"s":"old","o":"[1]"}})", true},
      // Kinds changed since the file was written: the values are still replaced in place.
      {R"({"v":"3","d":{"b":1,"i":"x","l":2.5,"f":null,"s":7,"o":[1]}})", true},
      {R"({"v":3,"d":{"i":1,"b":false,"l":2,"f":1.5,"s":"old","o":"[1]"}})", false},  // another order
      {R"({"v":3,"d":{"b":false,"i":1,"l":2,"f":1.5,"s":"old","o":"[1]","gone":1}})", false},
      {R"({"v":3,"d":{"b":false,"i":1}})", false},  // keys missing
      {R"({"d":{"b":false,"i":1,"l":2,"f":1.5,"s":"old","o":"[1]"},"v":3})", false},
      {R"({"v":3,"d":{"b":false,"i":1,"l":2,"f":1.5,"s":"old","o":"[1]"},"x":0})", false},
      {R"({"v":3,"d":[]})", false},
      {R"("not a section")", false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.before);
    TestSupport::ScopedLogRecorder console;
    AllKindsDatastore ds;
    ds.v.s = "a text longer than the fifteen characters kept inside a string";
    ds.v.o = {2, 7, 16};
    Json section = Json::parse(c.before);
    // Remembers where "d" lives before the save. Finding it at the same address afterwards shows
    // that the object was reused; a section without "d" gives null, which counts as not in place.
    const Json* data = section.is_object() && section.contains("d") ? &section["d"] : nullptr;
    ASSERT_TRUE(ds.SaveInto(section));
    // The result must not depend on what the section held before, so it is compared with a save of
    // the same datastore into an empty value.
    EXPECT_EQ(Datastore::JsonText(section), Datastore::JsonText(*ds.Save(Json())));
    EXPECT_EQ(data != nullptr && &section["d"] == data, c.inPlace);
  }
  // A refused write: the keys before it, as a fresh save has them.
  AllKindsDatastore ds;
  ds.writeWrongType = true;
  // This section has the layout that allows writing in place. When the write of "i" is refused,
  // the old "i", "l", "f", "s" and "o" must still go, or stale values would pass for saved ones.
  Json section = Json::parse(cases[0].before);
  ASSERT_TRUE(ds.SaveInto(section));
  EXPECT_EQ(Datastore::JsonText(section), R"({"v":3,"d":{"b":true}})");
}

TEST(DatastoreKeysTest, AListOfNumbersIsStoredAsWriteObjectStoresIt)
{
  // Covers an empty list, a single zero, both ends of the 32-bit range and repeated values. The
  // minimum is written as a subtraction because 2147483648 does not fit an int literal.
  const std::vector<int32_t> lists[] = {{}, {0}, {5, -12, 2147483647, -2147483647 - 1}, {1, 1, 1}};
  for (const std::vector<int32_t>& list : lists)
  {
    SCOPED_TRACE(testing::PrintToString(list));
    ListsDatastore ds;
    ds.values = list;
    const auto section = ds.Save(Json());
    ASSERT_TRUE(section);
    // WriteNumberList has to give character for character what WriteObject gives, as both texts
    // are stored under keys of the same type.
    EXPECT_EQ((*section)["d"]["list"], (*section)["d"]["object"]);
    // Written again into the kept text, which held a longer list.
    Json kept = Json::parse(R"({"v":1,"d":{"object":"","list":"[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]"}})");
    ASSERT_TRUE(ds.SaveInto(kept));
    // Any tail left over from the longer old text would make the two sections differ.
    EXPECT_EQ(kept, *section);
  }
}
}  // namespace
