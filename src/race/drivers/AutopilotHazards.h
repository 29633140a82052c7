#pragma once
// AutopilotHazards: what the autopilot knows of a level's moving hazards and of the
// cannon balls in play, as the stretches of road and lateral offsets they block (see
// AutopilotHazard).
//
// The level's hazards are read once: where each stands and how it moves (a pendulum
// swings its head across the road, a spinner turns its bar about its hub, a pole rises
// and sinks where it stands). A hazard the car will reach soon is then timed as a
// driver would time it: where the head or the bar will be while the car passes, with a
// margin for the guess; one further away blocks everything it can ever sweep. Only reads
// the scene: the hazards belong to the level.

#include <utility>
#include <vector>

#include "platform/runtime/ObjectsOfType.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Transform.h"
#include "platform/spline/Spline.h"
#include "race/drivers/LateralStretches.h"
#include "race/logic/AutopilotSteering.h"

namespace Morvel
{
class CannonBall;
class Pendulum;
class Spinner3D;

class AutopilotHazards
{
 public:
  // Parts of a hazard higher than this over the road pass over a car.
  static constexpr float CAR_HEIGHT = 2.4F;
  static constexpr float CAR_RADIUS = 1.0F;
  // Hazards reached within this many seconds are timed.
  static constexpr float TIMING_HORIZON = 1.4F;

  // Reads every pendulum, pole and spinner of the current scene (in the road's space).
  void Gather(const Platform::Spline& _road, const Platform::Transform& _roadSpace);
  bool Gathered() const { return m_gathered; }

  // The hazards as a car _distance down the road going _speed m/s down it meets them.
  std::vector<AutopilotHazard> Spans(float _distance, float _speed) const;
  // The same into _out (cleared first): a caller asking every frame reuses its storage.
  void Spans(float _distance, float _speed, std::vector<AutopilotHazard>& _out) const;

  // The cannon balls in play that such a car would meet within _horizon seconds: each
  // where the car would meet it, following its flight and its push back up the road
  // (it rolls on the road, and slides along a wall it runs into, as the game's balls do
  // on surfaces that do not bounce; the guess widens with time).
  std::vector<AutopilotHazard> IncomingBalls(const Platform::Transform& _roadSpace, float _halfWidth, float _distance,
                                             float _speed, float _horizon = 2.5F) const;
  // The same added to the end of _out.
  void IncomingBalls(const Platform::Transform& _roadSpace, float _halfWidth, float _distance, float _speed,
                     std::vector<AutopilotHazard>& _out, float _horizon = 2.5F) const;

 private:
  enum class eKind
  {
    Pendulum,
    Spinner,
    Pole
  };

  struct Source
  {
    eKind Kind = eKind::Pole;
    AutopilotHazard Sweep;  // everything it can ever block
    Platform::Ref<Pendulum> Swing;
    Platform::Ref<Spinner3D> Spin;
    float Lateral = 0.0F;  // of the pivot or hub
    float Height = 0.0F;   // of the pivot over the road
    // The moving part's points in its own frame (a pendulum's about its pivot, a bar's
    // about its hub: x across, y up, z along).
    std::vector<Platform::Vector3> Points;
    Platform::Vector3 RoadRight{1.0F, 0.0F, 0.0F};
    Platform::Vector3 RoadForward{0.0F, 0.0F, 1.0F};
  };

  // The lateral stretches the source blocks while a car _distance down the road going
  // _speed passes it, between _from and _to seconds from now, give or take _slack.
  // The stretch a pendulum's head can sweep at a car's height, and its points for timing.
  void AddPendulum(Pendulum& _pendulum, const Platform::Spline& _road, const Platform::Transform& _roadSpace);
  void Timed(const Source& _source, float _distance, float _speed, float _from, float _to, float _slack,
             std::vector<AutopilotHazard>& _out) const;
  // The lateral offsets each part blocks in that time, into m_blocked.
  void TimedSwing(const Source& _source, const Pendulum& _pendulum, float _from, float _to, float _slack) const;
  void TimedSpin(const Source& _source, const Spinner3D& _spinner, float _distance, float _speed, float _from,
                 float _to, float _slack) const;

  // A point of a spinner's bar turned by an angle a about the spinner's up axis lies
  // AlongCos cos a + AlongSin sin a + AlongUp down the road from the hub, and likewise
  // across it (the spinner's rotation of the moment folded in).
  struct SpinWave
  {
    float AlongCos, AlongSin, AlongUp;
    float AcrossCos, AcrossSin, AcrossUp;
  };

  // The road's frames every FRAME_SPACING metres, for following a ball quickly.
  static constexpr float FRAME_SPACING = 1.0F;
  struct RoadFrameSample
  {
    Platform::Vector3 position;
    Platform::Vector3 forward;
    Platform::Vector3 right;
    Platform::Vector3 up;
    float distance;
  };
  // The frame just behind _point, walking from _index.
  size_t Walk(const Platform::Vector3& _point, size_t _index) const;

  std::vector<Source> m_sources;
  std::vector<RoadFrameSample> m_frames;
  bool m_gathered = false;
  static constexpr size_t BLOCKED_ROOM = 8192;
  // Working lists of the timing, kept from frame to frame (their storage is reused).
  mutable std::vector<float> m_blocked;
  mutable std::vector<SpinWave> m_waves;
  mutable std::vector<LateralStretches::Stretch> m_stretches;
  mutable LateralStretches m_joiner;
  mutable Platform::ObjectsOfType<CannonBall> m_balls;
};
}  // namespace Morvel
