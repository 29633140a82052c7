#pragma once
// CannonBallSounds: the thump of a cannon ball landing, louder the harder it lands, on
// the ball's own object (it hears the ball's contacts). A ball that bounces along the
// road thumps at each real bounce, not at every touch of a roll.

#include "platform/runtime/Component.h"

namespace Morvel
{
class CannonBallSounds final : public Platform::Component
{
 public:
  // Impacts slower than this (m/s) are not heard; at m_fullSpeed the thump is full.
  float m_minSpeed = 3.0F;
  float m_fullSpeed = 25.0F;

  int ImpactsPlayed() const { return m_impacts; }

  void OnEnable() override { m_lastImpact = -1.0; }
  void OnCollisionEnter(const Platform::Collision& _collision) override;

 private:
  double m_lastImpact = -1.0;
  int m_impacts = 0;
};
}  // namespace Morvel
