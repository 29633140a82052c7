/*
 * Keeps a scene's objects in one flat, owning list, where a root is simply an object whose
 * transform has no parent. Root order is therefore the order of the roots within that list, and
 * reordering or moving objects means taking their owning pointers out and inserting them
 * elsewhere. Changes to the list or the loaded flag advance the process-wide structure version,
 * which tells holders of earlier search results to search again.
 */
#include "platform/runtime/Scene.h"

#include <algorithm>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace Platform
{
Scene::Scene(std::string _name, int _buildIndex, int _handle)
    : m_name(std::move(_name)), m_buildIndex(_buildIndex), m_handle(_handle)
{
  StructureChanged();
}

Scene::~Scene() { StructureChanged(); }

void Scene::SetLoaded(bool _loaded)
{
  m_loaded = _loaded;
  StructureChanged();
}

GameObject& Scene::CreateGameObject(std::string _name)
{
  m_objects.push_back(std::make_unique<GameObject>(std::move(_name), *this));
  StructureChanged();
  GameObject& created = *m_objects.back();
  Engine::Current().OnGameObjectCreated(created);
  return created;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
  std::vector<GameObject*> roots;
  for (const auto& object : m_objects)
  {
    if (object->transform().parent() == nullptr)
    {
      roots.push_back(object.get());
    }
  }
  return roots;
}

// Builds the whole root list just to count it, so the cost grows with the number of objects in the
// scene.
int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

std::unique_ptr<GameObject> Scene::Extract(const GameObject& _object)
{
  auto it =
      std::find_if(m_objects.begin(), m_objects.end(), [&](const auto& _owned) { return _owned.get() == &_object; });
  if (it == m_objects.end())
  {
    return nullptr;
  }
  std::unique_ptr<GameObject> owned = std::move(*it);
  m_objects.erase(it);
  StructureChanged();
  return owned;
}

void Scene::MoveTreeTo(GameObject& _root, Scene& _target)
{
  if (&_target == this)
  {
    return;
  }
  // Collects the tree breadth first before anything moves. The loop uses an index because the
  // vector grows while it is walked.
  std::vector<GameObject*> tree{&_root};
  for (size_t i = 0; i < tree.size(); ++i)
  {
    for (const Transform* child : tree[i]->transform().children())
    {
      tree.push_back(&child->gameObject());
    }
  }
  for (GameObject* object : tree)
  {
    if (std::unique_ptr<GameObject> owned = Extract(*object))
    {
      owned->m_scene = &_target;
      _target.m_objects.push_back(std::move(owned));
      StructureChanged();
    }
  }
}

int Scene::RootIndexOf(const GameObject& _root) const
{
  int index = 0;
  for (const auto& object : m_objects)
  {
    if (object.get() == &_root)
    {
      return index;
    }
    if (object->transform().parent() == nullptr)
    {
      ++index;
    }
  }
  // Reached only if the object is not in this scene; for a child, the result is the number of
  // roots listed ahead of it.
  return -1;
}

void Scene::SetRootIndex(GameObject& _root, int _index)
{
  // The object is taken out first, so _index counts the other roots only. With roots A, B, C,
  // moving A to 1 skips B and inserts before C, giving B, A, C. An index that is negative or past
  // the last root puts it at the end.
  std::unique_ptr<GameObject> owned = Extract(_root);
  if (!owned)
  {
    return;
  }
  int rootsSeen = 0;
  auto it = m_objects.begin();
  for (; it != m_objects.end(); ++it)
  {
    if ((*it)->transform().parent() == nullptr)
    {
      if (rootsSeen == _index)
      {
        break;
      }
      ++rootsSeen;
    }
  }
  m_objects.insert(it, std::move(owned));
  StructureChanged();
}
}  // namespace Platform
