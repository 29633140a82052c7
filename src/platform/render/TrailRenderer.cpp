#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
namespace
{
const std::shared_ptr<Material>& TrailMaterial()
{
  static const std::shared_ptr<Material> material =
      Material::Create("Default-Trail", Vector4(1.0F), Material::eShader::Particle);
  return material;
}
}  // namespace

const std::shared_ptr<Material>& TrailRenderer::FallbackMaterial() const { return TrailMaterial(); }

void TrailRenderer::SetEmitting(bool _emitting)
{
  if (m_emitting && !_emitting)
  {
    AppendStreakBreak();
  }
  m_emitting = _emitting;
}

void TrailRenderer::AppendStreakBreak()
{
  if (!m_breakBefore.empty())
  {
    m_pendingBreak = true;
  }
}

void TrailRenderer::Clear()
{
  m_points.clear();
  m_breakBefore.clear();
  m_pendingBreak = false;
}

void TrailRenderer::LateUpdate() { Advance(Time::deltaTime()); }

void TrailRenderer::Advance(float _seconds)
{
  for (Point& point : m_points)
  {
    point.age += std::max(_seconds, 0.0F);
  }
  while (!m_points.empty() && m_points.front().age >= time)
  {
    m_points.pop_front();
    m_breakBefore.pop_front();
  }
  if (!m_breakBefore.empty())
  {
    m_breakBefore.front() = true;  // nothing before the oldest point
  }
  if (!m_emitting)
  {
    return;
  }
  const Vector3 here = transform().position();
  if (!m_points.empty() && !m_pendingBreak && glm::length(here - m_points.back().position) < minVertexDistance)
  {
    return;
  }
  m_points.push_back({here, 0.0F});
  m_breakBefore.push_back(m_points.size() == 1 || m_pendingBreak);
  m_pendingBreak = false;
}

void TrailRenderer::Collect(DrawList& _list) const
{
  size_t segments = 0;
  for (size_t i = 1; i < m_points.size(); ++i)
  {
    segments += m_breakBefore[i] ? 0 : 1;
  }
  if (segments == 0)
  {
    return;
  }
  const Material& material = DrawMaterial();
  std::span<DynamicVertex> out =
      _list.AddTriangles(material, nullptr, EffectiveColor(), segments * 6, m_points.back().position);
  const float life = std::max(time, 1e-4F);
  const auto colourAt = [&](const Point& _point) { return glm::mix(startColor, endColor, _point.age / life); };
  size_t written = 0;
  for (size_t i = 1; i < m_points.size(); ++i)
  {
    if (m_breakBefore[i])
    {
      continue;
    }
    const Point& a = m_points[i - 1];
    const Point& b = m_points[i];
    Vector3 along = b.position - a.position;
    along.y = 0.0F;
    Vector3 side = glm::cross(Axis::UP, along);
    side = glm::length(side) > 1e-6F ? glm::normalize(side) * (width * 0.5F) : Vector3(width * 0.5F, 0, 0);
    // Lifted a hair off the ground so the mark does not flicker against the road.
    const Vector3 lift{0.0F, 0.01F, 0.0F};
    const DynamicVertex aLeft{a.position - side + lift, {0.0F, 0.0F}, colourAt(a)};
    const DynamicVertex aRight{a.position + side + lift, {1.0F, 0.0F}, colourAt(a)};
    const DynamicVertex bLeft{b.position - side + lift, {0.0F, 1.0F}, colourAt(b)};
    const DynamicVertex bRight{b.position + side + lift, {1.0F, 1.0F}, colourAt(b)};
    WriteQuad(&out[written * 6], aLeft, bLeft, bRight, aRight);
    ++written;
  }
}
}  // namespace Platform
