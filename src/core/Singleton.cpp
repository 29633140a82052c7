#include "core/Singleton.h"

namespace Morvel
{
void Singleton<void>::OnApplicationQuit()
{
  DebugUtils::Log("Application is quitting [" + TypeNames::SimpleNameOfObject(*this) + "]");
  m_applicationIsQuitting = true;
}

const char* ToString(Instantiation _value)
{
  switch (_value)
  {
    case Instantiation::DoNotInstantiate:
      return "DoNotInstantiate";
    case Instantiation::Volatile:
      return "Volatile";
    case Instantiation::Persistent:
      return "Persistent";
  }
  return "Unknown";
}
}  // namespace Morvel
