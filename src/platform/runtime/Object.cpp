#include "platform/runtime/Object.h"

#include "platform/runtime/Engine.h"

namespace Platform
{
Object::Object(std::string _name)
    : m_name(std::move(_name)), m_instanceID(NextInstanceID()), m_token(std::make_shared<LifeToken>())
{
  m_token->object = this;
}

Object::~Object() { m_token->object = nullptr; }

int Object::NextInstanceID()
{
  // Negative like the engine the game was designed for; only identity matters.
  static int next = 0;
  return --next;
}

void Object::Destroy(Object* _object, float _delay)
{
  if (_object == nullptr)
  {
    return;
  }
  Engine::Current().QueueDestroy(_object, _delay);
}
}  // namespace Platform
