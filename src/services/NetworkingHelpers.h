#pragma once
// NetworkingHelpers: opening a web or mail address for the player, through the device's
// safe opener (no shell; only addresses with a scheme are passed on).

#include <string>

namespace Morvel
{
class NetworkingHelpers
{
 public:
  static bool OpenURL(const std::string& _url);
  // Percent-encodes everything but letters, digits and "-_.~", so a value keeps its
  // meaning inside a query string (Base64's '+', '/' and '=' would not).
  static std::string EscapeUriComponent(const std::string& _text);
};
}  // namespace Morvel
