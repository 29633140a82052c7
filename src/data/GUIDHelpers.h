#pragma once
// GUIDHelpers: random identifiers for the player's anonymous user id.

#include <string>

class GUIDHelpers
{
 public:
  // A random (version 4) GUID as 32 lower-case hexadecimal digits, no hyphens or braces.
  static std::string GenerateGUID();
};
