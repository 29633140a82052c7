#pragma once
// MobileServicesSettings: what the desktop mobile-services back end is configured with.
// The services read these from their settings file and hand them over at start-up.

#include <string>

#include "platform/sdk/IMobileServicesSdk.h"
#include "platform/sdk/LocalAdNetwork.h"

namespace Platform
{
struct MobileServicesSettings
{
  std::string dataFolder;  // holds the consent file and the services database
  IMobileServicesSdk::eRegion region = IMobileServicesSdk::eRegion::Unknown;
  int regionCheckFrames = 3;  // the answer arrives this many frames after the question
  LocalAdNetwork::Settings ads;
  std::string gameName = "Cannonhill";
  std::string storePageUrl;
  int reviewRequestsPerYear = 3;
  int reviewMinDaysBetween = 30;
  std::string notifierProgram = "notify-send";
};
}  // namespace Platform
