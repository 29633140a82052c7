/*
 * Makes object trees from a stored builder: the current engine creates the instance, and the
 * positioned overload moves it afterwards.
 */
#include "platform/runtime/Prefab.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
Prefab::Prefab(std::string _path, Builder _builder) : m_path(std::move(_path)), m_builder(std::move(_builder))
{
  // The path "cars/prefabs/normal/car_01" gives "car_01"; without a slash the whole path is the
  // name.
  const size_t slash = m_path.find_last_of('/');
  m_name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

void Prefab::Build(GameObject& _root) const
{
  // Calling an empty std::function throws, so without a builder the root stays as it came.
  if (m_builder)
  {
    m_builder(_root);
  }
}

GameObject* Prefab::Instantiate(Transform* _parent) const { return Engine::Current().Instantiate(*this, _parent); }

GameObject* Prefab::Instantiate(const Vector3& _position, const Quaternion& _rotation, Transform* _parent) const
{
  GameObject* instance = Instantiate(_parent);
  instance->transform().SetPositionAndRotation(_position, _rotation);
  return instance;
}
}  // namespace Platform
