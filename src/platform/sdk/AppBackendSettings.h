#pragma once
// AppBackendSettings: what the desktop app-backend back end is configured with. The
// services read these from their settings file and hand them over at start-up. Without a
// collector URL the analytics events stay in the local queue; without a remote
// configuration source every fetch fails and the defaults (or the values of an earlier
// fetch) stay active.

#include <string>

namespace Platform
{
struct AppBackendSettings
{
  std::string dataFolder;  // the services database, fetched remote values, crash logs
  std::string appName = "cannonhill";
  std::string appVersion;
  std::string collectorUrl;        // http(s)://host[:port]/path, or empty
  std::string remoteConfigSource;  // http(s) URL, a file path, or empty
  std::string dataPageUrl;         // the player's data-privacy page, or empty
  int maxQueuedEvents = 20000;     // older events are dropped (and counted) beyond this
  int uploadBatchSize = 500;
  int uploadMaxRetries = 5;           // attempts after the first failure before giving up until new events
  double uploadBackoffSeconds = 1.0;  // doubled after each failure, up to 30 s
  double uploadGatherSeconds = 2.0;   // events logged within this time go in one batch
  double httpConnectTimeoutSeconds = 2.0;
  double httpReadTimeoutSeconds = 5.0;
  int dependencyCheckFrames = 1;  // the check answers this many frames after the question
  int dataPageFrames = 2;
  bool installCrashHandler = true;  // fatal signals write a crash log (off under a sanitizer)
};
}  // namespace Platform
