// Opening addresses: only well-formed ones, and through an argument list.

#include <gtest/gtest.h>

#include "platform/runtime/Device.h"
#include "support/ConsoleCapture.h"

using namespace Platform;

namespace
{
// Runs the address check over a table of good and bad strings, then opens addresses with a
// harmless and a missing opener, looking in the console for the reason of each failure. The opener
// set is static and outlasts a test, so the second test ends by naming xdg-open.
TEST(DeviceTest, OnlyAddressesWithASchemeCanBeOpened)
{
  struct Case
  {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://example.org/terms?token=a+b", true},
      {"mailto:support@example.org?subject=Hi%20there", true},
      {"market://details?id=com.example.game", true},
      {"--help", false},  // would read as an option of the opener
      {"-https://x", false},
      {"example.org", false},
      {":nothing", false},
      {"https:", false},
      {"https://a\nb", false},
      {"", false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(Device::IsOpenableUrl(c.url), c.openable);
  }
}

TEST(DeviceTest, OpeningStartsTheOpenerAndReportsWhenItCannot)
{
  TestSupport::ConsoleCapture console;
  Device::SetUrlOpener("true");  // accepts any argument and does nothing
  EXPECT_TRUE(Device::OpenURL("https://example.org/$(touch /tmp/x);rm"));
  // The address check has to refuse this one: the opener true would have taken the argument and
  // succeeded.
  EXPECT_FALSE(Device::OpenURL("--version"));
  EXPECT_TRUE(console.Contains("refusing to open"));
  Device::SetUrlOpener("/nonexistent/opener");
  EXPECT_FALSE(Device::OpenURL("https://example.org"));
  EXPECT_TRUE(console.Contains("could not start /nonexistent/opener"));
  Device::SetUrlOpener("xdg-open");
}
}  // namespace
