/*
 * Encrypts a text with AES in CBC mode under one key kept for the whole run, writes the result as
 * Base64, and reverses both steps. Encrypt and EncryptWith go through Keys, EncryptBytesWith and
 * the Base64 encoder; Dencrypt decodes first and then calls DecryptBytes. The key comes from a
 * state built on first use, and a test flag can hide it without changing it. The byte-level
 * methods take their key as a parameter and do not touch that state.
 */
#include "data/SecurityHelpers.h"

#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "core/DebugUtils.h"
#include "data/Base64.h"
#include "data/TextEncoding.h"

namespace
{
constexpr std::string_view LOG_CONTEXT = "ENC";

// The keys stay empty when loading or deriving fails, and error then holds the reason for
// SetupError.
struct CipherState
{
  std::optional<SecurityHelpers::KeyMaterial> keys;
  std::string error;
};

// Derived once, the first time the helper is used, and kept for the run.
const CipherState& State()
{
  // A function-local static is initialised once even if several threads arrive together. A failure
  // is kept as well: the setting is not loaded again in this run, and the error is logged a single
  // time.
  static const CipherState state = []
  {
    CipherState made;
    std::string error;
    if (const auto settings = CipherSettings::Load(&error))
    {
      made.keys = SecurityHelpers::DeriveKey(*settings);
      if (!made.keys)
      {
        made.error = "the save cipher key could not be derived";
      }
    }
    else
    {
      made.error = error;
    }
    if (!made.error.empty())
    {
      DebugUtils::LogError("Save cipher unavailable: " + made.error + ". Save files can be neither read nor written.",
                           LOG_CONTEXT);
    }
    return made;
  }();
  return state;
}

// Kept apart from CipherState, so clearing the flag brings the derived keys back without a new
// derivation.
bool& SimulatedMissing()
{
  static bool missing = false;
  return missing;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
}  // namespace

std::optional<SecurityHelpers::KeyMaterial> SecurityHelpers::DeriveKey(const CipherSettings& _settings)
{
  const std::string password = _settings.Password();
  std::array<uint8_t, KEY_SIZE + IV_SIZE> derived{};
  const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                                   reinterpret_cast<const unsigned char*>(_settings.salt.data()),
                                   static_cast<int>(_settings.salt.size()), KEY_DERIVATION_ITERATIONS, EVP_sha1(),
                                   static_cast<int>(derived.size()), derived.data());
  if (ok != 1)
  {
    return std::nullopt;
  }
  KeyMaterial keys;
  std::copy(derived.begin(), derived.begin() + KEY_SIZE, keys.key.begin());
  std::copy(derived.begin() + KEY_SIZE, derived.end(), keys.iv.begin());
  return keys;
}

bool SecurityHelpers::EncryptBytes(const KeyMaterial& _keys, const std::string& _plainText,
                                   std::vector<uint8_t>& _encrypted)
{
  _encrypted.clear();
  const CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  return ctx && EncryptBytesWith(ctx.get(), _keys, _plainText, _encrypted);
}

bool SecurityHelpers::EncryptBytesWith(evp_cipher_ctx_st* _context, const KeyMaterial& _keys,
                                       std::string_view _plainText, std::vector<uint8_t>& _encrypted)
{
  _encrypted.clear();
  if (_plainText.empty() || _context == nullptr)
  {
    return false;
  }
  // A context set up before keeps its cipher: naming it again would make OpenSSL build
  // the cipher's state anew.
  const EVP_CIPHER* cipher = EVP_CIPHER_CTX_get0_cipher(_context) == nullptr ? EVP_aes_256_cbc() : nullptr;
  // The key and vector are given on every call, because CBC chaining changes the vector held in
  // the context; without this a second message would not start from the same vector, and equal
  // texts would give different output.
  if (EVP_EncryptInit_ex2(_context, cipher, _keys.key.data(), _keys.iv.data(), nullptr) != 1)
  {
    return false;
  }
  // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes of text get a buffer of 36
  // and fill 32, while 16 bytes get 32 and fill it.
  _encrypted.resize(_plainText.size() + IV_SIZE);
  int written = 0;
  int finalWritten = 0;
  if (EVP_EncryptUpdate(_context, _encrypted.data(), &written,
                        reinterpret_cast<const unsigned char*>(_plainText.data()),
                        static_cast<int>(_plainText.size())) != 1 ||
      EVP_EncryptFinal_ex(_context, _encrypted.data() + written, &finalWritten) != 1)
  {
    _encrypted.clear();
    return false;
  }
  _encrypted.resize(static_cast<size_t>(written + finalWritten));
  return true;
}

