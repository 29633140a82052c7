/*
 * Fills a settings struct from a data file, checking each number against a range and each address
 * with a predicate. A refused address is recorded as a fault on the node and reading goes on, so
 * one pass can collect several faults. When the reader is done, Read hands its faults to the
 * caller and returns the struct only if the reader is content. The data folder is set separately
 * and goes to both back ends.
 */
#include "services/ServicesSettings.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/DataReader.h"
#include "platform/runtime/Device.h"
#include "platform/sdk/HttpUrl.h"

namespace Morvel
{
namespace
{
using Platform::DataNode;
using Platform::DataRange;

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char above 0x7F could be.
std::string Lower(std::string_view _text)
{
  std::string lower(_text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char _c) { return std::tolower(_c); });
  return lower;
}

// An address member: empty (switched off) or what _accept allows.
void Address(DataNode& _root, std::string_view _key, std::string& _out, bool (*_accept)(const std::string&),
             std::string_view _what)
{
  // An empty text never reaches _accept, so it passes as switched off. A refused text stays in
  // _out, but Read drops the whole struct when there are faults.
  if (_root.String(_key, _out) && !_out.empty() && !_accept(_out))
  {
    _root.Fault(_key, "must be empty or " + std::string(_what) + " (is \"" + _out + "\")");
  }
}

bool IsHttpUrl(const std::string& _text) { return Platform::HttpUrl::Parse(_text).has_value(); }
bool IsOpenable(const std::string& _text) { return Platform::Device::IsOpenableUrl(_text); }
// A remote source is an http(s) address or a file path (no control characters).
bool IsSource(const std::string& _text)
{
  // Once IsHttp claims the text, a failed parse refuses it; it does not fall through to be judged
  // as a file path.
  if (Platform::HttpUrl::IsHttp(_text))
  {
    return IsHttpUrl(_text);
  }
  // Bytes from 0x80 up pass, so a UTF-8 path is accepted; a tab (0x09) or a line feed (0x0A) is
  // refused.
  return std::none_of(_text.begin(), _text.end(), [](unsigned char _c) { return _c < 0x20 || _c == 0x7F; });
}

void ReadAds(DataNode& _root, Platform::LocalAdNetwork::Settings& _ads)
{
  // These two settings are read through float copies. Each copy starts at the field's present
  // value and is written back after the reads.
  float latency = static_cast<float>(_ads.loadLatencySeconds);
  float retry = static_cast<float>(_ads.retrySeconds);
  _root.Float("AdLoadLatencySeconds", latency, DataRange::Between(0.0, 600.0));
  _root.Float("AdFillRate", _ads.fillRate, DataRange::Between(0.0, 1.0));
  _root.Float("AdRetrySeconds", retry, DataRange::Between(0.1, 3600.0));
  _root.Float("RewardedAdSeconds", _ads.rewardedSeconds, DataRange::Between(0.0, 120.0));
  _root.Float("InterstitialAdSeconds", _ads.interstitialSeconds, DataRange::Between(0.0, 120.0));
  _ads.loadLatencySeconds = latency;
  _ads.retrySeconds = retry;
}
}  // namespace

std::optional<Platform::IMobileServicesSdk::eRegion> ServicesSettings::RegionFromName(std::string_view _name)
{
  using R = Platform::IMobileServicesSdk::eRegion;
  const std::string name = Lower(_name);
  // Walks the enum's own values, so a new region is matched by its ToString name without a change
  // here. Both sides are lowered, so "ineea" finds InEEA; a name that matches none gives no value.
  for (const R region : Platform::EnumValues<R>())
  {
    if (name == Lower(Platform::ToString(region)))
    {
      return region;
    }
  }
  return std::nullopt;
}

void ServicesSettings::SetDataFolder(const std::string& _folder)
{
  mobile.dataFolder = _folder;
  backend.dataFolder = _folder;
}

std::optional<ServicesSettings> ServicesSettings::Read(std::string_view _resourcePath,
                                                       std::vector<std::string>& _faults)
{
  ServicesSettings settings;
  // None of the reads below touches these three texts, so they hold whatever the file says.
  settings.mobile.ads.title = "Cannonhill";
  settings.mobile.ads.tagline = "Take the cannon. Hold the hill.";
  settings.mobile.ads.bannerText = "Cannonhill - race to the cannon!";
  Platform::DataReader reader;
  // The lambda writes into the local settings by reference, so it must have run by the time the
  // faults are collected below.
  reader.Load(_resourcePath,
              [&](DataNode& _root)
              {
                _root.Enum("Region", settings.mobile.region, &RegionFromName, "region",
                           Platform::EnumNameList<Platform::IMobileServicesSdk::eRegion>());
                _root.Int("RegionCheckFrames", settings.mobile.regionCheckFrames, DataRange::Between(0, 600));
                _root.Bool("ReCheckRegionIfNotInEEA", settings.reCheckRegionIfNotInEEA);
                Address(_root, "CollectorUrl", settings.backend.collectorUrl, &IsHttpUrl, "an http(s) address");
                Address(_root, "RemoteConfigSource", settings.backend.remoteConfigSource, &IsSource,
                        "an http(s) address or a file path");
                Address(_root, "DataPageUrl", settings.backend.dataPageUrl, &IsOpenable, "an address with a scheme");
                Address(_root, "StorePageUrl", settings.mobile.storePageUrl, &IsOpenable, "an address with a scheme");
                ReadAds(_root, settings.mobile.ads);
                _root.Int("MaxQueuedEvents", settings.backend.maxQueuedEvents, DataRange::Between(1, 1000000));
                _root.Int("UploadBatchSize", settings.backend.uploadBatchSize, DataRange::Between(1, 10000));
                _root.Int("UploadMaxRetries", settings.backend.uploadMaxRetries, DataRange::Between(0, 100));
                _root.Int("ReviewRequestsPerYear", settings.mobile.reviewRequestsPerYear, DataRange::Between(0, 365));
                _root.Int("ReviewMinDaysBetween", settings.mobile.reviewMinDaysBetween, DataRange::Between(0, 3650));
              });
  // Copied before the check, so the caller gets the faults even when no settings are returned;
  // earlier content of _faults is replaced.
  _faults = reader.Faults();
  if (!reader.Ok())
  {
    return std::nullopt;
  }
  return settings;
}
}  // namespace Morvel
