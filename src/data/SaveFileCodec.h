#pragma once
// SaveFileCodec: the save file's bytes and the JSON save object they hold.
//
//   bytes      = UTF-8 byte-order mark + encrypted text
//   encrypted  = Base64 (no line breaks) of AES-256-CBC of the plain text
//   plain text = compact JSON of the save object, one member per datastore section
//
// Decoding tells an empty file (nothing to lose) from one that cannot be decoded,
// decrypted or parsed: the save owner keeps the latter aside before it writes anew.
// Without a cipher nothing can be told at all: such a file is never called unreadable.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/FileSystem.h"

namespace Morvel
{
class SaveFileCodec
{
 public:
  using Json = nlohmann::ordered_json;

  // The deepest nesting of arrays and objects a save may hold. The game's own sections
  // are three deep; anything far deeper is not a save, and would exhaust the stack of
  // every recursive walk over it (copies, the JSON writer).
  static constexpr int MAX_NESTING = 64;

  enum class eDecodeStatus
  {
    Ok,
    Empty,       // no text at all: an empty save
    Unreadable,  // not Base64, not ours, not JSON, not a JSON object, or nested too deep
    NoCipher,    // the run has no key: the file may be perfectly good
  };

  struct Decoded
  {
    eDecodeStatus status = eDecodeStatus::Empty;
    Json save = Json::object();
    std::string error;  // why it is unreadable
  };

  // The file's bytes for a save object; none when the cipher fails.
  static std::optional<std::string> Encode(const Json& _save);
  static Decoded Decode(std::string_view _fileBytes);
  // Parses a save object's JSON text; the reason in _error when it is not JSON, not an
  // object or nested deeper than MAX_NESTING.
  static std::optional<Json> ParseSaveObject(std::string_view _text, std::string& _error);

  // The plain text of a file: the byte-order mark skipped and the trailing line break
  // that text tools add trimmed. Base64 errors throw std::invalid_argument.
  static bool DecryptText(std::string_view _fileBytes, std::string& _plainText);

  // Renames _path to _path + ".unreadable-" + the UTC time (yyyyMMddHHmmss), never over
  // another kept file. Returns the new path, or none with the reason.
  static std::optional<std::string> MoveAside(IFileSystem& _fs, const std::string& _path, std::string& _error);
};
}  // namespace Morvel
