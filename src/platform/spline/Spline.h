#pragma once
// Spline: a smooth curve through control points (centripetal Catmull-Rom, so it never
// loops or overshoots at sharp corners), measured by arc length. Percent 0 is the first
// point and 1 the last; percents are proportional to the distance along the curve, so
// "how far down the road" reads directly as a percent.
//
// Projection finds the closest point of the curve to any world point, searched over a
// percent range (the whole road by default), or near where the point was last: a coarse
// pass over the arc-length samples followed by a refinement on the best segments.

#include <vector>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
struct SplineSample
{
  Vector3 position{0.0F};
  Vector3 forward{0.0F, 0.0F, 1.0F};  // unit tangent in the direction of travel
  Vector3 up{0.0F, 1.0F, 0.0F};       // unit normal, interpolated from the control points' up vectors
  Vector3 right{1.0F, 0.0F, 0.0F};
  double percent = 0.0;
  float distance = 0.0F;  // metres from the start
};

class Spline
{
 public:
  struct ControlPoint
  {
    Vector3 position{0.0F};
    Vector3 up{0.0F, 1.0F, 0.0F};
  };

  Spline() = default;
  // At least two points are needed; fewer leave an empty spline (length 0, samples at the origin).
  explicit Spline(std::vector<ControlPoint> _points, int _samplesPerSegment = 24);
  static Spline Through(const std::vector<Vector3>& _points, int _samplesPerSegment = 24);

  bool IsValid() const { return m_points.size() >= 2; }
  const std::vector<ControlPoint>& points() const { return m_points; }
  float Length() const { return m_length; }

  SplineSample Evaluate(double _percent) const;
  SplineSample EvaluateAtDistance(float _distance) const;
  // The closest curve point to _point within [_from, _to].
  SplineSample Project(const Vector3& _point, double _from = 0.0, double _to = 1.0) const;
  // The same for a point that was last near _nearDistance (metres from the start), for
  // something that moves along the road: only the road within _window metres of there is
  // searched, unless the closest point found there lies at the window's edge, when the
  // whole road is.
  SplineSample ProjectNear(const Vector3& _point, float _nearDistance, float _window) const;

 private:
  // Position on segment i (between points i and i+1) at local parameter t in [0, 1].
  Vector3 SegmentPoint(size_t _segment, float _t) const;
  Vector3 UpAt(size_t _segment, float _t) const;
  // The segment and local parameter at arc-length distance _distance.
  void Locate(float _distance, size_t& _segment, float& _t) const;
  // The position alone of EvaluateAtDistance (the search needs no frame).
  Vector3 PositionAtDistance(float _distance) const;
  // Projection's two passes: the distance of the closest point on the polyline of table
  // entries [_begin, _end) within the range, then that distance refined on the curve.
  float CoarseProjection(const Vector3& _point, size_t _begin, size_t _end, float _fromDistance,
                         float _toDistance) const;
  float RefineProjection(const Vector3& _point, float _coarse, float _fromDistance, float _toDistance) const;
  SplineSample MakeSample(size_t _segment, float _t, float _distance) const;
  void BuildTable();

  struct TableEntry
  {
    size_t segment;
    float t;
    float distance;
    Vector3 position;
  };

  std::vector<ControlPoint> m_points;
  int m_samplesPerSegment = 24;
  std::vector<TableEntry> m_table;  // arc-length samples, increasing distance
  float m_length = 0.0F;
};
}  // namespace Platform
