#pragma once
// UIIcons: the small pictures the screens use, drawn by code and served by resource path
// through the texture library, so the kit needs no picture files: "ui/icons/coin" (a gold
// coin) and "ui/icons/key" (a key). Registering is idempotent.

namespace Platform
{
class UIIcons
{
 public:
  static constexpr const char* COIN = "ui/icons/coin";
  static constexpr const char* KEY = "ui/icons/key";

  static void RegisterAll();
};
}  // namespace Platform
