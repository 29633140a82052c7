/*
 * Keeps four lists of borrowed component pointers that follow what is enabled. The static Join and
 * Leave overloads find the current engine's registry on each call and edit the matching list,
 * doing nothing when there is none. Seed fills the gap for components enabled before the registry
 * could be reached, scanning the engine once. Since the lists hold raw pointers, a component has
 * to leave before it is destroyed.
 */
#include "platform/render/RenderRegistry.h"

#include <algorithm>
#include <unordered_set>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Engine.h"

namespace Platform
{
RenderRegistry* RenderRegistry::Current()
{
  RenderSystem* system = RenderSystem::Current();
  return system != nullptr ? &system->registry() : nullptr;
}

template <class T>
void RenderRegistry::Add(std::vector<const T*>& _list, const T& _member)
{
  // OnEnable and OnDisable alternate, so a member joins at most once; Seed checks for
  // itself against the members that joined before it ran.
  _list.push_back(&_member);
}

template <class T>
void RenderRegistry::Remove(std::vector<const T*>& _list, const T& _member)
{
  // Erasing closes the gap without reordering the rest, so when the light at the front leaves, the
  // next one in the list becomes the result of light().
  std::erase(_list, &_member);
}

void RenderRegistry::Join(const Renderer& _renderer)
{
  if (RenderRegistry* registry = Current())
  {
    Add(registry->m_renderers, _renderer);
  }
}

void RenderRegistry::Leave(const Renderer& _renderer)
{
  if (RenderRegistry* registry = Current())
  {
    Remove(registry->m_renderers, _renderer);
  }
}

void RenderRegistry::Join(const ParticleSystem& _particles)
{
  if (RenderRegistry* registry = Current())
  {
    Add(registry->m_particles, _particles);
  }
}

void RenderRegistry::Leave(const ParticleSystem& _particles)
{
  if (RenderRegistry* registry = Current())
  {
    Remove(registry->m_particles, _particles);
  }
}

void RenderRegistry::Join(const Camera& _camera)
{
  if (RenderRegistry* registry = Current())
  {
    Add(registry->m_cameras, _camera);
  }
}

void RenderRegistry::Leave(const Camera& _camera)
{
  if (RenderRegistry* registry = Current())
  {
    Remove(registry->m_cameras, _camera);
  }
}

void RenderRegistry::Join(const Light& _light)
{
  if (RenderRegistry* registry = Current())
  {
    Add(registry->m_lights, _light);
  }
}

void RenderRegistry::Leave(const Light& _light)
{
  if (RenderRegistry* registry = Current())
  {
    Remove(registry->m_lights, _light);
  }
}

void RenderRegistry::Seed(const Engine& _engine)
{
  if (m_seeded)
  {
    return;
  }
  // Set before the scan, so later calls return at once and the cost of walking every component is
  // paid a single time.
  m_seeded = true;
  // One set of base pointers covers all four lists, so each component found below needs a single
  // lookup. Without it, a component that had already joined would be listed twice and drawn twice.
  std::unordered_set<const Component*> listed(m_renderers.begin(), m_renderers.end());
  listed.insert(m_particles.begin(), m_particles.end());
  listed.insert(m_cameras.begin(), m_cameras.end());
  listed.insert(m_lights.begin(), m_lights.end());
  for (const Component* component : _engine.FindObjectsOfType<Component>())
  {
    // An inactive component is passed over here; it joins through its own OnEnable later.
    if (!component->IsActiveAndEnabled() || listed.contains(component))
    {
      continue;
    }
    // The chain stops at the first type that matches, so a component enters one list at most, and
    // other kinds of component fall through unlisted.
    if (const auto* renderer = dynamic_cast<const Renderer*>(component))
    {
      Add(m_renderers, *renderer);
    }
    else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component))
    {
      Add(m_particles, *particles);
    }
    else if (const auto* camera = dynamic_cast<const Camera*>(component))
    {
      Add(m_cameras, *camera);
    }
    else if (const auto* light = dynamic_cast<const Light*>(component))
    {
      Add(m_lights, *light);
    }
  }
}
}  // namespace Platform