bool SecurityHelpers::DecryptBytes(const KeyMaterial& _keys, const std::vector<uint8_t>& _cipherText,
                                   std::string& _plainText)
{
  _plainText.clear();
  // CBC with padding yields whole blocks of 16 bytes, so a length such as 40 cannot be a complete
  // message.
  if (_cipherText.empty() || _cipherText.size() % IV_SIZE != 0)
  {
    return false;
  }
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_DecryptInit_ex2(ctx.get(), EVP_aes_256_cbc(), _keys.key.data(), _keys.iv.data(), nullptr) != 1)
  {
    return false;
  }
  // A local buffer takes the output, so a failure in the padding or UTF-8 check leaves _plainText
  // empty.
  std::string out(_cipherText.size() + IV_SIZE, '\0');
  int written = 0;
  int finalWritten = 0;
  auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_DecryptUpdate(ctx.get(), outBytes, &written, _cipherText.data(), static_cast<int>(_cipherText.size())) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), outBytes + written, &finalWritten) != 1)
  {
    return false;
  }
  out.resize(static_cast<size_t>(written + finalWritten));
  // A wrong key passes the padding check now and then: the text must also be UTF-8.
  if (!TextEncoding::IsValidUtf8(out))
  {
    return false;
  }
  _plainText = TextEncoding::StripByteOrderMark(out);
  return true;
}

bool SecurityHelpers::IsReady() { return Keys() != nullptr; }

// The text is empty while the keys are available. Both strings live for the whole run, so the
// reference stays valid.
const std::string& SecurityHelpers::SetupError()
{
  static const std::string simulated =
      "save cipher setting '" + std::string(CipherSettings::RESOURCE_PATH) + "' could not be read: (left out)";
  return SimulatedMissing() ? simulated : State().error;
}

const SecurityHelpers::KeyMaterial* SecurityHelpers::Keys()
{
  // The flag is tested first, so a simulated run does not load the setting here. The pointer
  // refers into the static state and must not be released by the caller.
  return !SimulatedMissing() && State().keys ? &*State().keys : nullptr;
}

void SecurityHelpers::SimulateMissingSettingForTests(bool _missing) { SimulatedMissing() = _missing; }

bool SecurityHelpers::Encrypt(const std::string& _text, std::string& _encrypted)
{
  _encrypted.clear();
  const CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  std::vector<uint8_t> bytes;
  return ctx && EncryptWith(ctx.get(), _text, bytes, _encrypted);
}

bool SecurityHelpers::EncryptWith(evp_cipher_ctx_st* _context, std::string_view _text, std::vector<uint8_t>& _bytes,
                                  std::string& _encrypted)
{
  // Cleared before the checks, so a failed call cannot leave an earlier result behind.
  _encrypted.clear();
  DebugUtils::Assert(!_text.empty(), "The text to enc is empty", LOG_CONTEXT);
  const KeyMaterial* keys = Keys();
  if (_text.empty() || keys == nullptr || !EncryptBytesWith(_context, *keys, _text, _bytes))
  {
    return false;
  }
  Base64::EncodeInto(std::string_view(reinterpret_cast<const char*>(_bytes.data()), _bytes.size()), _encrypted);
  // Testing the level first avoids building the message when it would not be logged.
  if (DebugUtils::IsLogged(DebugUtils::eLogLevel::Info))
  {
    DebugUtils::Log(fmt::format("Orig: [{} bytes] - Enc: [{} chars]", _text.size(), _encrypted.size()), LOG_CONTEXT);
  }
  return true;
}

bool SecurityHelpers::Dencrypt(const std::string& _encrypted, std::string& _text)
{
  _text.clear();
  DebugUtils::Assert(!_encrypted.empty(), "The enc text is empty", LOG_CONTEXT);
  if (_encrypted.empty())
  {
    return false;
  }
  std::string reason;
  // Base64 is decoded before the key is asked for, so malformed text throws even in a run without
  // a key.
  const auto bytes = Base64::Decode(_encrypted, &reason);
  if (!bytes)
  {
    throw std::invalid_argument("The input is not a valid Base-64 string: " + reason);
  }
  const KeyMaterial* keys = Keys();
  if (keys == nullptr || !DecryptBytes(*keys, *bytes, _text))
  {
    _text.clear();
    return false;
  }
  DebugUtils::Log(fmt::format("Orig: [{} chars] - Decr: [{} bytes]", _encrypted.size(), _text.size()), LOG_CONTEXT);
  return true;
}
