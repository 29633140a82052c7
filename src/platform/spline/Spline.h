#pragma once
// Spline: a smooth curve through control points (centripetal Catmull-Rom, so it never
// loops or overshoots at sharp corners), measured by arc length. Percent 0 is the first
// point and 1 the last; percents are proportional to the distance along the curve, so
// "how far down the road" reads directly as a percent.
//
// Projection finds the closest point of the curve to any world point, searched over a
// percent range (the whole road by default): a coarse pass over the polyline of the
// arc-length samples followed by a refinement on the curve itself. The coarse pass looks
// at the samples a run of them at a time, each run inside a ball: it starts with the run
// nearest the point (or the one where the point was found last) and then visits only the
// runs whose ball could hold something closer, so a car projected every frame costs a
// few runs, not the whole road, and still gets the whole road's answer.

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
  // The same over the whole road for a point that was last found near _nearDistance
  // (metres from the start), for something that moves along the road: the search starts
  // there. The answer is Project's whatever _nearDistance says (a car sent back to the
  // start is found there at once); only its cost depends on it.
  SplineSample ProjectNear(const Vector3& _point, float _nearDistance) const;

 private:
  // Position on segment i (between points i and i+1) at local parameter t in [0, 1].
  Vector3 SegmentPoint(size_t _segment, float _t) const;
  Vector3 UpAt(size_t _segment, float _t) const;
  // The segment and local parameter at arc-length distance _distance.
  void Locate(float _distance, size_t& _segment, float& _t) const;
  // The position alone of EvaluateAtDistance (the search needs no frame).
  Vector3 PositionAtDistance(float _distance) const;
  // Projection's two passes: the distance of the closest point on the polyline of the
  // table within the range, starting with run _firstRun (NO_RUN: the nearest run), then
  // that distance refined on the curve.
  float CoarseProjection(const Vector3& _point, size_t _firstRun, float _fromDistance, float _toDistance) const;
  float RefineProjection(const Vector3& _point, float _coarse, float _fromDistance, float _toDistance) const;
  SplineSample ProjectFrom(const Vector3& _point, size_t _firstRun, double _from, double _to) const;
  SplineSample MakeSample(size_t _segment, float _t, float _distance) const;
  void BuildSegments();
  void BuildTable();
  void BuildRuns();

  // A segment's four points (the end segments' phantom points included) and its knots
  // (the first is 0), worked out once: a projection evaluates segments dozens of times.
  struct Segment
  {
    Vector3 p0, p1, p2, p3;
    float t1, t2, t3;
  };

  struct TableEntry
  {
    size_t segment;
    float t;
    float distance;
    Vector3 position;
  };

  // Table entries [first, last] (the polyline's pieces between them) and a ball holding
  // them all.
  struct Run
  {
    size_t first;
    size_t last;
    Vector3 centre;
    float radius;
  };
  static constexpr size_t RUN_PIECES = 16;
  static constexpr size_t NO_RUN = static_cast<size_t>(-1);

  std::vector<ControlPoint> m_points;
  int m_samplesPerSegment = 24;
  std::vector<Segment> m_segments;
  std::vector<TableEntry> m_table;  // arc-length samples, increasing distance
  std::vector<Run> m_runs;
  float m_length = 0.0F;
};
}  // namespace Platform
