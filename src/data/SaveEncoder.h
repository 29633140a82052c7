#pragma once
// SaveEncoder: the save file's bytes (see SaveFileCodec) made in buffers kept from one
// save to the next. A coin won in the middle of a race is written through at once, so
// the whole file is encoded again while the race runs: the JSON writer, the cipher's
// context and every buffer are therefore made once and reused, and a save of a file no
// larger than before takes nothing from the heap. The bytes are exactly those of
// SaveFileCodec::Encode, which encodes through a SaveEncoder of its own.
//
// One encoder serves one writer at a time (the save owner keeps one).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/SecurityHelpers.h"

namespace Morvel
{
class SaveEncoder
{
 public:
  using Json = nlohmann::ordered_json;

  SaveEncoder();
  ~SaveEncoder();
  SaveEncoder(const SaveEncoder&) = delete;
  SaveEncoder& operator=(const SaveEncoder&) = delete;

  // The file's bytes for _save, valid until the next call; none when the save cipher is
  // unavailable or fails.
  const std::string* Encode(const Json& _save);
  // Encodes _save once, so that the cipher is set up and every buffer sized before the
  // first save that must not allocate. Each encoding keeps room for a file twice as large.
  void Prepare(const Json& _save);
  // The compact JSON text of _value (invalid UTF-8 replaced), as Datastore::JsonText
  // gives it; valid until the next call of either.
  const std::string& JsonText(const Json& _value);

 private:
  struct Writer;

  std::string m_text;
  std::unique_ptr<Writer> m_writer;
  std::unique_ptr<::evp_cipher_ctx_st, void (*)(::evp_cipher_ctx_st*)> m_cipher;
  std::vector<uint8_t> m_cipherBytes;
  std::string m_encrypted;
  std::string m_bytes;
};
}  // namespace Morvel
