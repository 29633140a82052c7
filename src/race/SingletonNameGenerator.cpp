/*
 * Supplies random display names for drivers. The names text is loaded and split into a list once,
 * on wake, and GetRandomName then only draws from that list and trims the result.
 */
#include "race/SingletonNameGenerator.h"

#include "core/MathHelpers.h"
#include "race/logic/DriverNameList.h"

namespace Morvel
{
void SingletonNameGenerator::OnAwake()
{
  std::string error;
  const std::string path = std::string(NAMES_BASE_PATH) + "/" + NAMES_FILE;
  const auto text = Platform::Resources::LoadText(path, &error);
  if (!text)
  {
    DebugUtils::LogError("Cannot load the driver names [" + path + "]: " + error, this);
    // Leaves the list as it was, normally empty, in which case GetRandomName uses its fixed label.
    return;
  }
  SetNamesText(*text);
  DebugUtils::Assert(!m_names.empty(), "No driver names in [" + path + "]", this);
}

void SingletonNameGenerator::SetNamesText(const std::string& _text)
{
  m_textAsset = _text;
  m_names = DriverNameList::Split(m_textAsset);
}

std::string SingletonNameGenerator::GetRandomName(int _maxLengthTrim) const
{
  // An empty list is a data fault already reported on wake; a race still needs a label.
  const std::string name =
      m_names.empty() ? std::string("UNKNOWN")
                      : m_names[static_cast<size_t>(MathHelpers::GetRandomInt(static_cast<int>(m_names.size())))];
  return DriverNameList::Trim(name, _maxLengthTrim);
}
}  // namespace Morvel
