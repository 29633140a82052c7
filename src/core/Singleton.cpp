/*
 * Logs the quit and sets the shared flag that stops Get from creating managers.
 */
#include "core/Singleton.h"

namespace Morvel
{
void Singleton<void>::OnApplicationQuit()
{
  DebugUtils::Log("Application is quitting [" + TypeNames::SimpleNameOfObject(*this) + "]");
  m_applicationIsQuitting = true;
}
}  // namespace Morvel
