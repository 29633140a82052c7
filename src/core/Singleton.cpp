#include "core/Singleton.h"

namespace Morvel
{
void Singleton<void>::OnApplicationQuit()
{
  Platform::Console::Log("Application is quitting [" + TypeNames::SimpleNameOfObject(*this) + "]");
  m_applicationIsQuitting = true;
}
}  // namespace Morvel
