// The save's kept encoder: the same bytes as a fresh encoding, save after save, whatever
// the mirror holds (texts that are not UTF-8, fractions, nesting, a shrinking file).

#include <gtest/gtest.h>

#include "data/SaveEncoder.h"
#include "data/SecurityHelpers.h"
#include "data/TextEncoding.h"

namespace
{
using namespace Morvel;
using Json = nlohmann::ordered_json;

// What the file held before the encoder kept its buffers: BOM + Encrypt(compact JSON).
std::string FreshBytes(const Json& _save)
{
  std::string encrypted;
  EXPECT_TRUE(SecurityHelpers::Encrypt(_save.dump(-1, ' ', false, Json::error_handler_t::replace), encrypted));
  return std::string(TextEncoding::UTF8_BOM) + encrypted;
}

TEST(SaveEncoderTest, EverySaveHasTheBytesOfAFreshEncoding)
{
  ASSERT_TRUE(SecurityHelpers::IsReady());
  Json large = Json::parse(R"({"PROGRESS":{"v":1,"d":{"co":10,"n":"Player"}}})");
  large["PROGRESS"]["d"]["n"] = std::string(3000, 'x');
  const Json saves[] = {
      Json::parse(R"({"PRIVACY":{"v":1,"d":{"id":"ab"}},"PROGRESS":{"v":1,"d":{"co":10,"ucms":"[1,4]"}}})"),
      Json::parse(R"({"PROGRESS":{"v":1,"d":{"co":-7,"f":0.1,"g":1e300,"h":3.0,"u":18446744073709551615}}})"),
      Json::parse(R"({"FOREIGN":{"deep":[[[{"a":null,"b":true}]]],"quote":"\"\\\n\u0001"}})"),
      Json{{"BAD", std::string("caf\xC3\xA9 \xFF\xFE end")}},  // not UTF-8: replaced, not thrown on
      large,
      Json::object(),  // a file far smaller than the last
      Json::parse(R"({"PRIVACY":{"v":1,"d":{"id":"ab"}}})"),
  };
  SaveEncoder encoder;
  for (int round = 0; round < 2; ++round)
  {
    for (size_t i = 0; i < std::size(saves); ++i)
    {
      SCOPED_TRACE(testing::Message() << "round " << round << ", save " << i);
      const std::string* bytes = encoder.Encode(saves[i]);
      ASSERT_NE(bytes, nullptr);
      EXPECT_EQ(*bytes, FreshBytes(saves[i]));
      EXPECT_EQ(encoder.JsonText(saves[i]), saves[i].dump(-1, ' ', false, Json::error_handler_t::replace));
    }
  }
}

TEST(SaveEncoderTest, WithoutTheCipherNothingIsEncoded)
{
  SaveEncoder encoder;
  SecurityHelpers::SimulateMissingSettingForTests(true);
  EXPECT_EQ(encoder.Encode(Json::parse(R"({"PRIVACY":{"v":1,"d":{"id":"ab"}}})")), nullptr);
  SecurityHelpers::SimulateMissingSettingForTests(false);
  EXPECT_NE(encoder.Encode(Json::parse(R"({"PRIVACY":{"v":1,"d":{"id":"ab"}}})")), nullptr);
}
}  // namespace
