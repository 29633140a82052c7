#pragma once
// ServicesSettings: the outside services' settings, read from "settings/services"
// (assets/settings/services.json) through the data file reader: every member is checked
// as it is read, every fault names its member, and a file with any fault is refused whole
// (the built-in values below are used, and the faults are reported).
//
// The data folder and the application version are not in the file: the boot fills them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AppBackendSettings.h"
#include "platform/sdk/IMobileServicesSdk.h"
#include "platform/sdk/MobileServicesSettings.h"

namespace Morvel
{
struct ServicesSettings
{
  static constexpr const char* RESOURCE_PATH = "settings/services";

  Platform::MobileServicesSettings mobile;
  Platform::AppBackendSettings backend;
  bool reCheckRegionIfNotInEEA = true;

  // The file's values; none (with _faults) when the file has any fault.
  static std::optional<ServicesSettings> Read(std::string_view _resourcePath, std::vector<std::string>& _faults);
  // The region names of the file and of --region ("Unknown", "InEEA", "NotInEEA", any case).
  static std::optional<Platform::IMobileServicesSdk::eRegion> RegionFromName(std::string_view _name);
  // Points both back ends at one data folder.
  void SetDataFolder(const std::string& _folder);
};
}  // namespace Morvel
