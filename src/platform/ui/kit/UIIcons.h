#pragma once
// UIIcons: the small pictures the screens use, drawn by code and served by resource path
// through the texture library, so the kit needs no picture files: "ui/icons/coin" (a gold
// coin), "ui/icons/key" (a key), "ui/icons/ring" and "ui/icons/disc" (a touch joystick's
// base and knob, white to be tinted). Registering is idempotent.

namespace Platform
{
class UIIcons
{
 public:
  static constexpr const char* COIN = "ui/icons/coin";
  static constexpr const char* KEY = "ui/icons/key";
  static constexpr const char* RING = "ui/icons/ring";
  static constexpr const char* DISC = "ui/icons/disc";

  static void RegisterAll();
};
}  // namespace Platform
