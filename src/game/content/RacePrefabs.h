#pragma once
// RacePrefabs: the race's templates, registered by resource path at start-up:
//   race/prefabs/car                  the car template (sphere, body chain, labels, sparks)
//   cars/prefabs/<style>/<model>      the 26 car models, for each of the three styles
//   race/prefabs/cannon               the cannon with its seat and muzzle
//   race/prefabs/podium               the three places
//   race/prefabs/cannonball_<kind>    the cannon-ball kinds of the pool
//   race/prefabs/trajectory_dot       a dot of the cannon's path preview (pooled)
//   race/prefabs/splat                a paint splat (pooled)
//   race/prefabs/coin                 a coin (pooled)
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
  static constexpr const char* TRAJECTORY_DOT = "race/prefabs/trajectory_dot";
  static constexpr const char* SPLAT = "race/prefabs/splat";
  static constexpr const char* COIN = "race/prefabs/coin";
  static constexpr const char* SPARK_BURST = "race/prefabs/spark_burst";
  static constexpr const char* HIT_PUFF = "race/prefabs/hit_puff";
  static constexpr float COIN_ICON_SIZE = 72.0F;  // canvas units

  // Idempotent: registering again replaces the templates with identical ones.
  static void RegisterAll();
  static std::vector<std::string> CannonBallKinds();
  static std::string CannonBallPath(const std::string& _kind) { return "race/prefabs/cannonball_" + _kind; }
};
}  // namespace Morvel
