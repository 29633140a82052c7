#include "flow/SingletonFlowManager.h"

namespace Morvel
{
void SingletonFlowManager::IncreaseLevel() {}
}  // namespace Morvel
