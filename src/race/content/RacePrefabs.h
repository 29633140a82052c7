#pragma once
// RacePrefabs: the race's templates, registered by resource path at start-up:
//   race/prefabs/car                  the car template (sphere, body chain, labels, sparks)
//   cars/prefabs/<style>/<model>      the 26 car models, for each of the three styles
//   race/prefabs/cannon               the cannon with its seat and muzzle
//   race/prefabs/podium               the three places
//   race/prefabs/cannonball_<kind>    the cannon-ball kinds of the pool
// Builders read their numbers from assets/ (the catalogue's looks).

#include <string>
#include <vector>

namespace Morvel
{
class RacePrefabs
{
 public:
  static constexpr const char* CAR_TEMPLATE = "race/prefabs/car";
  static constexpr const char* CANNON = "race/prefabs/cannon";
  static constexpr const char* PODIUM = "race/prefabs/podium";

  // Idempotent: registering again replaces the templates with identical ones.
  static void RegisterAll();
  static std::vector<std::string> CannonBallKinds();
  static std::string CannonBallPath(const std::string& _kind) { return "race/prefabs/cannonball_" + _kind; }
};
}  // namespace Morvel
