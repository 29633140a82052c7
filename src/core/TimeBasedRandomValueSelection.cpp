/*
 * Keeps one value in force until TimePersistance seconds have passed since the last selection, and
 * each of the three selection methods restarts that interval.
 */
#include "core/TimeBasedRandomValueSelection.h"

#include "core/MathHelpers.h"
#include "platform/runtime/Time.h"

namespace Morvel
{
namespace
{
float Now() { return static_cast<float>(Platform::Time::time()); }
}  // namespace

float TimeBasedRandomValueSelection::GetValue(bool _forceCurrent)
{
  // The last decision time starts at 0, so with TimePersistance 1 a new object returns its default
  // until the clock reaches 1.
  if (_forceCurrent || Now() - m_lastDecisionTime < TimePersistance)
  {
    return m_currentValue;
  }
  return SelectNewValue();
}

float TimeBasedRandomValueSelection::SelectNewValue()
{
  m_currentValue = MathHelpers::GetRandomRange(Min, Max);
  m_lastDecisionTime = Now();
  return m_currentValue;
}

float TimeBasedRandomValueSelection::SelectNewValuePositive()
{
  m_currentValue = Max;
  m_lastDecisionTime = Now();
  return m_currentValue;
}

float TimeBasedRandomValueSelection::SelectNewValueNegative()
{
  m_currentValue = Min;
  m_lastDecisionTime = Now();
  return m_currentValue;
}
}  // namespace Morvel
