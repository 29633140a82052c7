#pragma once
// HttpUrl: an http or https address split into the part a client connects to
// ("http://host:port") and the path it asks for ("/events"). Anything else is refused.

#include <optional>
#include <string>

namespace Platform
{
struct HttpUrl
{
  std::string origin;  // scheme://host[:port]
  std::string path;    // begins with '/'

  static std::optional<HttpUrl> Parse(const std::string& _url);
  static bool IsHttp(const std::string& _text);
};
}  // namespace Platform
