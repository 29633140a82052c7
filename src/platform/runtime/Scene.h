#pragma once
// Scene: a set of game objects loaded together. It owns every object in it, roots and
// children alike, in creation order (which is also the order of its roots). Scenes are
// made and removed by the SceneManager; the persistent scene holds the objects marked to
// survive scene changes.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{
class GameObject;

class Scene
{
 public:
  Scene(std::string _name, int _buildIndex, int _handle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return m_name; }
  int buildIndex() const { return m_buildIndex; }
  int handle() const { return m_handle; }
  bool isLoaded() const { return m_loaded; }

  GameObject& CreateGameObject(std::string _name);
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }

  // Moves on whenever any scene of the process is made, loaded, unloaded or removed, or
  // gains, loses or reorders an object, or an object gains or loses a component: what a
  // search over the scenes found stays the same while it stands still.
  static uint64_t StructureVersion() { return s_structureVersion.load(std::memory_order_relaxed); }

 private:
  friend class SceneManager;
  friend class Engine;
  friend class GameObject;

  // Moves _root and all its descendants into _target.
  void MoveTreeTo(GameObject& _root, Scene& _target);
  std::unique_ptr<GameObject> Extract(const GameObject& _object);
  int RootIndexOf(const GameObject& _root) const;
  void SetRootIndex(GameObject& _root, int _index);
  void SetLoaded(bool _loaded);
  static void StructureChanged() { s_structureVersion.fetch_add(1, std::memory_order_relaxed); }

  static inline std::atomic<uint64_t> s_structureVersion{0};

  std::string m_name;
  int m_buildIndex;
  int m_handle;
  bool m_loaded = false;
  std::vector<std::unique_ptr<GameObject>> m_objects;
};
}  // namespace Platform
