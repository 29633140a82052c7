// The save file's exact bytes and how each kind of damaged file decodes.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "data/Base64.h"
#include "data/SaveFileCodec.h"
#include "data/SecurityHelpers.h"
#include "platform/runtime/Engine.h"

namespace
{
using namespace Morvel;
using Json = nlohmann::ordered_json;
using eDecodeStatus = SaveFileCodec::eDecodeStatus;

TEST(SaveFileCodecTest, WritesBomThenOneLineOfBase64OfCompactJson)
{
  const Json save = Json::parse(R"({"PRIVACY":{"v":1,"d":{"id":"ab"}},"PROGRESS":{"v":1,"d":{"co":10}}})");
  const auto bytes = SaveFileCodec::Encode(save);
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->substr(0, 3), "\xEF\xBB\xBF");
  const std::string base64 = bytes->substr(3);
  EXPECT_EQ(base64.find_first_of("\r\n "), std::string::npos);
  EXPECT_EQ(base64.size() % 4, 0U);
  std::string plain;
  // Decrypting directly instead of through Decode() pins the written form itself. A change made to
  // both Encode() and Decode() could pass a round trip and still break files already on disk.
  ASSERT_TRUE(SecurityHelpers::Dencrypt(base64, plain));
  EXPECT_EQ(plain, R"({"PRIVACY":{"v":1,"d":{"id":"ab"}},"PROGRESS":{"v":1,"d":{"co":10}}})");

  const auto decoded = SaveFileCodec::Decode(*bytes);
  EXPECT_EQ(decoded.status, eDecodeStatus::Ok);
  EXPECT_EQ(decoded.save, save);
  EXPECT_EQ(decoded.save.begin().key(), "PRIVACY");
}

TEST(SaveFileCodecTest, DecodesEachKindOfFile)
{
  auto encrypt = [](const std::string& _plain)
  {
    std::string out;
    EXPECT_TRUE(SecurityHelpers::Encrypt(_plain, out));
    return out;
  };
  struct Case
  {
    const char* name;
    std::string bytes;
    eDecodeStatus status;
  };
  // A missing BOM and a trailing newline are accepted, but a break inside the text is not, even at
  // position 8, between two groups of four characters. The runs of x are valid Base64, so their
  // refusal has to come from a later step. Valid JSON is not enough either: the top level must be
  // an object.
  const Case cases[] = {
      {"no BOM", encrypt(R"({"A":{}})"), eDecodeStatus::Ok},
      {"trailing newline", "\xEF\xBB\xBF" + encrypt(R"({"A":{}})") + "\n", eDecodeStatus::Ok},
      {"empty", "", eDecodeStatus::Empty},
      {"BOM only", "\xEF\xBB\xBF", eDecodeStatus::Empty},
      {"not Base64", "\xEF\xBB\xBFhello world!", eDecodeStatus::Unreadable},
      {"inner line break", encrypt(R"({"A":{}})").insert(8, "\n"), eDecodeStatus::Unreadable},
      {"not whole blocks", Base64::Encode(std::string(20, 'x')), eDecodeStatus::Unreadable},
      {"another key", Base64::Encode(std::string(48, 'x')), eDecodeStatus::Unreadable},
      {"not JSON", encrypt("{\"A\":"), eDecodeStatus::Unreadable},
      {"JSON array", encrypt("[1,2]"), eDecodeStatus::Unreadable},
      {"JSON number", encrypt("5"), eDecodeStatus::Unreadable},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const auto decoded = SaveFileCodec::Decode(c.bytes);
    EXPECT_EQ(decoded.status, c.status) << decoded.error;
    // The result is an object whatever the status, so a caller can look up sections after a failed
    // decode too.
    EXPECT_TRUE(decoded.save.is_object());
    EXPECT_EQ(decoded.error.empty(), c.status != eDecodeStatus::Unreadable);
  }
}

TEST(SaveFileCodecTest, MovesAnUnreadableFileAsideWithTheUtcTime)
{
  Platform::Engine engine;  // manual clock: 2026-01-01T00:00:00Z
  const auto dir = std::filesystem::temp_directory_path() / ("cannonhill-aside-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "info.dat").string();
  PosixFileSystem fs;
  std::string error;
  // The clock does not move between the rounds, so both files get the same time; the -2 suffix
  // keeps the second from clashing with the first.
  for (const char* expected : {"info.dat.unreadable-20260101000000", "info.dat.unreadable-20260101000000-2"})
  {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the file is moved.
    std::ofstream(path) << "garbage";
    const auto moved = SaveFileCodec::MoveAside(fs, path, error);
    ASSERT_TRUE(moved) << error;
    EXPECT_EQ(std::filesystem::path(*moved).filename(), expected);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(*moved));
  }
  // The last round left nothing at this path, so the move has to fail and give a reason.
  EXPECT_FALSE(SaveFileCodec::MoveAside(fs, path, error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}
}  // namespace
