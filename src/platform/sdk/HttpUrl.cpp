/*
 * Splits an address by its text alone, with no decoding and no lookup.
 */
#include "platform/sdk/HttpUrl.h"

namespace Platform
{
bool HttpUrl::IsHttp(const std::string& _text)
{
  return _text.rfind("http://", 0) == 0 || _text.rfind("https://", 0) == 0;
}

std::optional<HttpUrl> HttpUrl::Parse(const std::string& _url)
{
  if (!IsHttp(_url))
  {
    return std::nullopt;
  }
  const size_t hostStart = _url.find("://") + 3;
  const size_t pathStart = _url.find('/', hostStart);
  HttpUrl parsed;
  parsed.origin = _url.substr(0, pathStart);
  parsed.path = pathStart == std::string::npos ? "/" : _url.substr(pathStart);
  const std::string host = parsed.origin.substr(hostStart);
  if (host.empty() || host.find_first_of(" \t\r\n@") != std::string::npos)
  {
    return std::nullopt;
  }
  for (char c : _url)
  {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
    {
      return std::nullopt;
    }
  }
  return parsed;
}
}  // namespace Platform
