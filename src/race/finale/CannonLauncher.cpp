#include "race/finale/CannonLauncher.h"

#include "core/DebugUtils.h"
#include "core/GlobalPool.h"
#include "core/MathHelpers.h"
#include "race/cars/PlayerCar.h"

namespace Morvel
{
std::string CannonLauncher::SelectRandomCannonBallType()
{
  DebugUtils::Assert(m_randomCannonBallType < 0 && m_randomCannonBallTypeName.empty(),
                     "Selection of the cannon ball type already done", this);
  const GlobalPool* pool = GlobalPool::Exists() ? GlobalPool::Get(false) : nullptr;
  const int count = pool != nullptr ? pool->GetNumberSubCategoriesOf(ePoolCategory::CannonBall) : 0;
  if (count <= 0)
  {
    DebugUtils::LogError("No cannon ball pools to choose from", this);
    return m_randomCannonBallTypeName;
  }
  m_randomCannonBallType = MathHelpers::GetRandomInt(count);
  m_randomCannonBallTypeName = pool->GetSubCategoryName(ePoolCategory::CannonBall, m_randomCannonBallType);
  return m_randomCannonBallTypeName;
}

void CannonLauncher::Start()
{
  DebugUtils::Assert(m_randomCannonBallType >= 0, "Invoke the selection of the cannon ball type", this);
}

void CannonLauncher::SetDriver(PlayerCar* _driver, float _driverBallSize)
{
  m_currentDriver = _driver;
  m_currentDriverBallSize = _driverBallSize;
  m_lastHorizontal = 0.0F;
  m_lastVertical = 0.0F;
}

void CannonLauncher::SwitchOff() { SetDriver(nullptr, 0.0F); }
}  // namespace Morvel
