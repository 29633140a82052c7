#include "race/logic/AutopilotSteering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Morvel
{
namespace
{
// The free stretches of [_low, _high] once the blocked stretches (sorted here) are taken
// out, into _gaps.
void FreeGaps(std::vector<std::pair<float, float>>& _blocked, float _low, float _high,
              std::vector<std::pair<float, float>>& _gaps)
{
  std::sort(_blocked.begin(), _blocked.end());
  _gaps.clear();
  float from = _low;
  for (const auto& [blockLow, blockHigh] : _blocked)
  {
    if (blockLow > from)
    {
      _gaps.emplace_back(from, std::min(blockLow, _high));
    }
    from = std::max(from, blockHigh);
  }
  if (from < _high)
  {
    _gaps.emplace_back(from, _high);
  }
  std::erase_if(_gaps, [](const auto& _gap) { return _gap.second <= _gap.first; });
}
// A stretch of lateral offsets a plan may pass a gate in, and what passing there costs.
struct Opening
{
  float From = 0.0F;
  float To = 0.0F;
  float Penalty = 0.0F;
};

// Hazards that overlap along the road, with the openings they leave.
struct Gate
{
  float Start = 0.0F;
  float End = 0.0F;
  std::vector<std::pair<float, float>> Hard;
  float Firmness = 0.0F;  // of the firmest hard hazard
  std::vector<AutopilotHazard> Soft;
  std::vector<Opening> Openings;
};

// What a plan is worked out in: kept from one plan to the next (the autopilot plans every
// frame), so that planning allocates nothing once the lists have grown to their size.
struct Planning
{
  std::vector<const AutopilotHazard*> ahead;
  std::vector<Gate> gates;  // the first gateCount are this plan's
  size_t gateCount = 0;
  std::vector<std::pair<float, float>> blocked;
  std::vector<std::pair<float, float>> gaps;
};

// _clearance: what is kept from a soft hazard (the hard ones carry theirs already).
void Open(Gate& _gate, float _low, float _high, float _clearance, Planning& _planning)
{
  _planning.blocked.assign(_gate.Hard.begin(), _gate.Hard.end());
  for (const AutopilotHazard& soft : _gate.Soft)
  {
    _planning.blocked.emplace_back(soft.LateralMin - _clearance, soft.LateralMax + _clearance);
  }
  FreeGaps(_planning.blocked, _low, _high, _planning.gaps);
  for (const auto& [from, to] : _planning.gaps)
  {
    _gate.Openings.push_back({from, to, 0.0F});
  }
  // Through a soft hazard, where no hard one stands.
  _planning.blocked.assign(_gate.Hard.begin(), _gate.Hard.end());
  FreeGaps(_planning.blocked, _low, _high, _planning.gaps);
  for (const auto& [from, to] : _planning.gaps)
  {
    for (const AutopilotHazard& soft : _gate.Soft)
    {
      const float low = std::max(from, soft.LateralMin - _clearance);
      const float high = std::min(to, soft.LateralMax + _clearance);
      if (high > low)
      {
        _gate.Openings.push_back({low, high, soft.Penalty});
      }
    }
  }
  // A gate with no opening at all: squeeze through anywhere (the planner then keeps the
  // car's own lane).
  if (_gate.Openings.empty())
  {
    _gate.Openings.push_back({_low, _high, 0.0F});
  }
}

// What passing a gate at _lateral costs in soft hazards.
float SoftPenaltyAt(const Gate& _gate, float _lateral, float _clearance)
{
  float penalty = 0.0F;
  for (const AutopilotHazard& soft : _gate.Soft)
  {
    if (_lateral >= soft.LateralMin - _clearance && _lateral <= soft.LateralMax + _clearance)
    {
      penalty += soft.Penalty;
    }
  }
  return penalty;
}

// The next gates into _planning (gates[0, gateCount)).
void Gates(const std::vector<AutopilotHazard>& _hazards, float _distance, float _low, float _high,
           const AutopilotTuning& _tuning, Planning& _planning)
{
  std::vector<const AutopilotHazard*>& ahead = _planning.ahead;
  ahead.clear();
  for (const AutopilotHazard& hazard : _hazards)
  {
    const float end = hazard.Distance + hazard.HalfLength + _tuning.Clearance;
    const float start = hazard.Distance - hazard.HalfLength - _tuning.Clearance;
    if (end >= _distance && start - _distance <= _tuning.HazardLookAhead)
    {
      ahead.push_back(&hazard);
    }
  }
  std::sort(ahead.begin(), ahead.end(),
            [](const AutopilotHazard* _a, const AutopilotHazard* _b)
            { return _a->Distance - _a->HalfLength < _b->Distance - _b->HalfLength; });
  std::vector<Gate>& gates = _planning.gates;
  size_t& count = _planning.gateCount;
  count = 0;
  for (const AutopilotHazard* hazard : ahead)
  {
    const float start = hazard->Distance - hazard->HalfLength - _tuning.Clearance;
    const float end = hazard->Distance + hazard->HalfLength + _tuning.Clearance;
    if (count == 0 || start > gates[count - 1].End)
    {
      if (static_cast<int>(count) == _tuning.GatesPlanned)
      {
        break;
      }
      if (count == gates.size())
      {
        gates.emplace_back();
      }
      // A gate of an earlier plan keeps its lists' storage.
      Gate& fresh = gates[count++];
      fresh.Start = start;
      fresh.End = end;
      fresh.Hard.clear();
      fresh.Firmness = 0.0F;
      fresh.Soft.clear();
      fresh.Openings.clear();
    }
    Gate& gate = gates[count - 1];
    gate.End = std::max(gate.End, end);
    if (hazard->Penalty > 0.0F)
    {
      gate.Soft.push_back(*hazard);
    }
    else
    {
      gate.Hard.emplace_back(hazard->LateralMin - _tuning.Clearance, hazard->LateralMax + _tuning.Clearance);
      gate.Firmness = std::max(gate.Firmness, hazard->Firmness);
    }
  }
  for (size_t i = 0; i < count; ++i)
  {
    Open(gates[i], _low, _high, _tuning.SoftClearance, _planning);
  }
}

// One step of a plan: the lateral offset it passes a gate at, reached from the step
// before it (the first step is the car itself).
struct PlanStep
{
  size_t Gate = 0;  // the next gate to pass
  float Lateral = 0.0F;
  float Along = 0.0F;  // from here on the car is free to move across
  float Cost = 0.0F;
  int Parent = -1;
  float From = 0.0F;  // the stretch of the opening passed that the plan could lie anywhere in
  float To = 0.0F;
  float Start = 0.0F;  // of the gate passed
};

// What passing _gate through _opening at _target costs a plan at _step, which can get
// _room metres across before the gate.
float PassCost(const Gate& _gate, const Opening& _opening, const PlanStep& _step, float _target, float _room,
               const AutopilotTuning& _tuning)
{
  const float move = std::abs(_target - _step.Lateral);
  const float late = std::max(0.0F, move - _room);
  if (_gate.Hard.empty())
  {
    // Past balls only: even a dodge that comes late takes the car out of the middle of a
    // ball's way (whose stretch is drawn wide), so it is always tried, but one the car
    // can make in time is worth more.
    return move + _tuning.LatePenalty * late + SoftPenaltyAt(_gate, _target, _tuning.SoftClearance);
  }
  // Past a pendulum or a pole, being late is a hit.
  return move + _tuning.LatePenalty * _gate.Firmness * late + _opening.Penalty;
}

// Depth-first over the openings of the planned gates from _steps' first step; the cost
// is the sideways travel, plus a heavy price for every metre that cannot be covered in
// time. Every step is kept in _steps (with the one before it) so that the plan can be
// read back; returns the last step of the cheapest plan, -1 for none.
int Search(std::vector<PlanStep>& _steps, std::vector<int>& _stack, const std::vector<Gate>& _gates, size_t _gateCount,
           float _distance, float _speed, const AutopilotTuning& _tuning)
{
  // How far across a car gets over a stretch of road, starting and ending still.
  const auto reach = [&](float _along)
  {
    const float seconds = std::max(_along, 0.0F) / _speed;
    return _tuning.SidewaysAcceleration * 0.25F * seconds * seconds;
  };
  float bestCost = std::numeric_limits<float>::max();
  int best = -1;
  std::vector<int>& stack = _stack;
  stack.assign(1, 0);
  while (!stack.empty())
  {
    const int index = stack.back();
    stack.pop_back();
    const PlanStep step = _steps[static_cast<size_t>(index)];
    if (step.Gate == _gateCount)
    {
      if (step.Cost < bestCost)
      {
        bestCost = step.Cost;
        best = index;
      }
      continue;
    }
    const Gate& gate = _gates[step.Gate];
    // Inside a gate already the car is where it is.
    const float room = gate.Start <= _distance ? 0.0F : reach(gate.Start - step.Along);
    for (const Opening& opening : gate.Openings)
    {
      const float margin = std::min(1.0F, (opening.To - opening.From) * 0.5F);
      const float target = std::clamp(step.Lateral, opening.From + margin, opening.To - margin);
      const float cost = step.Cost + PassCost(gate, opening, step, target, room, _tuning);
      if (cost < bestCost)
      {
        _steps.push_back(
            {step.Gate + 1, target, gate.End, cost, index, opening.From + margin, opening.To - margin, gate.Start});
        stack.push_back(static_cast<int>(_steps.size()) - 1);
      }
    }
  }
  return best;
}

// The lane of the plan ending at _best, read back from its last gate: where the plan
// first has to be among the gates that start before _prepare (and the first gate in
// any case), kept within the openings of the gates before it. A move that a gate soon
// ahead needs thus begins as soon as the gates before it allow, not once they are passed.
float ReadBack(const std::vector<PlanStep>& _steps, int _best, float _prepare)
{
  float lane = std::numeric_limits<float>::quiet_NaN();
  for (int index = _best; index > 0; index = _steps[static_cast<size_t>(index)].Parent)
  {
    const PlanStep& step = _steps[static_cast<size_t>(index)];
    if (std::isnan(lane))
    {
      lane = step.Start <= _prepare || step.Parent == 0 ? step.Lateral : lane;
    }
    else
    {
      lane = std::clamp(lane, step.From, step.To);
    }
  }
  return lane;
}
}  // namespace

float AutopilotSteering::Lane(const std::vector<AutopilotHazard>& _hazards, float _distance, float _lateral,
                              float _speed, float _halfWidth, const AutopilotTuning& _tuning)
{
  const float low = -_halfWidth + _tuning.WallClearance;
  const float high = _halfWidth - _tuning.WallClearance;
  if (high <= low)
  {
    return 0.0F;
  }
  // The autopilot plans on the game's thread only; a test's thread gets its own lists.
  thread_local Planning planning;
  thread_local std::vector<PlanStep> steps;
  thread_local std::vector<int> stack;
  Gates(_hazards, _distance, low, high, _tuning, planning);
  if (planning.gateCount == 0)
  {
    return std::clamp(_lateral, low, high);  // nothing ahead: no need to move
  }
  const float speed = std::max(_speed, 2.0F);
  steps.assign(1, {0, _lateral, _distance, 0.0F, -1, low, high, _distance});
  const int best = Search(steps, stack, planning.gates, planning.gateCount, _distance, speed, _tuning);
  if (best < 0)
  {
    return std::clamp(_lateral, low, high);
  }
  return ReadBack(steps, best, _distance + speed * _tuning.PrepareSeconds);
}

AutopilotSteering::Decision AutopilotSteering::Steer(const Platform::Spline& _road, const Platform::Vector3& _position,
                                                     const Platform::Vector3& _velocity, const Car& _car,
                                                     const AutopilotTuning& _tuning, float _lane)
{
  if (!_road.IsValid())
  {
    return {};
  }
  return Steer(_road, _road.Project(_position), _position, _velocity, _car, _tuning, _lane);
}

AutopilotSteering::Decision AutopilotSteering::Steer(const Platform::Spline& _road, const Platform::SplineSample& _here,
                                                     const Platform::Vector3& _position,
                                                     const Platform::Vector3& _velocity, const Car& _car,
                                                     const AutopilotTuning& _tuning, float _lane)
{
  Decision decision;
  if (!_road.IsValid())
  {
    return decision;
  }
  const Platform::SplineSample& here = _here;
  const float ahead = std::min(here.distance + _tuning.LookAheadMetres, _road.Length());
  const Platform::SplineSample target = _road.EvaluateAtDistance(ahead);
  // Offsets and sideways speed across the road where the car is: a car that follows a
  // bend has no sideways speed of its own.
  const float offset = glm::dot(target.position + target.right * _lane - _position, here.right);
  const float sideways = glm::dot(_velocity, here.right);
  const float wanted = offset * _tuning.Gain - sideways * _tuning.Damping;
  // The push is along world X: across a turned road it counts by the road's X share.
  const float share = std::max(std::abs(here.right.x), 0.3F) * (here.right.x < 0.0F ? -1.0F : 1.0F);
  const float withThrottle = (wanted - _car.DriveAcrossRoad / std::max(_car.SteerAcceleration, 1.0F)) / share;
  const float withoutThrottle = wanted / share;
  // Lift off when full steering cannot hold the lane against the throttle, but could
  // do better without it.
  decision.Throttle = std::abs(withThrottle) <= 1.0F || std::abs(withoutThrottle) >= std::abs(withThrottle) ||
                      std::abs(offset) < _tuning.LiftOffOffset;
  decision.Steer = std::clamp(decision.Throttle ? withThrottle : withoutThrottle, -1.0F, 1.0F);
  return decision;
}
}  // namespace Morvel
