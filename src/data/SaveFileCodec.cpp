#include "data/SaveFileCodec.h"

#include <cstring>
#include <stdexcept>

#include "data/Datastore.h"
#include "data/DateTime.h"
#include "data/SecurityHelpers.h"
#include "data/TextEncoding.h"

namespace Morvel
{
std::optional<std::string> SaveFileCodec::Encode(const Json& _save)
{
  std::string encrypted;
  if (!SecurityHelpers::Encrypt(Datastore::JsonText(_save), encrypted))
  {
    return std::nullopt;
  }
  return std::string(TextEncoding::UTF8_BOM) + encrypted;
}

bool SaveFileCodec::DecryptText(std::string_view _fileBytes, std::string& _plainText)
{
  std::string text = TextEncoding::StripByteOrderMark(_fileBytes);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
  {
    text.pop_back();
  }
  _plainText.clear();
  if (text.empty())
  {
    return true;
  }
  return SecurityHelpers::Dencrypt(text, _plainText);
}

SaveFileCodec::Decoded SaveFileCodec::Decode(std::string_view _fileBytes)
{
  Decoded result;
  std::string plain;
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
  if (plain.empty())
  {
    return result;
  }
  Json parsed = Json::parse(plain, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object())
  {
    result.status = eDecodeStatus::Unreadable;
    result.error = parsed.is_discarded() ? "the decrypted text is not JSON" : "the save is not a JSON object";
    return result;
  }
  result.status = eDecodeStatus::Ok;
  result.save = std::move(parsed);
  return result;
}

std::optional<std::string> SaveFileCodec::MoveAside(IFileSystem& _fs, const std::string& _path, std::string& _error)
{
  const std::string base = _path + ".unreadable-" + DateTime::UtcNow().ToCompactString();
  std::string target = base;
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
