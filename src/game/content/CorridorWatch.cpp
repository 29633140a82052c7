/*
 * Times each participant's stretches away from the road, one frame per Observe call, and keeps the
 * longest with the place, car status and time at which it began. Records are keyed by participant
 * rather than by car, so a driver given another car keeps the same one. Finish settles who is
 * still outside, and is meant to run after the last Observe and before the results are read.
 */
#include "game/content/CorridorWatch.h"

#include <algorithm>
#include <cstdio>

#include "race/SingletonGameManager.h"
#include "race/SingletonRoadSpline.h"
#include "race/cars/PlayerCar.h"

namespace Morvel
{
namespace
{
std::vector<Player*> Participants(const SingletonGameManager& _race)
{
  std::vector<Player*> all;
  if (Player* player = _race.GetPlayer())
  {
    all.push_back(player);
  }
  for (const auto& enemy : _race.Enemies())
  {
    all.push_back(enemy.get());
  }
  return all;
}
}  // namespace

// m_keys and m_cars grow together, so an index found in one is valid in the other. The name and
// user flag are taken only when the key is first seen. The returned reference lasts until a later
// call adds a car, which may move the vector's storage.
CorridorWatch::Car& CorridorWatch::Entry(const void* _key, const std::string& _name, bool _user)
{
  const auto found = std::find(m_keys.begin(), m_keys.end(), _key);
  if (found != m_keys.end())
  {
    return m_cars[static_cast<size_t>(found - m_keys.begin())];
  }
  m_keys.push_back(_key);
  Car& car = m_cars.emplace_back();
  car.Name = _name;
  car.User = _user;
  return car;
}

void CorridorWatch::Observe(float _frameSeconds)
{
  const SingletonGameManager* race = SingletonGameManager::Exists() ? SingletonGameManager::Get(false) : nullptr;
  const SingletonRoadSpline* road = SingletonRoadSpline::Exists() ? SingletonRoadSpline::Get(false) : nullptr;
  if (race == nullptr || road == nullptr || !road->m_road)
  {
    return;
  }
  // Once set, this stays set, so frames after the race leaves Playing still count.
  m_started = m_started || race->GameState() == eGameState::Playing;
  if (!m_started)
  {
    return;
  }
  m_time += _frameSeconds;
  // Works on a copy, so m_shape keeps the caller's margins and each frame takes the road's current
  // size.
  RoadCorridorShape shape = m_shape;
  shape.HalfWidth = road->m_width * 0.5F;
  shape.Above = std::max(shape.Above, road->m_barrierHeight);
  const RoadCorridor corridor(road->m_road->spline(), shape);
  const Platform::Transform& space = road->m_road->transform();
  for (Player* participant : Participants(*race))
  {
    const PlayerCar* car = participant->GetPlayerCar();
    // A participant without a car keeps its record as it stands, so a stretch outside resumes when
    // a car is back.
    if (car == nullptr)
    {
      continue;
    }
    Car& entry = Entry(participant, participant->Settings.PlayerName, participant->IsUserControlled);
    // The spline is in the road's local space, so the car's world position is brought into it
    // first.
    const RoadCorridor::Place place = corridor.Locate(space.InverseTransformPoint(car->GetPosition()));
    if (place.Inside)
    {
      entry.OutsideNow = 0.0F;
      entry.EndedOutside = false;
      continue;
    }
    // Exactly zero means the last look found the car inside, or this is the first look, so a new
    // stretch starts here.
    if (entry.OutsideNow == 0.0F)
    {
      entry.Stretch = {place, car->GetStatus(), m_time};
    }
    entry.OutsideNow += _frameSeconds;
    entry.EndedOutside = true;
    // With frames of 0.02 s, three outside give 0.06; a later stretch of two reaches 0.04 and
    // leaves the record alone. A tie keeps the earlier stretch.
    if (entry.OutsideNow > entry.LongestOutside)
    {
      entry.LongestOutside = entry.OutsideNow;
      entry.Longest = entry.Stretch;
    }
  }
}

void CorridorWatch::Finish()
{
  for (Car& car : m_cars)
  {
    car.EndedOutside = car.OutsideNow > 0.0F;
  }
}

float CorridorWatch::LongestOutside() const
{
  float longest = 0.0F;
  for (const Car& car : m_cars)
  {
    longest = std::max(longest, car.LongestOutside);
  }
  return longest;
}

bool CorridorWatch::AnyEndedOutside() const
{
  return std::any_of(m_cars.begin(), m_cars.end(), [](const Car& _car) { return _car.EndedOutside; });
}

std::string CorridorWatch::Describe() const
{
  std::string text;
  for (const Car& car : m_cars)
  {
    if (car.LongestOutside <= 0.0F)
    {
      continue;
    }
    // snprintf cuts a line that does not fit, so a very long name can cost the end of its line.
    char line[256];
    std::snprintf(line, sizeof(line),
                  "%s%s: %.2f s outside%s, left at %.1f s in %s (%.1f m down the road, %.1f m lateral, %.1f m "
                  "high, %.1f m past the end)\n",
                  car.Name.c_str(), car.User ? " (player)" : "", car.LongestOutside,
                  car.EndedOutside ? ", still outside at the end" : "", car.Longest.Time,
                  std::string(PlayerCarStatusTable::Name(car.Longest.Status)).c_str(), car.Longest.Where.Distance,
                  car.Longest.Where.Lateral, car.Longest.Where.Height, car.Longest.Where.Along);
    text += line;
  }
  return text;
}
}  // namespace Morvel
