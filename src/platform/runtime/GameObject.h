#pragma once
// GameObject: a named thing in a scene. It owns its components (the first is always its
// Transform) and is itself owned by its scene. Objects are made by Scene::CreateGameObject,
// GameObject::Create (in the scene being built, else the active scene) or by instantiating
// a Prefab; they are removed with Object::Destroy at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/InlineList.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
class Component;
class Transform;
class Scene;
class Prefab;

class GameObject final : public Object
{
 public:
  static constexpr int LAYER_COUNT = 32;
  static constexpr std::string_view UNTAGGED = "Untagged";

  GameObject(std::string _name, Scene& _scene);
  ~GameObject() override;

  // A new empty object in the scene being built, or else in the active scene.
  static GameObject* Create(std::string _name = "GameObject", Transform* _parent = nullptr);

  Transform& transform() const { return *m_transform; }
  Scene& scene() const { return *m_scene; }

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool _active);

  const std::string& GetTag() const { return m_tag; }
  void SetTag(std::string _tag) { m_tag = std::move(_tag); }
  bool CompareTag(std::string_view _tag) const { return m_tag == _tag; }
  int GetLayer() const { return m_layer; }
  // Layers are 0..31; anything else is a programmer's error, reported and ignored.
  void SetLayer(int _layer);

  // The template this object was built from (the root of an instance), or none.
  const Prefab* GetPrefab() const { return m_prefab; }

  template <class T, class... Args>
  T* AddComponent(Args&&... _args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Search order: this object first, then its children depth first, in sibling order.
  template <class T>
  T* GetComponentInChildren(bool _includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool _includeInactive = false) const;
  // The same into a list on the caller's stack: no allocation for up to N components.
  template <class T, size_t N>
  void GetComponentsInChildren(InlineList<T*, N>& _out, bool _includeInactive = false) const
  {
    const auto add = [&_out](T* _component) { _out.Add(_component); };
    CollectInChildren<T>(add, _includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return m_components; }

  // Calls ReceiveMessage on every component; returns true if any handled it.
  bool SendMessage(std::string_view _message) const;
  // The same with a value: calls ReceiveMessageWithArgument on every component.
  bool SendMessage(std::string_view _message, const MessageArgument& _argument) const;

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;

  Component& Attach(std::unique_ptr<Component> _component);
  void OnParentChanged();
  void RefreshActiveInHierarchy();
  int RootSiblingIndex() const;
  void SetRootSiblingIndex(int _index);
  // Hands _add each component GetComponentsInChildren lists, in that order.
  template <class T, class Add>
  void CollectInChildren(Add& _add, bool _includeInactive) const;
  template <class T>
  T* FindInChildren(bool _includeInactive) const;

  Scene* m_scene;
  Transform* m_transform = nullptr;
  std::vector<std::unique_ptr<Component>> m_components;
  std::string m_tag{UNTAGGED};
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  const Prefab* m_prefab = nullptr;
  bool m_inBuild = false;  // made by a template or scene build that has not finished yet
};
}  // namespace Platform

namespace Platform
{
template <class T, class... Args>
T* GameObject::AddComponent(Args&&... _args)
{
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
  static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
  auto component = std::make_unique<T>(std::forward<Args>(_args)...);
  T* raw = component.get();
  Attach(std::move(component));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const
{
  for (const auto& component : m_components)
  {
    if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr)
    {
      return typed;
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
  std::vector<T*> found;
  for (const auto& component : m_components)
  {
    if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr)
    {
      found.push_back(typed);
    }
  }
  return found;
}

template <class T, class Add>
void GameObject::CollectInChildren(Add& _add, bool _includeInactive) const
{
  if (!_includeInactive && !m_activeInHierarchy)
  {
    return;
  }
  for (const auto& component : m_components)
  {
    if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr)
    {
      _add(typed);
    }
  }
  for (const Transform* child : m_transform->children())
  {
    child->gameObject().CollectInChildren<T>(_add, _includeInactive);
  }
}

template <class T>
T* GameObject::FindInChildren(bool _includeInactive) const
{
  if (!_includeInactive && !m_activeInHierarchy)
  {
    return nullptr;
  }
  if (T* own = GetComponent<T>())
  {
    return own;
  }
  for (const Transform* child : m_transform->children())
  {
    if (T* found = child->gameObject().FindInChildren<T>(_includeInactive))
    {
      return found;
    }
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool _includeInactive) const
{
  return FindInChildren<T>(_includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool _includeInactive) const
{
  std::vector<T*> found;
  const auto add = [&found](T* _component) { found.push_back(_component); };
  CollectInChildren<T>(add, _includeInactive);
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const
{
  for (const Transform* current = m_transform; current != nullptr; current = current->parent())
  {
    if (T* found = current->gameObject().GetComponent<T>())
    {
      return found;
    }
  }
  return nullptr;
}
}  // namespace Platform

namespace Platform
{
template <class T>
T* Component::GetComponent() const
{
  return m_gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const
{
  return m_gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool _includeInactive) const
{
  return m_gameObject->GetComponentInChildren<T>(_includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const
{
  return m_gameObject->GetComponentInParent<T>();
}
}  // namespace Platform
