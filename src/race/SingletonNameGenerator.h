#pragma once
// SingletonNameGenerator: names for the computer drivers, read from the names text
// "cars/ai/nm" (one name a line) when the level's manager object is created.

#include <string>
#include <vector>

#include "core/Singleton.h"

namespace Morvel
{
class SingletonNameGenerator : public Singleton<SingletonNameGenerator>
{
 public:
  static constexpr const char* NAMES_BASE_PATH = "cars/ai";
  static constexpr const char* NAMES_FILE = "nm";

  // A name drawn uniformly from the list, cut to _maxLengthTrim characters; names may
  // repeat within a race. "UNKNOWN" (cut likewise) when the list could not be read.
  std::string GetRandomName(int _maxLengthTrim) const;
  const std::vector<std::string>& Names() const { return m_names; }
  // Replaces the list (tests, tools).
  void SetNamesText(const std::string& _text);

 protected:
  void OnAwake() override;
  void OnStart() override {}

 private:
  std::string m_textAsset;
  std::vector<std::string> m_names;
};
}  // namespace Morvel
