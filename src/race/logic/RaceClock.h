#pragma once
// RaceClock: the race's countdown and the cannon occupant's seconds. The occupant earns a
// point for every whole second on the seat; the fraction carries over from frame to frame
// but not to the next occupant.

namespace Morvel
{
class RaceClock
{
 public:
  struct Tick
  {
    bool Expired = false;  // the clock ran out in this frame (it is now stopped at 0)
    int Points = 0;        // whole seconds the occupant earned in this frame
  };

  void Start(float _seconds);
  void Stop() { m_running = false; }
  // Advances a running clock by one frame; nothing happens while it is stopped.
  Tick Advance(float _deltaTime, bool _cannonOccupied);
  // A new occupant starts from zero.
  void ResetCannonTimer() { m_cannonCarTimer = 0.0F; }

  bool IsRunning() const { return m_running; }
  float Remaining() const { return m_currentTimer; }
  float CannonTimer() const { return m_cannonCarTimer; }

 private:
  bool m_running = false;
  float m_currentTimer = 0.0F;
  float m_cannonCarTimer = 0.0F;
};
}  // namespace Morvel
