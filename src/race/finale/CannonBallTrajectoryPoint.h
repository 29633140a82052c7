#pragma once
// CannonBallTrajectoryPoint: one dot of the cannon's path preview, lent by the pool
// (category CannonBallTrajectory). The cannon places it; it has no behaviour of its own.

#include "core/SimplePoolableComponent.h"

namespace Morvel
{
class CannonBallTrajectoryPoint : public SimplePoolableComponent
{
};
}  // namespace Morvel
