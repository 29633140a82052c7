/*
 * Makes a random identifier from 16 bytes, taken from OpenSSL or, when that fails, from
 * std::random_device, and spells them as 32 hexadecimal digits.
 */
#include "data/GUIDHelpers.h"

#include <array>
#include <cstdint>
#include <random>

#include <openssl/rand.h>

#include "core/DebugUtils.h"

std::string GUIDHelpers::GenerateGUID()
{
  std::array<uint8_t, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
  {
    // The system's generator still gives a usable random id.
    DebugUtils::LogError("OpenSSL random bytes unavailable, using the system generator", "ID");
    std::random_device device;
    for (uint8_t& b : bytes)
    {
      b = static_cast<uint8_t>(device());
    }
  }
  // Only the high nibble is fixed, so 0xFF becomes 0x4F and the 13th digit is always 4.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char HEX[] = "0123456789abcdef";
  std::string guid;
  guid.reserve(32);
  for (uint8_t b : bytes)
  {
    guid += HEX[b >> 4];
    guid += HEX[b & 0x0F];
  }
  DebugUtils::Log("GUID: " + guid, "ID");
  return guid;
}
