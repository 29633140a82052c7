#pragma once
// ObjectsOfType: Engine::FindObjectsOfType<T> for a caller that asks every frame. The
// components of type T, active or not, are listed once in the search's order (scenes,
// then objects in creation order) and listed again only after the scenes changed (see
// Scene::StructureVersion); each call then only picks those whose object is active in
// the hierarchy. The same components in the same order as the search, without a walk over
// every component of every object and without allocating.

#include <cstdint>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"

namespace Platform
{
template <class T>
class ObjectsOfType
{
 public:
  // Valid until the next call.
  const std::vector<T*>& Find(const Engine& _engine)
  {
    if (m_engine != &_engine || m_version != Scene::StructureVersion())
    {
      m_engine = &_engine;
      m_version = Scene::StructureVersion();
      m_all = _engine.FindObjectsOfType<T>(true);
    }
    m_active.clear();
    for (T* component : m_all)
    {
      if (component->gameObject().activeInHierarchy())
      {
        m_active.push_back(component);
      }
    }
    return m_active;
  }

 private:
  const Engine* m_engine = nullptr;
  uint64_t m_version = 0;
  std::vector<T*> m_all;
  std::vector<T*> m_active;
};
}  // namespace Platform
