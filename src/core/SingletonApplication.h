#pragma once
// SingletonApplication: the application-wide configuration on the boot scene: build
// type, the tags that mark test-only and editor-only objects, the development log level
// and the frame-rate request. The version comes from the build (the project version).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/DebugUtils.h"
#include "core/Singleton.h"
#include "platform/runtime/EnumNameTable.h"

namespace Morvel
{
enum class eBuildType : int32_t
{
  Debug = 0,
  Test = 1,
  Release = 2
};

constexpr auto NameTable(eBuildType)
{
  using enum eBuildType;
  return Platform::EnumNameTable<eBuildType>::Of({{Debug, "Debug"}, {Test, "Test"}, {Release, "Release"}});
}
inline const char* ToString(eBuildType _value) { return Platform::EnumName(_value, "Unknown"); }

class SingletonApplication : public Singleton<SingletonApplication>
{
 public:
  static inline bool LOG_MASTERAUDIO_WARNINGS = false;

  // The application's version string as the platform reports it ("1.4.2").
  static std::string Version();
  // The version as a number: 1.4.2 -> 10402, 2.10 -> 210, 7 -> 7.
  static int32_t VersionAsNum();
  static int32_t VersionAsNum(std::string_view _version);

  eBuildType BuildType() const { return m_buildType; }
  bool ForceShowRateApp() const { return m_forceShowRateApp; }
  const std::string& TestOnlyTag() const { return m_testOnlyTag; }
  const std::string& EditorOnlyTag() const { return m_editorOnly; }
  const std::string& DisplayedVersion() const { return m_version; }
  int32_t DisplayedVersionAsNum() const { return m_versionAsNum; }

  // Scene configuration.
  void Configure(eBuildType _buildType, DebugUtils::eLogLevel _logLevelDebug = DebugUtils::eLogLevel::Info);
  void SetTargetFPS(bool _set, int32_t _fps = 60);
  void SetForceShowRateApp(bool _force) { m_forceShowRateApp = _force; }
  void SetTags(std::string _testOnlyTag, std::string _editorOnly);

  // The configuration check a developer runs after editing this configuration; it never
  // runs in the shipped game. It refreshes the displayed version and, for Release,
  // reports what a release must not ship with and switches test-only objects off.
  void CheckConfiguration();

 protected:
  void OnAwake() override;
  void OnStart() override {}

 private:
  void CheckReleaseConfiguration();

  eBuildType m_buildType = eBuildType::Release;
  std::string m_testOnlyTag = "TEST_ONLY";
  std::string m_editorOnly = "EditorOnly";
  std::string m_version;
  int32_t m_versionAsNum = 0;
  DebugUtils::eLogLevel m_logLevelDebug = DebugUtils::eLogLevel::Info;
  bool m_setTargetFPS = false;
  int32_t m_targetFPS = 60;
  bool m_forceShowRateApp = false;
};
}  // namespace Morvel
