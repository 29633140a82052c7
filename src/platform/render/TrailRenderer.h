#pragma once
// TrailRenderer: a ribbon left behind by its moving object (skid marks under the
// wheels). While `emitting`, the object's position is recorded after each frame's
// movement whenever it has moved minVertexDistance; every point fades and disappears
// `time` seconds after it was laid. The ribbon lies flat, across the direction of
// travel, at the recorded heights.

#include <deque>

#include "platform/render/Renderer.h"

namespace Platform
{
class TrailRenderer final : public Renderer
{
 public:
  struct Point
  {
    Vector3 position{0.0F};
    float age = 0.0F;
  };

  float time = 5.0F;
  float width = 0.3F;
  float minVertexDistance = 0.1F;
  Vector4 startColor{0.1F, 0.1F, 0.1F, 0.8F};
  Vector4 endColor{0.1F, 0.1F, 0.1F, 0.0F};

  bool emitting() const { return m_emitting; }
  // Switching off ends the current streak; the next switch-on starts a new one.
  void SetEmitting(bool _emitting);
  void Clear();
  const std::deque<Point>& points() const { return m_points; }
  // Ages the points by _seconds and records the current position; LateUpdate calls it.
  void Advance(float _seconds);

  void LateUpdate() override;
  void Collect(DrawList& _list) const override;

 protected:
  const std::shared_ptr<Material>& FallbackMaterial() const override;

 private:
  void AppendStreakBreak();

  bool m_emitting = true;
  // Streaks are separated by points flagged as breaks (no ribbon segment across them).
  std::deque<Point> m_points;
  std::deque<bool> m_breakBefore;
  bool m_pendingBreak = false;  // the next recorded point starts a new streak
};
}  // namespace Platform
