// Which JSON values each declared key type accepts from the file.

#include <gtest/gtest.h>

#include "data/DataStoreKeyType.h"

namespace
{
using Morvel::eDataStoreKeyType;

// Parses each JSON text and asks IsAcceptedJson about all six key types, so a row pins the
// refusals as well as the acceptances. The number kind comes from the parser: a literal without
// fraction or exponent is an integer, so "0" is never a Float, while "1.0" and "1e2" are never an
// Int or a Long.
TEST(DataStoreKeyTypeTest, AcceptanceTable)
{
  struct Case
  {
    const char* json;
    bool object, boolean, int32, int64, float32, string;
  };
  // The integer rows stand on both sides of each limit: 2147483647 is still an Int, 2147483648
  // only a Long, and 9223372036854775808, one past the 64-bit signed maximum, is neither. Object
  // accepts a string, because objects are stored as JSON text; a bare [1] or {} is refused.
  const Case cases[] = {
      //                          Object Bool   Int    Long   Float  String
      {R"("[2,7]")", true, false, false, false, false, true},
      {"true", false, true, false, false, false, false},
      {"0", false, false, true, true, false, false},
      {"-1", false, false, true, true, false, false},
      {"2147483647", false, false, true, true, false, false},
      {"2147483648", false, false, false, true, false, false},
      {"-2147483648", false, false, true, true, false, false},
      {"-2147483649", false, false, false, true, false, false},
      {"4611686018427387904", false, false, false, true, false, false},
      {"9223372036854775807", false, false, false, true, false, false},
      {"9223372036854775808", false, false, false, false, false, false},
      {"1.0", false, false, false, false, true, false},
      {"1e2", false, false, false, false, true, false},
      {"2.5", false, false, false, false, true, false},
      {"null", false, false, false, false, false, false},
      {"[1]", false, false, false, false, false, false},
      {"{}", false, false, false, false, false, false},
  };
  for (const Case& c : cases)
  {
    // Names the row in a failure message, since the checks below are the same lines for every row.
    SCOPED_TRACE(c.json);
    const auto value = nlohmann::ordered_json::parse(c.json);
    EXPECT_EQ(IsAcceptedJson(eDataStoreKeyType::Object, value), c.object);
    EXPECT_EQ(IsAcceptedJson(eDataStoreKeyType::Bool, value), c.boolean);
    EXPECT_EQ(IsAcceptedJson(eDataStoreKeyType::Int, value), c.int32);
    EXPECT_EQ(IsAcceptedJson(eDataStoreKeyType::Long, value), c.int64);
    EXPECT_EQ(IsAcceptedJson(eDataStoreKeyType::Float, value), c.float32);
    EXPECT_EQ(IsAcceptedJson(eDataStoreKeyType::String, value), c.string);
  }
}
}  // namespace
