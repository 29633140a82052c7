/*
 * Each physics step either waits out a rest or moves the phase, then places the object by a lerp
 * between two points that Start fixes. Move flags an end on reaching it and reverses the
 * direction; Rest clears the flag once the pause is over.
 */
#include "race/obstacles/Pole.h"

#include "core/SingletonTimeManager.h"
#include "race/RaceMath.h"
#include "race/obstacles/KinematicMover.h"

namespace Morvel
{
void Pole::Start()
{
  m_startAtTop = transform().position();
  m_endAtBottom = m_startAtTop - transform().up() * m_lowerPos;
  m_time = m_initialTime;
  Apply(true);
}

void Pole::FixedUpdate()
{
  const float dt = SingletonTimeManager::FixedDeltaTime();
  // The step that ends a rest also moves, so a pause of 0 costs no step.
  if (m_reachedExtreme && Rest(dt))
  {
    return;
  }
  Move(dt);
  Apply(false);
}

bool Pole::Rest(float _dt)
{
  // About to rise means it rests at the bottom, about to lower at the top.
  const float pause = m_raising ? m_pauseAtBottom : m_pauseAtTop;
  m_pauseTime += _dt;
  if (m_pauseTime < pause)
  {
    return true;
  }
  m_reachedExtreme = false;
  m_pauseTime = 0.0F;
  return false;
}

void Pole::Move(float _dt)
{
  if (m_raising)
  {
    m_time -= m_speedRaise * _dt;
    if (m_time <= 0.0F)
    {
      // Overshoot is dropped, so the rest begins exactly at the top.
      m_time = 0.0F;
      m_raising = false;
      m_reachedExtreme = true;
    }
    return;
  }
  m_time += m_speedLower * _dt;
  if (m_time >= 1.0F)
  {
    m_time = 1.0F;
    m_raising = true;
    m_reachedExtreme = true;
  }
}

void Pole::Apply(bool _teleport)
{
  KinematicMover::Place(transform(), RaceMath::Lerp(m_startAtTop, m_endAtBottom, m_time), _teleport);
}
}  // namespace Morvel
