/*
 * Builds the store link from the package identifier once, then returns the same string.
 */
#include "data/GAMECONSTANTS.h"

#include "platform/runtime/Application.h"

namespace Morvel
{
const std::string& GAMECONSTANTS::URL_STORE()
{
  static const std::string url = "market://details?id=" + Platform::Application::identifier();
  return url;
}
}  // namespace Morvel
