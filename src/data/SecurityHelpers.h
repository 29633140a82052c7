#pragma once
// SecurityHelpers: turns a text into encrypted Base64 and back, for the save file and
// for the token sent with the terms page and support mail.
//
// One cipher set-up serves the whole run: at first use the password and salt are read
// from the setting file (CipherSettings) and PBKDF2-HMAC-SHA1 (1000 iterations) derives
// 48 bytes, split into the AES-256 key (32) and the CBC initialisation vector (16).
// Every message starts from that vector, so equal texts give equal output; the padding
// is PKCS#7. A missing or malformed setting file leaves the helper without a key: every
// call then fails (logged), so nothing is ever written or read under a made-up key.
//
// The texts themselves are never logged: the log lines give their lengths only, since
// the plain text is the player's save or the token's user id.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CipherSettings.h"

// OpenSSL's EVP_CIPHER_CTX, for callers that keep a context between encryptions.
struct evp_cipher_ctx_st;

class SecurityHelpers
{
 public:
  static constexpr int KEY_DERIVATION_ITERATIONS = 1000;
  static constexpr size_t KEY_SIZE = 32;
  static constexpr size_t IV_SIZE = 16;

  struct KeyMaterial
  {
    std::array<uint8_t, KEY_SIZE> key{};
    std::array<uint8_t, IV_SIZE> iv{};
  };

  // False and an empty result for an empty text or a failure of the cipher.
  static bool Encrypt(const std::string& _text, std::string& _encrypted);
  // False and an empty result for an empty text, a cipher failure (length, padding) or
  // a plain text that is not UTF-8. Text that is not canonical Base64 throws
  // std::invalid_argument: the caller decides what a corrupt input means.
  static bool Dencrypt(const std::string& _encrypted, std::string& _text);

  // Whether the run's key was derived; when not, the reason.
  static bool IsReady();
  static const std::string& SetupError();
  // The run's key and vector (none without a setting), for the maintainer's tools.
  static const KeyMaterial* Keys();
  // Tests run as a build whose setting file is missing would; false restores the key.
  static void SimulateMissingSettingForTests(bool _missing);

  // One PBKDF2 derivation of 48 bytes, split 32 + 16.
  static std::optional<KeyMaterial> DeriveKey(const CipherSettings& _settings);
  // The cipher on explicit key material, used by the helpers above.
  static bool EncryptBytes(const KeyMaterial& _keys, const std::string& _plainText, std::vector<uint8_t>& _encrypted);

  // Encrypt and EncryptBytes on a context and buffers the caller keeps (the save writes
  // the file this way): the context is set up on its first use and only given the key and
  // vector again later, so with buffers of enough capacity nothing is allocated. The
  // results are those of Encrypt and EncryptBytes.
  static bool EncryptWith(evp_cipher_ctx_st* _context, std::string_view _text, std::vector<uint8_t>& _bytes,
                          std::string& _encrypted);
  static bool EncryptBytesWith(evp_cipher_ctx_st* _context, const KeyMaterial& _keys, std::string_view _plainText,
                               std::vector<uint8_t>& _encrypted);
  static bool DecryptBytes(const KeyMaterial& _keys, const std::vector<uint8_t>& _cipherText, std::string& _plainText);
};
