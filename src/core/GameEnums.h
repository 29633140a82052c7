#pragma once
// Enumerations that travel between subsystems in global signals, declared here with
// their underlying type only. Each is defined in full, with its values, by the subsystem
// that owns it (the flow manager's states, the race manager's states, the car models);
// the owning class names it as a nested type (SingletonFlowManager::eFlowState is this
// eFlowState). Declaring them here lets the signal catalogue carry them without core
// depending on the subsystems above it.

#include <cstdint>

namespace Morvel
{
enum class eFlowState : int32_t;
enum class eGameState : int32_t;
enum class eCarModels : int32_t;
}  // namespace Morvel
