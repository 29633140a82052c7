// The services' settings file: the shipped file reads, and each bad member is refused
// with a message naming the file and the member.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/runtime/Resources.h"
#include "services/ServicesSettings.h"

namespace
{
using Morvel::ServicesSettings;

TEST(ServicesSettingsTest, TheShippedFileReads)
{
  std::vector<std::string> faults;
  const std::optional<ServicesSettings> settings = ServicesSettings::Read(ServicesSettings::RESOURCE_PATH, faults);
  // Stops the test on failure, because the checks below dereference the optional. The message
  // tests for an empty list before calling front().
  ASSERT_TRUE(settings.has_value()) << (faults.empty() ? "" : faults.front());
  EXPECT_EQ(settings->mobile.region, Platform::IMobileServicesSdk::eRegion::Unknown) << "a first start asks";
  EXPECT_EQ(settings->backend.collectorUrl, "") << "no network unless configured";
  EXPECT_EQ(settings->backend.remoteConfigSource, "");
  EXPECT_GT(settings->mobile.ads.fillRate, 0.0F);
}

// Each bad document is written in turn as services.json under a temporary resource root and read
// by the same path as the shipped file. A good document at the end shows that the set-up itself
// does not cause the refusals.
TEST(ServicesSettingsTest, EachBadMemberIsNamedAndTheFileRefused)
{
  struct Case
  {
    const char* json;
    // Text the first fault must contain besides the file name: the member alone, or its message
    // too.
    const char* fault;
  };
  // Each object has a single bad member, since only the first fault is compared. The last document
  // is well-formed JSON but an array, so there is no member to name.
  const Case cases[] = {
      {R"({"Region": "Moon"})", "Region: unknown region \"Moon\""},
      {R"({"AdFillRate": 1.5})", "AdFillRate"},
      {R"({"AdLoadLatencySeconds": -1})", "AdLoadLatencySeconds"},
      {R"({"CollectorUrl": "ftp://collector.example/"})", "CollectorUrl: must be empty or an http(s) address"},
      {R"({"CollectorUrl": "http://"})", "CollectorUrl"},
      {R"({"RemoteConfigSource": "http://exa mple/"})", "RemoteConfigSource"},
      {R"({"StorePageUrl": "-rf /"})", "StorePageUrl: must be empty or an address with a scheme"},
      {R"({"DataPageUrl": 7})", "DataPageUrl"},
      {R"({"MaxQueuedEvents": 0})", "MaxQueuedEvents"},
      {R"({"UploadBatchSize": "many"})", "UploadBatchSize"},
      {R"({"RegionCheck": 3})", "RegionCheck: unknown member"},
      {R"([1, 2])", "services"},
  };
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("cannonhill-services-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "settings");
  // The root is shared by the whole process, so it is put back at the end for the tests that
  // follow.
  const std::filesystem::path previous = Platform::Resources::Root();
  Platform::Resources::SetRoot(root);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.json);
    // The temporary stream closes at the end of this statement, so the full text is in the file
    // before Read() opens it.
    std::ofstream(root / "settings" / "services.json", std::ios::trunc) << c.json;
    // A new list for each case, so front() cannot be a fault of the case before.
    std::vector<std::string> faults;
    EXPECT_FALSE(ServicesSettings::Read(ServicesSettings::RESOURCE_PATH, faults).has_value());
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults.front().find("services.json"), std::string::npos) << faults.front();
    EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
  }
  std::ofstream(root / "settings" / "services.json", std::ios::trunc)
      << R"({"Region": "notineea", "CollectorUrl": "http://127.0.0.1:8080/collect",
            "RemoteConfigSource": "/srv/remote.json", "AdFillRate": 0.25})";
  std::vector<std::string> faults;
  const std::optional<ServicesSettings> read = ServicesSettings::Read(ServicesSettings::RESOURCE_PATH, faults);
  ASSERT_TRUE(read.has_value()) << faults.front();
  EXPECT_EQ(read->mobile.region, Platform::IMobileServicesSdk::eRegion::NotInEEA) << "names in any case";
  EXPECT_EQ(read->backend.collectorUrl, "http://127.0.0.1:8080/collect");
  EXPECT_EQ(read->backend.remoteConfigSource, "/srv/remote.json");
  EXPECT_FLOAT_EQ(read->mobile.ads.fillRate, 0.25F);
  Platform::Resources::SetRoot(previous);
  std::filesystem::remove_all(root);
}
}  // namespace
