#pragma once
// Prefab: a template for an object tree, registered by resource path
// ("cars/prefabs/normal/car_01"). Its builder fills a fresh root object: it adds the
// children and components, sets their configured values and wires the tree's internal
// references. Instantiating runs the builder again, so every instance is a true copy
// with nothing shared, and no reference inside the tree needs remapping. Every object of
// an instance exists before any of its components wakes. An instance's root remembers
// its prefab: that is the identity pools and popup managers compare.

#include <functional>
#include <string>

#include "platform/runtime/MathTypes.h"

namespace Platform
{
class GameObject;
class Transform;

class Prefab
{
 public:
  using Builder = std::function<void(GameObject& _root)>;

  Prefab(std::string _path, Builder _builder);

  const std::string& path() const { return m_path; }
  // The last part of the path; instances are named after it.
  const std::string& name() const { return m_name; }
  void Build(GameObject& _root) const;

  GameObject* Instantiate(Transform* _parent = nullptr) const;
  GameObject* Instantiate(const Vector3& _position, const Quaternion& _rotation, Transform* _parent = nullptr) const;

 private:
  std::string m_path;
  std::string m_name;
  Builder m_builder;
};
}  // namespace Platform
