#pragma once
// CorridorWatch: watches every car of a running race and tells how long each spends off
// the road corridor (see RoadCorridor): the longest stretch outside, whether it was
// outside when the race ended, and where it was when it left. Fed one frame at a time
// by whoever steps the race (the corridor check tool and its test); it only reads the
// race, which owns the cars.

#include <string>
#include <vector>

#include "race/logic/PlayerCarStatus.h"
#include "race/road/RoadCorridor.h"

namespace Morvel
{
class CorridorWatch
{
 public:
  // Where and when a stretch outside began.
  struct Departure
  {
    RoadCorridor::Place Where;
    ePlayerCarStatus Status = ePlayerCarStatus::None;
    double Time = 0.0;  // seconds since the race started
  };

  struct Car
  {
    std::string Name;
    bool User = false;
    float OutsideNow = 0.0F;      // seconds of the current stretch outside
    float LongestOutside = 0.0F;  // seconds
    bool EndedOutside = false;
    Departure Longest;  // where the longest stretch began
    Departure Stretch;  // where the current (or last) stretch began
  };

  // The corridor's width and height are the level's own (the road's walls and barriers);
  // _shape gives the margins.
  explicit CorridorWatch(const RoadCorridorShape& _shape = {}) : m_shape(_shape) {}

  // Looks at every car of the current race once; _frameSeconds is the frame's length.
  // Cars are counted from the first Playing frame on.
  void Observe(float _frameSeconds);
  // At the race's end: which cars stand outside.
  void Finish();

  const std::vector<Car>& Cars() const { return m_cars; }
  float LongestOutside() const;
  bool AnyEndedOutside() const;
  // One line per car that left the corridor.
  std::string Describe() const;

 private:
  Car& Entry(const void* _key, const std::string& _name, bool _user);
  bool Outside(const void* _car) const;

  RoadCorridorShape m_shape;
  std::vector<const void*> m_keys;
  std::vector<Car> m_cars;
  bool m_started = false;
  double m_time = 0.0;
};
}  // namespace Morvel
