/*
 * Passes an address to the device to open, and percent-encodes text byte by byte for use inside an
 * address.
 */
#include "services/NetworkingHelpers.h"

#include "core/DebugUtils.h"
#include "platform/runtime/Device.h"

namespace Morvel
{
bool NetworkingHelpers::OpenURL(const std::string& _url)
{
  DebugUtils::Log("Opening URL: " + _url);
  return Platform::Device::OpenURL(_url);
}

std::string NetworkingHelpers::EscapeUriComponent(const std::string& _text)
{
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : _text)
  {
    // The unsigned copy keeps bytes from 0x80 up positive, so the shift below gives a HEX index of
    // 0 to 15; '+' is 0x2B and becomes %2B.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '_' || byte == '.' || byte == '~';
    if (plain)
    {
      escaped += c;
      continue;
    }
    escaped += '%';
    escaped += HEX[byte >> 4];
    escaped += HEX[byte & 0x0F];
  }
  return escaped;
}
}  // namespace Morvel
