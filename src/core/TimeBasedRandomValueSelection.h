#pragma once
// TimeBasedRandomValueSelection: a value drawn at random between Min and Max that stays
// in force for TimePersistance seconds of game time before the next draw (computer
// drivers use it to vary their steering and speed).

namespace Morvel
{
struct TimeBasedRandomValueSelection
{
  float TimePersistance = 1.0F;
  float Min = 0.0F;
  float Max = 1.0F;
  float DefaultValue = 0.0F;

  TimeBasedRandomValueSelection() = default;
  TimeBasedRandomValueSelection(float _timePersistance, float _min, float _max, float _defaultValue)
      : TimePersistance(_timePersistance),
        Min(_min),
        Max(_max),
        DefaultValue(_defaultValue),
        m_currentValue(_defaultValue)
  {
  }

  float GetValue(bool _forceCurrent);
  float SelectNewValue();
  float SelectNewValuePositive();
  float SelectNewValueNegative();

 private:
  float m_currentValue = 0.0F;
  float m_lastDecisionTime = 0.0F;
};
}  // namespace Morvel
