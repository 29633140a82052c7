#pragma once
// RenderRegistry: the cameras, lights, renderers and particle systems that are enabled and
// active now, kept so that drawing a frame never walks the scene. Each of them joins in its
// OnEnable and leaves in its OnDisable (subclasses that override those call the base); the
// lists keep the order in which they joined. The RenderSystem owns the registry; members
// that became active before a render system existed are taken in by Seed on its first frame.

#include <vector>

namespace Platform
{
class Camera;
class Engine;
class Light;
class ParticleSystem;
class Renderer;

class RenderRegistry
{
 public:
  // Join or leave the current engine's render system; nothing when it has none.
  static void Join(const Renderer& _renderer);
  static void Leave(const Renderer& _renderer);
  static void Join(const ParticleSystem& _particles);
  static void Leave(const ParticleSystem& _particles);
  static void Join(const Camera& _camera);
  static void Leave(const Camera& _camera);
  static void Join(const Light& _light);
  static void Leave(const Light& _light);

  // Takes in, once, every active member of _engine's scenes not yet listed.
  void Seed(const Engine& _engine);

  const std::vector<const Renderer*>& renderers() const { return m_renderers; }
  const std::vector<const ParticleSystem*>& particles() const { return m_particles; }
  const std::vector<const Camera*>& cameras() const { return m_cameras; }
  // The first active light, or none.
  const Light* light() const { return m_lights.empty() ? nullptr : m_lights.front(); }

 private:
  static RenderRegistry* Current();
  template <class T>
  static void Add(std::vector<const T*>& _list, const T& _member);
  template <class T>
  static void Remove(std::vector<const T*>& _list, const T& _member);

  bool m_seeded = false;
  std::vector<const Renderer*> m_renderers;
  std::vector<const ParticleSystem*> m_particles;
  std::vector<const Camera*> m_cameras;
  std::vector<const Light*> m_lights;
};
}  // namespace Platform
