#pragma once
// The editing keys the interface's text fields react to.

namespace Platform
{
enum class UIKey
{
  Backspace,
  Return
};
}  // namespace Platform
