#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>

namespace Platform
{
namespace
{
constexpr float ALPHA = 0.5F;  // centripetal parameterisation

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
  BuildTable();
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

Vector3 Spline::SegmentPoint(size_t _segment, float _t) const
{
  // The end segments use mirrored phantom points, so the curve starts and ends on its points.
  const Vector3& p1 = m_points[_segment].position;
  const Vector3& p2 = m_points[_segment + 1].position;
  const Vector3 p0 = _segment > 0 ? m_points[_segment - 1].position : p1 + (p1 - p2);
  const Vector3 p3 = _segment + 2 < m_points.size() ? m_points[_segment + 2].position : p2 + (p2 - p1);

  const float t0 = 0.0F;
  const float t1 = t0 + KnotStep(p0, p1);
  const float t2 = t1 + KnotStep(p1, p2);
  const float t3 = t2 + KnotStep(p2, p3);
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

void Spline::BuildTable()
{
  m_table.clear();
  m_length = 0.0F;
  if (!IsValid())
  {
    return;
  }
  Vector3 previous = m_points.front().position;
  m_table.push_back({0, 0.0F, 0.0F, previous});
  for (size_t segment = 0; segment + 1 < m_points.size(); ++segment)
  {
    for (int i = 1; i <= m_samplesPerSegment; ++i)
    {
      const float t = static_cast<float>(i) / static_cast<float>(m_samplesPerSegment);
      const Vector3 position = SegmentPoint(segment, t);
      m_length += glm::length(position - previous);
      m_table.push_back({segment, t, m_length, position});
      previous = position;
    }
  }
}

void Spline::Locate(float _distance, size_t& _segment, float& _t) const
{
  const float distance = std::clamp(_distance, 0.0F, m_length);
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
  const float beforeT = before.segment == after.segment ? before.t : 0.0F;
  _t = beforeT + (after.t - beforeT) * share;
}

SplineSample Spline::MakeSample(size_t _segment, float _t, float _distance) const
{
  SplineSample sample;
  sample.position = SegmentPoint(_segment, _t);
  const float h = 1e-3F;
  const Vector3 ahead = SegmentPoint(_segment, std::min(_t + h, 1.0F));
  const Vector3 behind = SegmentPoint(_segment, std::max(_t - h, 0.0F));
  sample.forward = SafeNormalize(ahead - behind, Axis::FORWARD);
  const Vector3 up = UpAt(_segment, _t);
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

Vector3 Spline::PositionAtDistance(float _distance) const
{
  size_t segment = 0;
  float t = 0.0F;
  Locate(_distance, segment, t);
  return SegmentPoint(segment, t);
}

SplineSample Spline::Project(const Vector3& _point, double _from, double _to) const
{
  if (!IsValid())
  {
    return {};
  }
  const float fromDistance = static_cast<float>(std::clamp(std::min(_from, _to), 0.0, 1.0)) * m_length;
  const float toDistance = static_cast<float>(std::clamp(std::max(_from, _to), 0.0, 1.0)) * m_length;
  const float coarse = CoarseProjection(_point, 0, m_table.size(), fromDistance, toDistance);
  return EvaluateAtDistance(RefineProjection(_point, coarse, fromDistance, toDistance));
}

SplineSample Spline::ProjectNear(const Vector3& _point, float _nearDistance, float _window) const
{
  if (!IsValid())
  {
    return {};
  }
  const auto byDistance = [](const TableEntry& _entry, float _d) { return _entry.distance < _d; };
  const auto first = std::lower_bound(m_table.begin(), m_table.end(), _nearDistance - _window, byDistance);
  const auto last = std::lower_bound(m_table.begin(), m_table.end(), _nearDistance + _window, byDistance);
  const size_t begin = static_cast<size_t>(first - m_table.begin()) - (first != m_table.begin() ? 1 : 0);
  const size_t end = std::min(static_cast<size_t>(last - m_table.begin()) + 1, m_table.size());
  const float coarse = CoarseProjection(_point, begin, end, 0.0F, m_length);
  // An answer at the window's edge may belong beyond it: the whole road decides.
  const float spacing = m_length / static_cast<float>(m_table.size());
  const bool atLowEdge = begin > 0 && coarse <= m_table[begin].distance + spacing;
  const bool atHighEdge = end < m_table.size() && coarse >= m_table[end - 1].distance - spacing;
  if (atLowEdge || atHighEdge)
  {
    return Project(_point);
  }
  return EvaluateAtDistance(RefineProjection(_point, coarse, 0.0F, m_length));
}

float Spline::CoarseProjection(const Vector3& _point, size_t _begin, size_t _end, float _fromDistance,
                               float _toDistance) const
{
  // The closest point on the polyline of table samples _begin.._end within the range.
  float bestDistance = _fromDistance;
  float bestSquared = std::numeric_limits<float>::max();
  for (size_t i = _begin; i + 1 < _end; ++i)
  {
    const TableEntry& a = m_table[i];
    const TableEntry& b = m_table[i + 1];
    if (b.distance < _fromDistance || a.distance > _toDistance)
    {
      continue;
    }
    const Vector3 ab = b.position - a.position;
    const float abSquared = glm::dot(ab, ab);
    const float share =
        abSquared > 1e-12F ? std::clamp(glm::dot(_point - a.position, ab) / abSquared, 0.0F, 1.0F) : 0.0F;
    const float along = std::clamp(a.distance + (b.distance - a.distance) * share, _fromDistance, _toDistance);
    const Vector3 closest = a.position + ab * share;
    const float squared = glm::dot(_point - closest, _point - closest);
    if (squared < bestSquared)
    {
      bestSquared = squared;
      bestDistance = along;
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
