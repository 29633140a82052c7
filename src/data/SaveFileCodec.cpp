/*
 * Turns a JSON save object into the bytes of the save file and back. Encoding runs through a
 * temporary SaveEncoder. Decoding checks that a key exists, then strips, decrypts, measures the
 * nesting and parses, and stops at the first step that fails with the reason in the result.
 * MoveAside renames a file out of the way without touching its bytes.
 */
#include "data/SaveFileCodec.h"

#include <cstring>
#include <stdexcept>

#include "data/DateTime.h"
#include "data/SaveEncoder.h"
#include "data/SecurityHelpers.h"
#include "data/TextEncoding.h"

namespace Morvel
{
namespace
{
// Whether arrays and objects nest deeper than _limit anywhere in the text (brackets
// inside strings do not count). Text that is not JSON is left to the parser.
bool NestsDeeperThan(std::string_view _text, int _limit)
{
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < _text.size(); ++i)
  {
    const char c = _text[i];
    if (inString)
    {
      // Skipping the character after a backslash keeps an escaped quote from ending the string, so
      // a bracket behind it is still not counted.
      if (c == '\\')
      {
        ++i;
      }
      else if (c == '"')
      {
        inString = false;
      }
      continue;
    }
    if (c == '"')
    {
      inString = true;
    }
    else if (c == '[' || c == '{')
    {
      // With a limit of 64 the 64th open bracket passes and the 65th stops the scan.
      if (++depth > _limit)
      {
        return true;
      }
    }
    else if (c == ']' || c == '}')
    {
      --depth;
    }
  }
  return false;
}
}  // namespace

std::optional<std::string> SaveFileCodec::Encode(const Json& _save)
{
  SaveEncoder encoder;
  const std::string* bytes = encoder.Encode(_save);
  if (bytes == nullptr)
  {
    return std::nullopt;
  }
  return *bytes;
}

bool SaveFileCodec::DecryptText(std::string_view _fileBytes, std::string& _plainText)
{
  std::string text = TextEncoding::StripByteOrderMark(_fileBytes);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
  {
    text.pop_back();
  }
  _plainText.clear();
  // A file holding only the mark or line breaks counts as empty and succeeds without reaching the
  // cipher.
  if (text.empty())
  {
    return true;
  }
  return SecurityHelpers::Dencrypt(text, _plainText);
}

std::optional<SaveFileCodec::Json> SaveFileCodec::ParseSaveObject(std::string_view _text, std::string& _error)
{
  if (NestsDeeperThan(_text, MAX_NESTING))
  {
    _error = "the save nests deeper than " + std::to_string(MAX_NESTING) + " levels";
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value.
  Json parsed = Json::parse(_text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object())
  {
    _error = parsed.is_discarded() ? "the decrypted text is not JSON" : "the save is not a JSON object";
    return std::nullopt;
  }
  return parsed;
}

SaveFileCodec::Decoded SaveFileCodec::Decode(std::string_view _fileBytes)
{
  Decoded result;
  if (!SecurityHelpers::IsReady())
  {
    // Without a key a good save and a broken one look the same.
    result.status = eDecodeStatus::NoCipher;
    result.error = "the save cipher is unavailable: " + SecurityHelpers::SetupError();
    return result;
  }
  std::string plain;
  // A failed decryption comes back as false, faulty Base64 as an exception; both end as
  // Unreadable.
  try
  {
    if (!DecryptText(_fileBytes, plain))
    {
      result.status = eDecodeStatus::Unreadable;
      result.error = "the text does not decrypt with the game's key";
      return result;
    }
  }
  catch (const std::invalid_argument& e)
  {
    result.status = eDecodeStatus::Unreadable;
    result.error = e.what();
    return result;
  }
  // The status is still its default, Empty, and the save an empty object.
  if (plain.empty())
  {
    return result;
  }
  std::optional<Json> parsed = ParseSaveObject(plain, result.error);
  if (!parsed)
  {
    result.status = eDecodeStatus::Unreadable;
    return result;
  }
  result.status = eDecodeStatus::Ok;
  result.save = std::move(*parsed);
  return result;
}

std::optional<std::string> SaveFileCodec::MoveAside(IFileSystem& _fs, const std::string& _path, std::string& _error)
{
  const std::string base = _path + ".unreadable-" + DateTime::UtcNow().ToCompactString();
  std::string target = base;
  // The stamp counts whole seconds: a second file kept within the same second gets -2, a third -3.
  for (int n = 2; _fs.Exists(target); ++n)
  {
    target = base + "-" + std::to_string(n);
  }
  if (const int error = _fs.Rename(_path, target); error != 0)
  {
    _error = std::string("rename: ") + std::strerror(error);
    return std::nullopt;
  }
  return target;
}
}  // namespace Morvel
