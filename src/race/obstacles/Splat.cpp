/*
 * Update counts the timer down and scales the splat by the share of its lifetime left, asking for
 * release when the time runs out. The full size stays in m_scaleSettings while m_scale shrinks, so
 * the next use can start from it.
 */
#include "race/obstacles/Splat.h"

#include "core/SingletonTimeManager.h"

namespace Morvel
{
void Splat::SetLifetime(float _seconds)
{
  m_timeInitial = _seconds;
  m_timer = _seconds;
}

void Splat::SetSize(const Platform::Vector3& _scale)
{
  m_scaleSettings = _scale;
  m_scale = _scale;
  ApplyScale();
}

void Splat::SetColor(const Platform::Vector4& _color)
{
  Platform::Renderer* renderer = SplatRenderer();
  if (renderer == nullptr)
  {
    DebugUtils::LogError("[" + GetName() + "] Splat without a renderer");
    return;
  }
  Platform::MaterialPropertyBlock block;
  // Read first, so that other overrides on the renderer survive the write back.
  renderer->GetPropertyBlock(block);
  block.SetColor(COLOR_PROPERTY, _color);
  renderer->SetPropertyBlock(block);
}

void Splat::OnStartedFromPoolImpl()
{
  // A reused splat still carries the spent timer and shrunken scale of its last use.
  m_timer = m_timeInitial;
  m_scale = m_scaleSettings;
  ApplyScale();
}

void Splat::Update()
{
  if (!IsStatusEnabled() || IsRequestedRelease())
  {
    return;
  }
  m_timer -= SingletonTimeManager::DeltaTime();
  if (m_timer <= 0.0F)
  {
    m_timer = 0.0F;
    ReleaseToGlobalPool(0.0F, true);
  }
  // With 0.5 s left of 2 s the scale is a quarter; the test avoids dividing by a zero lifetime.
  m_scale = m_timeInitial > 0.0F ? m_scaleSettings * (m_timer / m_timeInitial) : Platform::Vector3(0.0F);
  ApplyScale();
}

Platform::Renderer* Splat::SplatRenderer()
{
  if (!m_renderer)
  {
    m_renderer = gameObject().GetComponentInChildren<Platform::Renderer>(true);
  }
  return m_renderer.Get();
}

void Splat::ApplyScale() { transform().SetLocalScale(m_scale); }
}  // namespace Morvel
