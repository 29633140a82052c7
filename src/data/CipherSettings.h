#pragma once
// CipherSettings: the password pieces and the salt from which the save-file key is
// derived. They live in the setting file assets/settings/save_cipher.json, not in the
// code, and must never change: they decide whether existing save files can be read.
//
//   {"passwordPieces": ["....", "....", "....", ".."], "salt": "..............."}

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

struct CipherSettings
{
  static constexpr std::string_view RESOURCE_PATH = "settings/save_cipher";
  static constexpr size_t PIECE_LENGTH = 4;
  static constexpr size_t TAIL_LENGTH = 2;
  static constexpr size_t SALT_LENGTH = 15;

  // Three pieces of 4 characters, then the tail of 2.
  std::array<std::string, 4> passwordPieces;
  std::string salt;

  // The 14-character password: the first and second piece, then the third and the tail.
  std::string Password() const;

  // Validates the setting object; on failure the reason goes to _error.
  static std::optional<CipherSettings> FromJson(const nlohmann::ordered_json& _json, std::string* _error);
  // Loads and validates the setting file of the assets folder.
  static std::optional<CipherSettings> Load(std::string* _error);
};
