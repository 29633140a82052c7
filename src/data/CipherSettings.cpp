/*
 * Reads the save cipher setting from a JSON resource and accepts it only in its exact shape. Load
 * fetches the resource and adds its path to any failure message, while FromJson does the checking.
 * The result is built in a local object and returned after the last check, so a caller gets either
 * complete settings or none.
 */
#include "data/CipherSettings.h"

#include <fmt/format.h>

#include "platform/runtime/Resources.h"

namespace
{
std::string BuildText(const std::string& _pa) { return std::string(_pa); }
std::string BuildText(const std::string& _pa, const std::string& _pb) { return BuildText(_pa) + BuildText(_pb); }

bool IsPrintableAscii(const std::string& _text)
{
  for (char c : _text)
  {
    // Bytes above 0x7F fail on either kind of platform: where char is signed they are negative and
    // below 0x20, elsewhere they exceed 0x7E.
    if (c < 0x20 || c > 0x7E)
    {
      return false;
    }
  }
  return true;
}

bool Fail(std::string* _error, std::string _reason)
{
  if (_error != nullptr)
  {
    *_error = std::move(_reason);
  }
  return false;
}
}  // namespace

std::string CipherSettings::Password() const
{
  // The pieces are joined in stored order, 4 + 4 + 4 + 2 characters. Another order would give
  // another password, and existing saves depend on this one.
  return BuildText(passwordPieces[0], passwordPieces[1]) + BuildText(passwordPieces[2], passwordPieces[3]);
}

std::optional<CipherSettings> CipherSettings::FromJson(const nlohmann::ordered_json& _json, std::string* _error)
{
  if (!_json.is_object())
  {
    Fail(_error, "the setting is not a JSON object");
    return std::nullopt;
  }
  const auto pieces = _json.find("passwordPieces");
  if (pieces == _json.end() || !pieces->is_array() || pieces->size() != 4)
  {
    Fail(_error, "\"passwordPieces\" must be an array of 4 strings");
    return std::nullopt;
  }
  CipherSettings settings;
  for (size_t i = 0; i < 4; ++i)
  {
    const auto& piece = (*pieces)[i];
    const size_t wanted = i < 3 ? PIECE_LENGTH : TAIL_LENGTH;
    // The type test must come first, because get_ref throws when the value is not a string. The
    // size counts bytes, which equals characters once the text is known to be ASCII.
    if (!piece.is_string() || piece.get_ref<const std::string&>().size() != wanted ||
        !IsPrintableAscii(piece.get_ref<const std::string&>()))
    {
      Fail(_error, fmt::format("\"passwordPieces\"[{}] must be a string of {} ASCII characters", i, wanted));
      return std::nullopt;
    }
    settings.passwordPieces[i] = piece.get<std::string>();
  }
  const auto salt = _json.find("salt");
  if (salt == _json.end() || !salt->is_string() || salt->get_ref<const std::string&>().size() != SALT_LENGTH ||
      !IsPrintableAscii(salt->get_ref<const std::string&>()))
  {
    Fail(_error, fmt::format("\"salt\" must be a string of {} ASCII characters", SALT_LENGTH));
    return std::nullopt;
  }
  settings.salt = salt->get<std::string>();
  return settings;
}

std::optional<CipherSettings> CipherSettings::Load(std::string* _error)
{
  std::string loadError;
  const auto json = Platform::Resources::LoadJson(RESOURCE_PATH, &loadError);
  if (!json)
  {
    Fail(_error, fmt::format("save cipher setting '{}' could not be read: {}", RESOURCE_PATH, loadError));
    return std::nullopt;
  }
  std::string reason;
  auto settings = FromJson(*json, &reason);
  if (!settings)
  {
    Fail(_error, fmt::format("save cipher setting '{}' is malformed: {}", RESOURCE_PATH, reason));
  }
  return settings;
}
