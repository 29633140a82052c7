#pragma once
// FinaleTemplates: the builders of the finale's templates: the pooled cannon balls (one
// kind per pool), the path-preview dot, the paint splat, the target marker and the
// podium's fireworks. Level scenes register them as prefabs and configure the
// pool with them; the numbers that vary per kind come in as plain records.

#include <string>

#include "platform/runtime/Runtime.h"

namespace Morvel
{
struct CannonBallKind
{
  std::string PoolName = "CannonBall";
  float Radius = 0.5F;  // at ball size 1
  Platform::Vector4 ShellColor{0.15F, 0.15F, 0.18F, 1.0F};
  float Bounciness = 0.3F;
  std::string Tag = "CannonBall";
  int Layer = 12;
};

class FinaleTemplates
{
 public:
  // The ball's root carries its body (mass 1), collider, renderer and CannonBall.
  static void BuildCannonBall(Platform::GameObject& _root, const CannonBallKind& _kind);
  static void BuildTrajectoryDot(Platform::GameObject& _root, const std::string& _poolName, int _layer);
  static void BuildSplat(Platform::GameObject& _root, const std::string& _poolName);
  static void BuildTargetMarker(Platform::GameObject& _root);
  // A fireworks launcher with three bursts above and behind its object (the podium's).
  static void BuildFireworks(Platform::GameObject& _root);
};
}  // namespace Morvel
