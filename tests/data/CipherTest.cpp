// The save cipher: strict Base64, the key derivation, round trips and the interchange
// with the standard openssl command line.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "data/Base64.h"
#include "data/CipherSettings.h"
#include "data/SecurityHelpers.h"
#include "support/LogRecorder.h"

namespace
{
// Follows save text through its whole encoding: settings yield a password and salt, these yield a
// key and IV, and the encrypted bytes travel as strict Base64. Fixed vectors hold the derivation
// in place, round trips cover the text lengths around a block boundary, and broken input checks
// how failures are reported. Hex turns raw key bytes into the form used both by the fixed vectors
// and by the openssl command line. The openssl tests encrypt on one side and decrypt on the other,
// so an error shared by both of the game's directions would still show.
std::string Hex(const uint8_t* _bytes, size_t _size)
{
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < _size; ++i)
  {
    // The high four bits come first, so the byte 0x2b becomes "2b".
    out += HEX[_bytes[i] >> 4];
    out += HEX[_bytes[i] & 0x0F];
  }
  return out;
}

struct Base64Case
{
  const char* text;
  bool accepted;
  // Compared only for accepted text; rejected cases leave it empty.
  const char* bytes;
};

TEST(Base64Test, DecodesOnlyCanonicalText)
{
  // "YR==" looks well formed, but R is 17, binary 010001: its upper two bits finish the letter a
  // and the lower four should be zero. "YWJ=" has the same kind of stray bits. The other rejected
  // texts have missing, misplaced or surplus padding, foreign characters, white space or the URL
  // alphabet.
  const Base64Case cases[] = {
      {"", true, ""},       {"YQ==", true, "a"},   {"YWI=", true, "ab"}, {"YWJj", true, "abc"}, {"YQ", false, ""},
      {"YW=I", false, ""},  {"YR==", false, ""},   {"YWJ=", false, ""},  {"====", false, ""},   {"Y*==", false, ""},
      {"YW Jj", false, ""}, {"YWJj\n", false, ""}, {"-_-_", false, ""},  {"YQ===", false, ""},  {"YQ==YQ==", false, ""},
  };
  for (const Base64Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto bytes = Base64::Decode(c.text, &error);
    ASSERT_EQ(bytes.has_value(), c.accepted) << error;
    if (bytes)
    {
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.bytes);
      // Encoding the bytes again must give the same text, so each byte sequence has just one
      // accepted spelling.
      EXPECT_EQ(Base64::Encode(*bytes), c.text);
    }
    else
    {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(CipherSettingsTest, RejectsMalformedSettings)
{
  // The accepted shape is four string pieces of 4, 4, 4 and 2 characters and a salt of 15. The
  // cases break one rule at a time: no object, no pieces, three pieces, a last piece of 3, a third
  // piece of 3, a number as a piece, a salt of 14 and no salt.
  const char* cases[] = {
      R"([])",
      R"({"salt": "123456789012345"})",
      R"({"passwordPieces": ["abcd", "efgh", "ijkl"], "salt": "123456789012345"})",
      R"({"passwordPieces": ["abcd", "efgh", "ijkl", "mno"], "salt": "123456789012345"})",
      R"({"passwordPieces": ["abcd", "efgh", "ijk", "mn"], "salt": "123456789012345"})",
      R"({"passwordPieces": ["abcd", "efgh", "ijkl", 12], "salt": "123456789012345"})",
      R"({"passwordPieces": ["abcd", "efgh", "ijkl", "mn"], "salt": "12345678901234"})",
      R"({"passwordPieces": ["abcd", "efgh", "ijkl", "mn"]})",
  };
  for (const char* text : cases)
  {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(CipherSettings::FromJson(nlohmann::ordered_json::parse(text), &error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  const auto good = CipherSettings::FromJson(
      nlohmann::ordered_json::parse(R"({"passwordPieces": ["abcd", "efgh", "ijkl", "mn"], "salt": "123456789012345"})"),
      &error);
  ASSERT_TRUE(good) << error;
  // The pieces are joined in order with nothing between them; another order would give another
  // key.
  EXPECT_EQ(good->Password(), "abcdefghijklmn");
}

TEST(SecurityHelpersTest, DerivesTheShippedKeyOnce)
{
  // Pinned: if these change, every existing save file becomes unreadable.
  ASSERT_TRUE(SecurityHelpers::IsReady()) << SecurityHelpers::SetupError();
  // The pointer is used without a null check, which is why readiness is asserted first.
  const SecurityHelpers::KeyMaterial* keys = SecurityHelpers::Keys();
  EXPECT_EQ(Hex(keys->key.data(), keys->key.size()),
            "2b692cb5cf29089503c743a350498a586a08acd2e0c02c301d2398cdd8feab74");
  EXPECT_EQ(Hex(keys->iv.data(), keys->iv.size()), "0d024f39543f5ec6ec41a8e44b02145b");
}

TEST(SecurityHelpersTest, KeyDerivationMatchesPbkdf2Reference)
{
  // PBKDF2-HMAC-SHA1("Qz4rLp8Wn3KsY7", "c4nn0nH1ll#s4lt", 1000, 48) computed independently.
  CipherSettings settings;
  // The fields are filled directly, without FromJson, so this test depends on the derivation
  // alone. The 48 bytes of the reference are a 32-byte key plus a 16-byte IV.
  settings.passwordPieces = {"Qz4r", "Lp8W", "n3Ks", "Y7"};
  settings.salt = "c4nn0nH1ll#s4lt";
  const auto keys = SecurityHelpers::DeriveKey(settings);
  ASSERT_TRUE(keys);
  EXPECT_EQ(Hex(keys->iv.data(), keys->iv.size()), "0d024f39543f5ec6ec41a8e44b02145b");
  // Only the last character of the salt changes, and that must be enough to give a different key.
  settings.salt = "c4nn0nH1ll#s4lu";
  EXPECT_NE(SecurityHelpers::DeriveKey(settings)->key, keys->key);
}

TEST(SecurityHelpersTest, RoundTripsTextsOfEveryBlockShape)
{
  // Lengths 15, 16 and 17 lie on both sides of the 16-byte block. The text with umlauts, Japanese
  // and an emoji has more bytes than characters, and the size check below counts bytes.
  const std::string texts[] = {"a",
                               std::string(15, 'x'),
                               std::string(16, 'y'),
                               std::string(17, 'z'),
                               "Grüße, 日本語 und 🚗",
                               R"({"PROGRESS":{"v":1,"d":{"co":10}}})"};
  for (const std::string& text : texts)
  {
    SCOPED_TRACE(text);
    std::string encrypted;
    ASSERT_TRUE(SecurityHelpers::Encrypt(text, encrypted));
    EXPECT_EQ(encrypted.size() % 4, 0U);
    // The cipher text has to stay on one line, because the strict decoder rejects line breaks.
    EXPECT_EQ(encrypted.find('\n'), std::string::npos);
    // PKCS#7 always pads: a whole number of blocks gains one full block.
    const auto bytes = Base64::Decode(encrypted);
    ASSERT_TRUE(bytes);
    // For 15 bytes this gives (0 + 1) * 16 = 16, for 16 bytes (1 + 1) * 16 = 32, and for 17 bytes
    // also 32.
    EXPECT_EQ(bytes->size(), (text.size() / 16 + 1) * 16);
    std::string again;
    ASSERT_TRUE(SecurityHelpers::Encrypt(text, again));
    // Key and IV are the same for each call, so the same text encrypts to the same result.
    EXPECT_EQ(again, encrypted);
    std::string decrypted;
    ASSERT_TRUE(SecurityHelpers::Dencrypt(encrypted, decrypted));
    EXPECT_EQ(decrypted, text);
  }
}

TEST(SecurityHelpersTest, RefusesEmptyAndBrokenInput)
{
  TestSupport::ScopedLogRecorder console;
  // The old content shows whether a failed call clears its output or leaves it for the caller to
  // mistake for a result.
  std::string out = "stale";
  EXPECT_FALSE(SecurityHelpers::Encrypt("", out));
  EXPECT_EQ(out, "");
  EXPECT_TRUE(console->Contains("[ERR] [ENC]: The text to enc is empty"));
  out = "stale";
  EXPECT_FALSE(SecurityHelpers::Dencrypt("", out));
  EXPECT_EQ(out, "");
  EXPECT_TRUE(console->Contains("[ERR] [ENC]: The enc text is empty"));
  // Valid Base64 of 15 bytes: not a whole block.
  out = "stale";
  EXPECT_FALSE(SecurityHelpers::Dencrypt(Base64::Encode(std::string(15, 'q')), out));
  EXPECT_EQ(out, "");
  // A whole block that is not ours: bad padding, or garbage that is not UTF-8.
  EXPECT_FALSE(SecurityHelpers::Dencrypt(Base64::Encode(std::string(32, 'q')), out));
  EXPECT_EQ(out, "");
  // Malformed Base64 throws, whereas empty input, a partial block and a foreign block return
  // false. A caller that reads outside data has to handle both.
  EXPECT_THROW(SecurityHelpers::Dencrypt("not*base64", out), std::invalid_argument);
  EXPECT_THROW(SecurityHelpers::Dencrypt("YW=I", out), std::invalid_argument);
}

TEST(SecurityHelpersTest, NeverLogsThePlainText)
{
  TestSupport::ScopedLogRecorder console;
  std::string encrypted;
  ASSERT_TRUE(SecurityHelpers::Encrypt("secret-user-id-1234", encrypted));
  std::string decrypted;
  ASSERT_TRUE(SecurityHelpers::Dencrypt(encrypted, decrypted));
  // Both the plain text and its encrypted form must stay out of the log. A run that logs nothing
  // passes as well.
  for (const auto& line : console->Lines())
  {
    EXPECT_EQ(line.text.find("secret-user-id-1234"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(encrypted), std::string::npos) << line.text;
  }
}

class OpensslCommandLineTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    // The output is discarded because only the exit status matters. On a machine without the tool
    // the tests are skipped, not failed.
    if (std::system("openssl version >/dev/null 2>&1") != 0)
    {
      GTEST_SKIP() << "openssl command line not installed";
    }
    // The process id alone is enough here: tests within one process run one after another, and
    // each removes the folder when it ends.
    m_dir = std::filesystem::temp_directory_path() / ("cannonhill-openssl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir);
    const SecurityHelpers::KeyMaterial* keys = SecurityHelpers::Keys();
    ASSERT_NE(keys, nullptr);
    // Given -K and -iv as hex, openssl uses these bytes directly and does not derive a key from a
    // password, so both sides work with identical key material.
    m_keyArgs = " -K " + Hex(keys->key.data(), keys->key.size()) + " -iv " + Hex(keys->iv.data(), keys->iv.size());
  }
  // This also runs after a skipped SetUp, when m_dir is still an empty path.
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  static std::string ReadAll(const std::filesystem::path& _path)
  {
    std::ifstream in(_path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }

  std::filesystem::path m_dir;
  std::string m_keyArgs;
};

TEST_F(OpensslCommandLineTest, DecryptsWhatTheGameEncrypts)
{
  const std::string plain = R"({"PRIVACY":{"v":1,"d":{"n":"Grüße"}}})";
  std::string encrypted;
  ASSERT_TRUE(SecurityHelpers::Encrypt(plain, encrypted));
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before openssl opens it.
  std::ofstream(m_dir / "enc.txt", std::ios::binary) << encrypted;
  // With -A openssl reads the Base64 as one long line, which is how Encrypt writes it.
  const std::string command = "openssl enc -d -aes-256-cbc" + m_keyArgs + " -base64 -A -in " +
                              (m_dir / "enc.txt").string() + " -out " + (m_dir / "plain.txt").string();
  // The exit status is also non-zero when the padding does not fit, so a wrong key usually fails
  // here, before the texts are compared.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(ReadAll(m_dir / "plain.txt"), plain);
}

TEST_F(OpensslCommandLineTest, GameDecryptsWhatOpensslEncrypts)
{
  const std::string plain = R"({"PROGRESS":{"v":1,"d":{"co":12345}}})";
  std::ofstream(m_dir / "plain.txt", std::ios::binary) << plain;
  const std::string command = "openssl enc -e -aes-256-cbc" + m_keyArgs + " -base64 -A -in " +
                              (m_dir / "plain.txt").string() + " -out " + (m_dir / "enc.txt").string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::string encrypted = ReadAll(m_dir / "enc.txt");
  // The command line ends its one line with a newline; the save-file reader trims it.
  while (!encrypted.empty() && encrypted.back() == '\n')
  {
    // Left in place, the newline would make the strict decoder refuse the text and Dencrypt throw.
    // The check for empty comes first because back() must not be called on an empty string.
    encrypted.pop_back();
  }
  std::string decrypted;
  ASSERT_TRUE(SecurityHelpers::Dencrypt(encrypted, decrypted));
  EXPECT_EQ(decrypted, plain);
}
}  // namespace
