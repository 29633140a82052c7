#pragma once
// Device: the services of the machine the game runs on: a short vibration (the
// gamepad's rumble, when one is connected) and opening a web or mail address in the
// desktop's default program.

#include <string>

namespace Platform
{
class Device
{
 public:
  // One short buzz of the first gamepad; nothing without one.
  static void Vibrate();
  // Starts xdg-open with the address as its only argument (no shell, so nothing in the
  // address is interpreted). Only addresses that begin with a scheme ("https:",
  // "mailto:", ...) are passed on, so an address can never read as an option. Returns
  // whether the opener started; a failure is reported.
  static bool OpenURL(const std::string& _url);
  // True for "scheme:rest" with a scheme of a letter followed by letters, digits, '+',
  // '-' or '.', and no control characters anywhere.
  static bool IsOpenableUrl(const std::string& _url);
  // The program that opens addresses (xdg-open); tests put a harmless one in its place.
  static void SetUrlOpener(std::string _program);
};
}  // namespace Platform
