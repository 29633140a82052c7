#include "race/drivers/AutopilotHazards.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Engine.h"
#include "race/finale/CannonBall.h"
#include "race/obstacles/Pendulum.h"
#include "race/obstacles/Pole.h"
#include "race/obstacles/Spinner3D.h"

namespace Morvel
{
namespace
{
using Platform::Vector3;

constexpr float POINT_SPACING = 0.5F;  // metres between the points sampled over a part
// A far hazard's whole sweep is only a guess of what it will block: a late move towards
// it weighs a tenth of one towards a timed hazard.
constexpr float FAR_FIRMNESS = 0.1F;
// Seconds of doubt in when the car passes a timed hazard, and more per second ahead.
constexpr float TIMING_SLACK = 0.08F;
constexpr float TIMING_SLACK_PER_SECOND = 0.1F;

// Points over each box collider under _root, at most POINT_SPACING apart along each
// edge, in _frame's local space.
std::vector<Vector3> BoxPoints(const Platform::GameObject& _root, const Platform::Transform& _frame)
{
  std::vector<Vector3> points;
  for (const Platform::BoxCollider* box : _root.GetComponentsInChildren<Platform::BoxCollider>())
  {
    const Vector3 size = box->size();
    int steps[3];
    for (int axis = 0; axis < 3; ++axis)
    {
      steps[axis] = std::max(1, static_cast<int>(std::ceil(size[axis] / POINT_SPACING)));
    }
    for (int i = 0; i <= steps[0]; ++i)
    {
      for (int j = 0; j <= steps[1]; ++j)
      {
        for (int k = 0; k <= steps[2]; ++k)
        {
          const Vector3 share{static_cast<float>(i) / steps[0], static_cast<float>(j) / steps[1],
                              static_cast<float>(k) / steps[2]};
          const Vector3 local = box->center() + size * (share - 0.5F);
          points.push_back(_frame.InverseTransformPoint(box->transform().TransformPoint(local)));
        }
      }
    }
  }
  return points;
}

struct RoadFrame
{
  Platform::SplineSample Sample;
  float Lateral = 0.0F;
  float Height = 0.0F;
};

RoadFrame FrameAt(const Platform::Spline& _road, const Platform::Transform& _space, const Vector3& _world)
{
  RoadFrame frame;
  const Vector3 local = _space.InverseTransformPoint(_world);
  frame.Sample = _road.Project(local);
  frame.Lateral = glm::dot(local - frame.Sample.position, frame.Sample.right);
  frame.Height = glm::dot(local - frame.Sample.position, frame.Sample.up);
  return frame;
}

// A pendulum's swing angle (radians) at its phase _time: it starts at +angle at phase
// -1 and swings to -angle and back (the pendulum's own weight curve).
float SwingAngle(const Pendulum& _pendulum, float _time)
{
  return glm::radians(_pendulum.m_angle) * (1.0F - 2.0F * Pendulum::SwingWeight(_time));
}

}  // namespace

void AutopilotHazards::Gather(const Platform::Spline& _road, const Platform::Transform& _roadSpace)
{
  m_sources.clear();
  m_gathered = true;
  // Room for the offsets a timed hazard blocks, taken once rather than grown mid-race.
  m_blocked.reserve(BLOCKED_ROOM);
  m_frames.clear();
  for (float d = 0.0F; d <= _road.Length(); d += FRAME_SPACING)
  {
    const Platform::SplineSample sample = _road.EvaluateAtDistance(d);
    m_frames.push_back({sample.position, sample.forward, sample.right, sample.up, sample.distance});
  }
  const Platform::Engine& engine = Platform::Engine::Current();
  for (Pendulum* pendulum : engine.FindObjectsOfType<Pendulum>())
  {
    AddPendulum(*pendulum, _road, _roadSpace);
  }
  for (Spinner3D* spinner : engine.FindObjectsOfType<Spinner3D>())
  {
    const Platform::Transform& rotor = spinner->transform();
    const RoadFrame frame = FrameAt(_road, _roadSpace, rotor.position());
    Source source;
    source.Kind = eKind::Spinner;
    source.Spin = spinner;
    source.Lateral = frame.Lateral;
    source.Height = frame.Height;
    source.Points = BoxPoints(spinner->gameObject(), rotor);
    source.RoadRight = _roadSpace.TransformDirection(frame.Sample.right);
    source.RoadForward = _roadSpace.TransformDirection(frame.Sample.forward);
    float reach = 0.5F;
    for (const Vector3& p : source.Points)
    {
      reach = std::max(reach, std::hypot(p.x, p.z));
    }
    source.Sweep = {frame.Sample.distance, reach, frame.Lateral - reach, frame.Lateral + reach};
    m_sources.push_back(std::move(source));
  }
  for (const Pole* pole : engine.FindObjectsOfType<Pole>())
  {
    const RoadFrame frame = FrameAt(_road, _roadSpace, pole->transform().position());
    Source source;
    source.Kind = eKind::Pole;
    source.Sweep = {frame.Sample.distance, 0.5F, frame.Lateral, frame.Lateral};
    for (const Vector3& p : BoxPoints(pole->gameObject(), _roadSpace))
    {
      const Vector3 offset = p - frame.Sample.position;
      const float lateral = glm::dot(offset, frame.Sample.right);
      source.Sweep.LateralMin = std::min(source.Sweep.LateralMin, lateral);
      source.Sweep.LateralMax = std::max(source.Sweep.LateralMax, lateral);
      source.Sweep.HalfLength = std::max(source.Sweep.HalfLength, std::abs(glm::dot(offset, frame.Sample.forward)));
    }
    m_sources.push_back(std::move(source));
  }
  std::sort(m_sources.begin(), m_sources.end(),
            [](const Source& _a, const Source& _b) { return _a.Sweep.Distance < _b.Sweep.Distance; });
}

void AutopilotHazards::AddPendulum(Pendulum& _pendulum, const Platform::Spline& _road,
                                   const Platform::Transform& _roadSpace)
{
  Pendulum* pendulum = &_pendulum;
  const Platform::Transform& pivot = pendulum->transform();
  const RoadFrame frame = FrameAt(_road, _roadSpace, pivot.position());
  Source source;
  source.Kind = eKind::Pendulum;
  source.Swing = pendulum;
  source.Lateral = frame.Lateral;
  source.Height = frame.Height;
  source.Points = BoxPoints(pendulum->gameObject(), pivot);
  source.Sweep = {frame.Sample.distance, 0.5F, frame.Lateral, frame.Lateral};
  // Everything the head comes down to a car's height anywhere in its swing.
  const float angle = glm::radians(std::abs(pendulum->m_angle));
  constexpr int STEPS = 24;
  bool any = false;
  for (int i = 0; i <= STEPS; ++i)
  {
    const float theta = -angle + 2.0F * angle * static_cast<float>(i) / STEPS;
    for (const Vector3& p : source.Points)
    {
      const float x = p.x * std::cos(theta) - p.y * std::sin(theta);
      const float y = p.x * std::sin(theta) + p.y * std::cos(theta);
      if (frame.Height + y > CAR_HEIGHT)
      {
        continue;
      }
      const float lateral = frame.Lateral + x;
      source.Sweep.LateralMin = any ? std::min(source.Sweep.LateralMin, lateral) : lateral;
      source.Sweep.LateralMax = any ? std::max(source.Sweep.LateralMax, lateral) : lateral;
      source.Sweep.HalfLength = std::max(source.Sweep.HalfLength, std::abs(p.z));
      any = true;
    }
  }
  m_sources.push_back(std::move(source));
}

std::vector<AutopilotHazard> AutopilotHazards::Spans(float _distance, float _speed) const
{
  std::vector<AutopilotHazard> spans;
  Spans(_distance, _speed, spans);
  return spans;
}

void AutopilotHazards::Spans(float _distance, float _speed, std::vector<AutopilotHazard>& _out) const
{
  std::vector<AutopilotHazard>& spans = _out;
  spans.clear();
  const float speed = std::max(_speed, 1.0F);
  for (const Source& source : m_sources)
  {
    const float start = source.Sweep.Distance - source.Sweep.HalfLength - CAR_RADIUS;
    const float end = source.Sweep.Distance + source.Sweep.HalfLength + CAR_RADIUS;
    const float from = (start - _distance) / speed;
    const float to = (end - _distance) / speed;
    if (to < 0.0F)
    {
      continue;  // passed
    }
    if (source.Kind == eKind::Pole)
    {
      spans.push_back(source.Sweep);
      continue;
    }
    if (from > TIMING_HORIZON)
    {
      AutopilotHazard guess = source.Sweep;
      guess.Firmness = FAR_FIRMNESS;
      spans.push_back(guess);
      continue;
    }
    // The guess of when the car passes grows looser the further away it is.
    const float slack = TIMING_SLACK + TIMING_SLACK_PER_SECOND * std::max(from, 0.0F);
    Timed(source, _distance, speed, std::max(from, 0.0F), to, slack, spans);
  }
}

void AutopilotHazards::Timed(const Source& _source, float _distance, float _speed, float _from, float _to, float _slack,
                             std::vector<AutopilotHazard>& _out) const
{
  m_blocked.clear();
  if (_source.Kind == eKind::Pendulum)
  {
    const Pendulum* pendulum = _source.Swing.Get();
    if (pendulum == nullptr)
    {
      _out.push_back(_source.Sweep);
      return;
    }
    TimedSwing(_source, *pendulum, _from, _to, _slack);
  }
  else
  {
    const Spinner3D* spinner = _source.Spin.Get();
    if (spinner == nullptr)
    {
      _out.push_back(_source.Sweep);
      return;
    }
    TimedSpin(_source, *spinner, _distance, _speed, _from, _to, _slack);
  }
  m_joiner.Join(m_blocked, 2.0F * CAR_RADIUS, m_stretches);
  for (const auto& [low, high] : m_stretches)
  {
    _out.push_back({_source.Sweep.Distance, _source.Sweep.HalfLength, low, high});
  }
}

void AutopilotHazards::TimedSwing(const Source& _source, const Pendulum& _pendulum, float _from, float _to,
                                  float _slack) const
{
  // Where the head is at any moment the car may be passing: every point of it at a car's
  // height blocks its lateral offset.
  constexpr float STEP = 0.02F;
  for (float t = std::max(_from - _slack, 0.0F); t <= _to + _slack + 1e-4F; t += STEP)
  {
    const float theta = SwingAngle(_pendulum, _pendulum.CurrentTime() + _pendulum.m_speed * t);
    const float sine = std::sin(theta);
    const float cosine = std::cos(theta);
    for (const Vector3& p : _source.Points)
    {
      const float y = p.x * sine + p.y * cosine;
      if (_source.Height + y <= CAR_HEIGHT)
      {
        m_blocked.push_back(_source.Lateral + p.x * cosine - p.y * sine);
      }
    }
  }
}

void AutopilotHazards::TimedSpin(const Source& _source, const Spinner3D& _spinner, float _distance, float _speed,
                                 float _from, float _to, float _slack) const
{
  // Where the bar is while the car crosses the disc it sweeps: a point of the bar blocks
  // its lateral offset when it lies level with the car along the road at some moment of
  // the car's passing, _from + k STEP, with the bar as it is at that moment give or take
  // the slack, early by -_slack + j STEP. The bar's moments are thus shared by the car's,
  // _from - _slack + (k + j) STEP: each is turned to once, and each point at it is
  // compared with the car's nearest moment among those that see it.
  constexpr float STEP = 0.02F;
  constexpr float LEVEL = CAR_RADIUS + 0.5F;
  const int moments = static_cast<int>((_to - _from + 1e-4F) / STEP) + 1;
  const int earlies = static_cast<int>((2.0F * _slack + 1e-4F) / STEP) + 1;
  const Platform::Quaternion undo = glm::conjugate(_spinner.transform().rotation());
  const Vector3 forward = undo * _source.RoadForward;
  const Vector3 right = undo * _source.RoadRight;
  // Turned by a about up, p goes to (p.x cos a + p.z sin a, p.y, p.z cos a - p.x sin a).
  m_waves.clear();
  for (const Vector3& p : _source.Points)
  {
    m_waves.push_back({forward.x * p.x + forward.z * p.z, forward.x * p.z - forward.z * p.x, forward.y * p.y,
                       right.x * p.x + right.z * p.z, right.x * p.z - right.z * p.x, right.y * p.y});
  }
  const float carStart = _distance + _speed * _from - _source.Sweep.Distance;
  const float carStep = _speed * STEP;
  for (int moment = 0; moment < moments + earlies - 1; ++moment)
  {
    const float angle =
        glm::radians(_spinner.m_spinSpeedY * std::max(_from - _slack + static_cast<float>(moment) * STEP, 0.0F));
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    const auto first = static_cast<float>(std::max(0, moment - (earlies - 1)));
    const auto last = static_cast<float>(std::min(moments - 1, moment));
    for (const SpinWave& wave : m_waves)
    {
      const float along = wave.AlongCos * cosine + wave.AlongSin * sine + wave.AlongUp;
      const float nearest = std::clamp(std::round((along - carStart) / carStep), first, last);
      if (std::abs(carStart + carStep * nearest - along) <= LEVEL)
      {
        m_blocked.push_back(_source.Lateral + wave.AcrossCos * cosine + wave.AcrossSin * sine + wave.AcrossUp);
      }
    }
  }
}

size_t AutopilotHazards::Walk(const Vector3& _point, size_t _index) const
{
  size_t index = std::min(_index, m_frames.size() - 2);
  while (index + 2 < m_frames.size() &&
         glm::dot(_point - m_frames[index + 1].position, m_frames[index + 1].forward) > 0.0F)
  {
    ++index;
  }
  while (index > 0 && glm::dot(_point - m_frames[index].position, m_frames[index].forward) < 0.0F)
  {
    --index;
  }
  return index;
}

std::vector<AutopilotHazard> AutopilotHazards::IncomingBalls(const Platform::Transform& _roadSpace, float _halfWidth,
                                                             float _distance, float _speed, float _horizon) const
{
  std::vector<AutopilotHazard> hazards;
  IncomingBalls(_roadSpace, _halfWidth, _distance, _speed, hazards, _horizon);
  return hazards;
}

void AutopilotHazards::IncomingBalls(const Platform::Transform& _roadSpace, float _halfWidth, float _distance,
                                     float _speed, std::vector<AutopilotHazard>& _out, float _horizon) const
{
  std::vector<AutopilotHazard>& hazards = _out;
  if (m_frames.size() < 2)
  {
    return;
  }
  constexpr float STEP = 0.05F;
  constexpr float MARGIN = 0.4F;      // the ball's bounces and the car's own wobble
  constexpr float WALL_GRIP = 0.35F;  // the friction of a ball on a wall
  // A ball's path is a guess, but its hit sends the car back to the start: the plan
  // takes a pendulum's push rather than a ball.
  constexpr float BALL_PENALTY = 1000.0F;
  constexpr float SPREAD = 0.8F;  // metres of lateral doubt per second ahead
  const Vector3 gravity = _roadSpace.InverseTransformDirection(Platform::PhysicsWorld::Get().gravity());
  for (const CannonBall* ball : m_balls.Find(Platform::Engine::Current()))
  {
    const Platform::RigidBody* body = ball->RigidBody();
    const auto* sphere = ball->GetComponent<Platform::SphereCollider>();
    if (body == nullptr || sphere == nullptr || body->isKinematic())
    {
      continue;
    }
    const Vector3 scale = ball->transform().lossyScale();
    const float radius = sphere->radius() * std::max({scale.x, scale.y, scale.z});
    // Followed along the road itself, bends, slope and walls.
    Vector3 position = _roadSpace.InverseTransformPoint(body->position());
    Vector3 velocity = _roadSpace.InverseTransformDirection(body->velocity());
    const Vector3 acceleration = gravity + _roadSpace.InverseTransformDirection(ball->ForwardForce());
    size_t index = Walk(position, m_frames.size() / 2);
    for (float t = 0.0F; t <= _horizon; t += STEP)
    {
      index = Walk(position, index);
      const RoadFrameSample& frame = m_frames[index];
      const Vector3 offset = position - frame.position;
      const float along = frame.distance + glm::dot(offset, frame.forward);
      float lateral = glm::dot(offset, frame.right);
      float height = glm::dot(offset, frame.up);
      if (along <= _distance + _speed * t + radius + 1.0F)
      {
        if (height - radius < CAR_HEIGHT && along >= _distance - 2.0F)
        {
          // The further off the meeting, the looser the guess of where the ball will be.
          const float margin = MARGIN + SPREAD * t;
          hazards.push_back(
              {along, radius + MARGIN, lateral - radius - margin, lateral + radius + margin, BALL_PENALTY});
        }
        break;
      }
      if (height < radius)  // a ball does not sink into the road: it rolls on
      {
        position += frame.up * (radius - height);
        velocity -= frame.up * std::min(0.0F, glm::dot(velocity, frame.up));
        height = radius;
      }
      // The walls (and the barriers over them) stop a ball's way across without a
      // bounce, and their grip slows it along them.
      const float side = _halfWidth - radius;
      if (std::abs(lateral) > side)
      {
        const float sign = lateral < 0.0F ? -1.0F : 1.0F;
        position -= frame.right * (lateral - sign * side);
        const float across = glm::dot(velocity, frame.right);
        if (across * sign > 0.0F)
        {
          velocity -= frame.right * across;
          const Vector3 glide = velocity - frame.up * glm::dot(velocity, frame.up);
          const float speed = glm::length(glide);
          if (speed > 1e-3F)
          {
            velocity -= glide * (std::min(speed, WALL_GRIP * std::abs(across)) / speed);
          }
        }
        lateral = sign * side;
      }
      velocity += acceleration * STEP;
      position += velocity * STEP;
    }
  }
}

}  // namespace Morvel
