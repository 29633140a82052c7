/*
 * Builds a scene object around its transform and keeps its effective active state in step with the
 * tree above it. A change of switch or parent recomputes that state from the parent's cached one,
 * tells the engine if it flipped, then goes down to the children. Components join through one path
 * that links them to their owner before the engine may wake them.
 */
#include "platform/runtime/GameObject.h"

#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/InlineList.h"
#include "platform/runtime/Scene.h"

namespace Platform
{
GameObject::GameObject(std::string _name, Scene& _scene) : Object(std::move(_name)), m_scene(&_scene)
{
  auto transform = std::make_unique<Transform>();
  m_transform = transform.get();
  transform->m_gameObject = this;
  m_components.push_back(std::move(transform));
}

GameObject::~GameObject()
{
  // Children are unlinked by the engine before an object is deleted; this only guards
  // against a scene torn down in one go.
  for (Transform* child : m_transform->m_children)
  {
    child->m_parent = nullptr;
    child->Invalidate();
  }
  m_transform->m_children.clear();
  m_transform->DetachFromParent();
}

GameObject* GameObject::Create(std::string _name, Transform* _parent)
{
  Engine& engine = Engine::Current();
  Scene* scene = _parent != nullptr ? &_parent->gameObject().scene() : engine.SceneForNewObjects();
  GameObject& created = scene->CreateGameObject(std::move(_name));
  if (_parent != nullptr)
  {
    created.transform().SetParent(_parent, false);
  }
  return &created;
}

void GameObject::SetActive(bool _active)
{
  if (m_activeSelf == _active)
  {
    return;
  }
  // Under an inactive parent only this switch changes; the effective state stays false and the
  // engine hears nothing.
  m_activeSelf = _active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
  const Transform* parent = m_transform->parent();
  // Reads the parent's cached result, so a parent must be refreshed before its children: switched
  // on under an inactive parent gives false.
  const bool active = m_activeSelf && (parent == nullptr || parent->gameObject().m_activeInHierarchy);
  if (active != m_activeInHierarchy)
  {
    // Stored before the call because the engine reads it back to choose between waking and
    // disabling.
    m_activeInHierarchy = active;
    Engine::Current().OnActiveChanged(*this);
  }
  // Children take the new state; a copy, since callbacks may reparent.
  InlineList<Transform*, 16> children;
  for (Transform* child : m_transform->children())
  {
    children.Add(child);
  }
  children.ForEach([](Transform* _child) { _child->gameObject().RefreshActiveInHierarchy(); });
}

void GameObject::SetLayer(int _layer)
{
  if (_layer < 0 || _layer >= LAYER_COUNT)
  {
    Console::Error("A game object layer must be between 0 and 31, got " + std::to_string(_layer));
    return;
  }
  if (m_layer != _layer)
  {
    m_layer = _layer;
    // Whatever placed this object by its layer (the physics) looks again.
    m_transform->NotifyWatchers();
  }
}

bool GameObject::SendMessage(std::string_view _message) const { return SendMessage(_message, MessageArgument{}); }

bool GameObject::SendMessage(std::string_view _message, const MessageArgument& _argument) const
{
  bool handled = false;
  // Handlers may add or destroy components, so the loop runs over its own list of references; a
  // component added meanwhile misses this message.
  std::vector<Ref<Component>> targets;
  for (const auto& component : m_components)
  {
    targets.emplace_back(component.get());
  }
  for (const Ref<Component>& target : targets)
  {
    if (target && !target->IsDestroyRequested())
    {
      // The call stands left of the ||, otherwise the first handler to return true would keep the
      // rest from being called.
      handled = target->ReceiveMessageWithArgument(_message, _argument) || handled;
    }
  }
  return handled;
}

Component& GameObject::Attach(std::unique_ptr<Component> _component)
{
  Component& attached = *_component;
  // Must precede OnComponentAdded, which asks the component for its object and may run Awake and
  // OnEnable before returning.
  attached.m_gameObject = this;
  m_components.push_back(std::move(_component));
  Scene::StructureChanged();
  Engine::Current().OnComponentAdded(attached);
  return attached;
}

void GameObject::OnParentChanged()
{
  const Transform* parent = m_transform->parent();
  if (parent != nullptr && &parent->gameObject().scene() != m_scene)
  {
    // The move comes before the refresh, whose callbacks can run game code.
    m_scene->MoveTreeTo(*this, parent->gameObject().scene());
  }
  RefreshActiveInHierarchy();
}

int GameObject::RootSiblingIndex() const { return m_scene->RootIndexOf(*this); }

void GameObject::SetRootSiblingIndex(int _index) { m_scene->SetRootIndex(*this, _index); }
}  // namespace Platform
