/*
 * Turns the platform's version string into one integer, applies the frame-rate request on wake and
 * checks the boot configuration when asked. The setters only store values: SetTargetFPS has to run
 * before OnAwake to take effect, and the debug log level is applied by CheckConfiguration. That
 * method also fills the displayed version, which stays empty with number 0 until then.
 */
#include "core/SingletonApplication.h"

#include <charconv>
#include <vector>

#include <fmt/format.h>

namespace Morvel
{
namespace
{
// Empty pieces are kept, so "1..2" gives "1", "" and "2", and an empty text gives one empty piece.
// The views point into _text and must not outlive it.
std::vector<std::string_view> SplitAtDots(std::string_view _text)
{
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true)
  {
    const size_t dot = _text.find('.', start);
    pieces.push_back(_text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos)
    {
      return pieces;
    }
    start = dot + 1;
  }
}
}  // namespace

std::string SingletonApplication::Version() { return Platform::Application::version(); }

int32_t SingletonApplication::VersionAsNum() { return VersionAsNum(Version()); }

int32_t SingletonApplication::VersionAsNum(std::string_view _version)
{
  const std::vector<std::string_view> pieces = SplitAtDots(_version);
  int64_t result = 0;
  int64_t weight = 1;
  // The last piece is taken first and each step left weighs 100 times more: 1.4.2 is 2 + 4*100 +
  // 1*10000 = 10402. Numbers compare meaningfully only between versions with equally many pieces,
  // since 2.10 gives just 210.
  for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
  {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(piece->data(), piece->data() + piece->size(), number);
    // from_chars reads "2b" as 2 without an error, so the end test is what rejects trailing text.
    // An empty piece fails with an error.
    if (error != std::errc() || end != piece->data() + piece->size())
    {
      // A piece that is not a decimal number counts as 0, so one bad piece does not
      // shift the others.
      DebugUtils::LogError(fmt::format("The version piece [{0}] of [{1}] is not a number", *piece, _version));
      number = 0;
    }
    else if (number < 0 || number > 99)
    {
      // The number is reported but still added, so it carries into the piece on its left: 1.120
      // gives 220, the same as 2.20.
      DebugUtils::LogError(
          fmt::format("The version number [{0}] parsed from [{1}] (part of [{2}]) must be betweem 0 "
                      "and 99",
                      number, *piece, _version));
    }
    result += number * weight;
    weight *= 100;
  }
  return static_cast<int32_t>(result);
}

void SingletonApplication::Configure(eBuildType _buildType, DebugUtils::eLogLevel _logLevelDebug)
{
  m_buildType = _buildType;
  m_logLevelDebug = _logLevelDebug;
}

void SingletonApplication::SetTargetFPS(bool _set, int32_t _fps)
{
  m_setTargetFPS = _set;
  m_targetFPS = _fps;
}

void SingletonApplication::SetTags(std::string _testOnlyTag, std::string _editorOnly)
{
  m_testOnlyTag = std::move(_testOnlyTag);
  m_editorOnly = std::move(_editorOnly);
}

void SingletonApplication::OnAwake()
{
  if (m_setTargetFPS)
  {
    Platform::Application::SetTargetFrameRate(m_targetFPS);
    Platform::Application::SetVSyncCount(0);
  }
}

void SingletonApplication::CheckConfiguration()
{
  m_version = Version();
  m_versionAsNum = VersionAsNum(m_version);
  if (m_buildType == eBuildType::Release)
  {
    // The release path returns early and leaves the global log level as it was.
    CheckReleaseConfiguration();
    return;
  }
  DebugUtils::GlobalMinLogLevel = m_logLevelDebug;
}

void SingletonApplication::CheckReleaseConfiguration()
{
  if (m_version.empty())
  {
    DebugUtils::LogError("Remember to set a version number! Currently: " + m_version + "\n");
  }
  // An empty version also parses to 0, so it triggers both errors.
  if (m_versionAsNum <= 0)
  {
    DebugUtils::LogError(fmt::format("Set a valid version number (convertible to float)! Currently: {0} from {1}\n",
                                     m_versionAsNum, m_version));
  }
  m_forceShowRateApp = false;
  DebugUtils::VerifyNotEmpty(m_testOnlyTag, this);
  DebugUtils::VerifyNotEmpty(m_editorOnly, this);
  const std::vector<Platform::Transform*> transforms =
      Platform::Engine::Current().FindObjectsOfType<Platform::Transform>(true);
  for (Platform::Transform* transform : transforms)
  {
    Platform::GameObject* object = &transform->gameObject();
    // This component's own object is skipped even if it carries the tag, so the check cannot
    // switch off the configuration itself.
    if (object == &gameObject() || !object->CompareTag(m_testOnlyTag))
    {
      continue;
    }
    object->SetActive(false);
    DebugUtils::LogWarning("Object [" + object->GetName() + "] tagged [" + m_testOnlyTag + "] was deactivated", this);
    DebugUtils::LogError(
        "Set the tag of [" + object->GetName() + "] to [" + m_editorOnly + "] (currently [" + object->GetTag() + "])",
        this);
  }
}
}  // namespace Morvel
