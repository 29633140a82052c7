#pragma once
// NotificationContent: what a local notification shows, as handed to the SDK.

#include <string>

namespace Morvel
{
struct NotificationContent
{
  std::string title;
  std::string subtitle;
  std::string body;
  std::string categoryId;
  std::string smallIcon;
  std::string largeIcon;
};
}  // namespace Morvel
