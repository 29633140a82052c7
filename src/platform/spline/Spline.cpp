/*
 * Builds a curve through control points and answers what lies at a distance along it and which
 * part of it is closest to a point. The constructor fills three caches, each from the one before:
 * segments with their knots, a table of samples with running lengths, and balls around runs of
 * that table. The queries only read them. Evaluation turns a percent into a distance, Locate turns
 * that into a segment and parameter, and MakeSample builds the frame there. Projection picks a
 * distance on the sampled polyline, refines it on the curve and ends in the same evaluation.
 */
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform
{
namespace
{
constexpr float ALPHA = 0.5F;  // centripetal parameterisation

// The square root of the distance, so points 4 apart get knots 2 apart. The floor keeps the step
// above zero when two points coincide, because SegmentPoint divides by knot differences.
float KnotStep(const Vector3& _a, const Vector3& _b) { return std::max(std::pow(glm::length(_b - _a), ALPHA), 1e-4F); }

Vector3 SafeNormalize(const Vector3& _v, const Vector3& _fallback)
{
  const float length = glm::length(_v);
  return length > 1e-6F ? _v / length : _fallback;
}
}  // namespace

Spline::Spline(std::vector<ControlPoint> _points, int _samplesPerSegment)
    : m_points(std::move(_points)), m_samplesPerSegment(std::max(2, _samplesPerSegment))
{
  // The order matters: the table is sampled from the segments, and the runs group the table's
  // entries.
  BuildSegments();
  BuildTable();
  BuildRuns();
}

Spline Spline::Through(const std::vector<Vector3>& _points, int _samplesPerSegment)
{
  std::vector<ControlPoint> points;
  points.reserve(_points.size());
  for (const Vector3& point : _points)
  {
    points.push_back({point, Axis::UP});
  }
  return Spline(std::move(points), _samplesPerSegment);
}

// Blends the four points in three rounds of linear interpolation over the knots: three results,
// then two, then one. _t is first mapped onto the knots t1 to t2, so 0 gives exactly p1 and 1
// gives p2, which is why neighbouring segments meet.
Vector3 Spline::SegmentPoint(size_t _segment, float _t) const
{
  const Segment& segment = m_segments[_segment];
  const Vector3& p0 = segment.p0;
  const Vector3& p1 = segment.p1;
  const Vector3& p2 = segment.p2;
  const Vector3& p3 = segment.p3;
  const float t0 = 0.0F;
  const float t1 = segment.t1;
  const float t2 = segment.t2;
  const float t3 = segment.t3;
  const float t = t1 + (t2 - t1) * _t;

  const Vector3 a1 = (t1 - t) / (t1 - t0) * p0 + (t - t0) / (t1 - t0) * p1;
  const Vector3 a2 = (t2 - t) / (t2 - t1) * p1 + (t - t1) / (t2 - t1) * p2;
  const Vector3 a3 = (t3 - t) / (t3 - t2) * p2 + (t - t2) / (t3 - t2) * p3;
  const Vector3 b1 = (t2 - t) / (t2 - t0) * a1 + (t - t0) / (t2 - t0) * a2;
  const Vector3 b2 = (t3 - t) / (t3 - t1) * a2 + (t - t1) / (t3 - t1) * a3;
  return (t2 - t) / (t2 - t1) * b1 + (t - t1) / (t2 - t1) * b2;
}

Vector3 Spline::UpAt(size_t _segment, float _t) const
{
  const Vector3 up = glm::mix(m_points[_segment].up, m_points[_segment + 1].up, _t);
  return SafeNormalize(up, Axis::UP);
}

void Spline::BuildSegments()
{
  m_segments.clear();
  for (size_t segment = 0; segment + 1 < m_points.size(); ++segment)
  {
    // The end segments use mirrored phantom points, so the curve starts and ends on its points.
    const Vector3& p1 = m_points[segment].position;
    const Vector3& p2 = m_points[segment + 1].position;
    // With only two points both neighbours are phantoms: points at 0 and 10 get -10 before them
    // and 20 after them.
    const Vector3 p0 = segment > 0 ? m_points[segment - 1].position : p1 + (p1 - p2);
    const Vector3 p3 = segment + 2 < m_points.size() ? m_points[segment + 2].position : p2 + (p2 - p1);
    const float t1 = 0.0F + KnotStep(p0, p1);
    const float t2 = t1 + KnotStep(p1, p2);
    const float t3 = t2 + KnotStep(p2, p3);
    m_segments.push_back({p0, p1, p2, p3, t1, t2, t3});
  }
}

void Spline::BuildTable()
{
  m_table.clear();
  m_length = 0.0F;
  if (!IsValid())
  {
    return;
  }
  Vector3 previous = m_points.front().position;
  // The start is entered once, for segment 0. Each later joint is entered only as t = 1 of the
  // segment it ends, which Locate has to allow for.
  m_table.push_back({0, 0.0F, 0.0F, previous});
  for (size_t segment = 0; segment + 1 < m_points.size(); ++segment)
  {
    for (int i = 1; i <= m_samplesPerSegment; ++i)
    {
      const float t = static_cast<float>(i) / static_cast<float>(m_samplesPerSegment);
      const Vector3 position = SegmentPoint(segment, t);
      // Length is the sum of the straight chords between samples, so it comes out slightly short
      // on bends; more samples per segment bring it closer.
      m_length += glm::length(position - previous);
      m_table.push_back({segment, t, m_length, position});
      previous = position;
    }
  }
}

void Spline::BuildRuns()
{
  m_runs.clear();
  // Neighbouring runs share an entry, so no piece between two runs is lost. A table of 25 entries
  // has 24 pieces and gives the runs [0, 16] and [16, 24].
  for (size_t first = 0; first + 1 < m_table.size(); first += RUN_PIECES)
  {
    const size_t last = std::min(first + RUN_PIECES, m_table.size() - 1);
    Vector3 low = m_table[first].position;
    Vector3 high = low;
    for (size_t i = first; i <= last; ++i)
    {
      low = glm::min(low, m_table[i].position);
      high = glm::max(high, m_table[i].position);
    }
    const Vector3 centre = (low + high) * 0.5F;
    float radius = 0.0F;
    for (size_t i = first; i <= last; ++i)
    {
      radius = std::max(radius, glm::length(m_table[i].position - centre));
    }
    // Every piece lies in the ball of its ends; the margin covers the rounding of the
    // distances the search compares with it, so a run it leaves out never holds a
    // closer piece.
    radius += 0.01F + 1e-5F * glm::length(centre);
    m_runs.push_back({first, last, centre, radius});
  }
}

void Spline::Locate(float _distance, size_t& _segment, float& _t) const
{
  const float distance = std::clamp(_distance, 0.0F, m_length);
  // The first entry at or beyond the distance; the place wanted lies between it and the entry
  // before. The search relies on the table's distances never decreasing.
  const auto it = std::lower_bound(m_table.begin(), m_table.end(), distance,
                                   [](const TableEntry& _entry, float _d) { return _entry.distance < _d; });
  if (it == m_table.begin())
  {
    _segment = 0;
    _t = 0.0F;
    return;
  }
  const TableEntry& after = it == m_table.end() ? m_table.back() : *it;
  const TableEntry& before = *(it - 1);
  const float span = after.distance - before.distance;
  const float share = span > 1e-9F ? (distance - before.distance) / span : 0.0F;
  _segment = after.segment;
  // At the first sample of a segment the entry before belongs to the previous segment with t = 1,
  // which is t = 0 here. Otherwise both count as they stand: entries at 10 m (t 0.25) and 12 m (t
  // 0.5) put 11 m at t 0.375.
  const float beforeT = before.segment == after.segment ? before.t : 0.0F;
  _t = beforeT + (after.t - beforeT) * share;
}

SplineSample Spline::MakeSample(size_t _segment, float _t, float _distance) const
{
  SplineSample sample;
  sample.position = SegmentPoint(_segment, _t);
  const float h = 1e-3F;
  // The tangent comes from two nearby points on the same segment. At either end of the segment one
  // of them is clamped to the sample itself, leaving a one-sided difference.
  const Vector3 ahead = SegmentPoint(_segment, std::min(_t + h, 1.0F));
  const Vector3 behind = SegmentPoint(_segment, std::max(_t - h, 0.0F));
  sample.forward = SafeNormalize(ahead - behind, Axis::FORWARD);
  const Vector3 up = UpAt(_segment, _t);
  // The interpolated up need not be square to the tangent, so right is taken from it first and up
  // is then rebuilt from forward and right. If up and the tangent are parallel the cross product
  // vanishes and Axis::RIGHT stands in.
  sample.right = SafeNormalize(glm::cross(up, sample.forward), Axis::RIGHT);
  sample.up = glm::cross(sample.forward, sample.right);
  sample.distance = _distance;
  sample.percent = m_length > 0.0F ? static_cast<double>(_distance) / static_cast<double>(m_length) : 0.0;
  return sample;
}

SplineSample Spline::Evaluate(double _percent) const
{
  return EvaluateAtDistance(static_cast<float>(std::clamp(_percent, 0.0, 1.0) * m_length));
}

SplineSample Spline::EvaluateAtDistance(float _distance) const
{
  if (!IsValid())
  {
    return {};
  }
  size_t segment = 0;
  float t = 0.0F;
  Locate(_distance, segment, t);
  return MakeSample(segment, t, std::clamp(_distance, 0.0F, m_length));
}

// Does not check IsValid, as Locate reads the table and SegmentPoint a segment; the projection
// that calls it has already checked.
Vector3 Spline::PositionAtDistance(float _distance) const
{
  size_t segment = 0;
  float t = 0.0F;
  Locate(_distance, segment, t);
  return SegmentPoint(segment, t);
}

SplineSample Spline::Project(const Vector3& _point, double _from, double _to) const
{
  return ProjectFrom(_point, NO_RUN, _from, _to);
}

SplineSample Spline::ProjectNear(const Vector3& _point, float _nearDistance) const
{
  if (!IsValid())
  {
    return {};
  }
  const auto near = std::lower_bound(m_table.begin(), m_table.end(), _nearDistance,
                                     [](const TableEntry& _entry, float _d) { return _entry.distance < _d; });
  // A distance past the end finds no entry, so the index is capped at the start of the last piece.
  // Dividing by RUN_PIECES then gives the run holding that piece: entry 23 is in run 1.
  const size_t entry = std::min(static_cast<size_t>(near - m_table.begin()), m_table.size() - 2);
  return ProjectFrom(_point, std::min(entry / RUN_PIECES, m_runs.size() - 1), 0.0, 1.0);
}

SplineSample Spline::ProjectFrom(const Vector3& _point, size_t _firstRun, double _from, double _to) const
{
  if (!IsValid())
  {
    return {};
  }
  // The two ends may come in either order, and values outside 0 to 1 are cut to the whole curve.
  const float fromDistance = static_cast<float>(std::clamp(std::min(_from, _to), 0.0, 1.0)) * m_length;
  const float toDistance = static_cast<float>(std::clamp(std::max(_from, _to), 0.0, 1.0)) * m_length;
  const float coarse = CoarseProjection(_point, _firstRun, fromDistance, toDistance);
  return EvaluateAtDistance(RefineProjection(_point, coarse, fromDistance, toDistance));
}

float Spline::CoarseProjection(const Vector3& _point, size_t _firstRun, float _fromDistance, float _toDistance) const
{
  // The closest point on the polyline of table samples within the range; of pieces
  // equally close, the first down the road, whichever order the runs are visited in.
  float bestDistance = _fromDistance;
  float bestSquared = std::numeric_limits<float>::max();
  size_t bestPiece = NO_RUN;
  const auto visit = [&](const Run& _run)
  {
    for (size_t i = _run.first; i < _run.last; ++i)
    {
      const TableEntry& a = m_table[i];
      const TableEntry& b = m_table[i + 1];
      // Pieces wholly outside the range are skipped, but one that straddles an end still counts,
      // so the distance it yields is clamped to the range below.
      if (b.distance < _fromDistance || a.distance > _toDistance)
      {
        continue;
      }
      const Vector3 ab = b.position - a.position;
      const float abSquared = glm::dot(ab, ab);
      // The share of the piece at which the point projects, held to its ends. A piece of almost no
      // length uses its start instead of dividing by nearly zero.
      const float share =
          abSquared > 1e-12F ? std::clamp(glm::dot(_point - a.position, ab) / abSquared, 0.0F, 1.0F) : 0.0F;
      const float along = std::clamp(a.distance + (b.distance - a.distance) * share, _fromDistance, _toDistance);
      const Vector3 closest = a.position + ab * share;
      const float squared = glm::dot(_point - closest, _point - closest);
      // An equal distance wins only with a lower index, so the result does not depend on which run
      // was visited first.
      if (squared < bestSquared || (squared == bestSquared && bestPiece != NO_RUN && i < bestPiece))
      {
        bestSquared = squared;
        bestDistance = along;
        bestPiece = i;
      }
    }
  };
  // The squared distance from the point to the nearest place a run's ball holds.
  const auto nearest = [&](const Run& _run)
  {
    // A point inside the ball gives a negative gap and counts as 0, so that run cannot be ruled
    // out. A point 10 from the centre of a ball of radius 4 gives 36.
    const float gap = glm::length(_point - _run.centre) - _run.radius;
    return gap > 0.0F ? gap * gap : 0.0F;
  };
  size_t first = _firstRun;
  if (first == NO_RUN)
  {
    first = 0;  // a point with no distance (NaN) is compared with nothing
    float closest = std::numeric_limits<float>::max();
    for (size_t run = 0; run < m_runs.size(); ++run)
    {
      const float squared = nearest(m_runs[run]);
      if (squared < closest)
      {
        closest = squared;
        first = run;
      }
    }
  }
  // Visiting a promising run first makes bestSquared small early, which is what lets the loop
  // below skip runs. If that run lies outside the range bestSquared stays at its maximum and the
  // others are visited.
  visit(m_runs[first]);
  for (size_t run = 0; run < m_runs.size(); ++run)
  {
    // Equality must pass too: a run that can only tie may hold an earlier piece, which the tie
    // rule prefers.
    if (run != first && nearest(m_runs[run]) <= bestSquared)
    {
      visit(m_runs[run]);
    }
  }
  return bestDistance;
}

float Spline::RefineProjection(const Vector3& _point, float _coarse, float _fromDistance, float _toDistance) const
{
  // Golden-section search on the true curve around the coarse answer.
  const float window = m_length / static_cast<float>(m_table.size()) * 2.0F;
  float low = std::max(_fromDistance, _coarse - window);
  float high = std::min(_toDistance, _coarse + window);
  const auto squaredAt = [&](float _d)
  {
    const Vector3 p = PositionAtDistance(_d);
    return glm::dot(_point - p, _point - p);
  };
  constexpr float GOLDEN = 0.618034F;
  float c = high - GOLDEN * (high - low);
  float d = low + GOLDEN * (high - low);
  // Each step keeps about 0.618 of the interval, dropping the part beyond the farther probe. From
  // 16 m it takes about 25 steps to get below 1e-4, within the cap of 30.
  for (int i = 0; i < 30 && high - low > 1e-4F; ++i)
  {
    if (squaredAt(c) < squaredAt(d))
    {
      high = d;
    }
    else
    {
      low = c;
    }
    c = high - GOLDEN * (high - low);
    d = low + GOLDEN * (high - low);
  }
  return (low + high) * 0.5F;
}
}  // namespace Platform
