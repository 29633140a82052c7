#pragma once
// PhysicsSettings: the world's tunables, from "settings/physics" when that file exists
// (keys as the fields below; missing keys keep their defaults).

#include <string_view>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
struct PhysicsSettings
{
  Vector3 gravity{0.0F, -9.81F, 0.0F};
  bool queriesHitTriggers = true;
  float sleepLinearSpeed = 0.05F;   // below these a body may fall asleep after 2 s
  float sleepAngularSpeed = 0.05F;  // (radians per second)
  int solverIterations = 10;

  // Defaults, overridden by the settings file when it exists; a bad file is reported
  // and the defaults are kept.
  static PhysicsSettings Load(std::string_view _resourcePath = "settings/physics");
};
}  // namespace Platform
