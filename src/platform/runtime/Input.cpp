/*
 * Forwards each input query to the InputSystem of the current engine, looked up afresh on each
 * call, so nothing here holds state or goes stale when the engine changes. Without a system the
 * answer is a neutral one: zero, false or empty. Starting and stopping text input goes straight to
 * SDL instead; the text then comes back as events through the InputSystem.
 */
#include "platform/runtime/Input.h"

namespace Platform
{
namespace
{
// A namespace-level object because pointerEvents returns a reference, which must outlive the call
// even when there is no system.
const std::vector<PointerEvent> NO_POINTER_EVENTS;
}

float Input::GetAxis(std::string_view _name)
{
  const InputSystem* input = InputSystem::Current();
  return input != nullptr ? input->GetAxis(_name) : 0.0F;
}

float Input::GetAxisRaw(std::string_view _name)
{
  const InputSystem* input = InputSystem::Current();
  return input != nullptr ? input->GetAxisRaw(_name) : 0.0F;
}

bool Input::GetKey(KeyCode _key)
{
  const InputSystem* input = InputSystem::Current();
  return input != nullptr && input->GetKey(_key);
}

bool Input::GetKeyDown(KeyCode _key)
{
  const InputSystem* input = InputSystem::Current();
  return input != nullptr && input->GetKeyDown(_key);
}

bool Input::GetKeyUp(KeyCode _key)
{
  const InputSystem* input = InputSystem::Current();
  return input != nullptr && input->GetKeyUp(_key);
}

bool Input::backPressed()
{
  const InputSystem* input = InputSystem::Current();
  return input != nullptr && input->backPressed();
}

bool Input::GetMouseButton(int _button)
{
  const InputSystem* input = InputSystem::Current();
  return input != nullptr && input->GetMouseButton(_button);
}

Vector2 Input::mousePosition()
{
  const InputSystem* input = InputSystem::Current();
  return input != nullptr ? input->mousePosition() : Vector2(0.0F);
}

const std::vector<PointerEvent>& Input::pointerEvents()
{
  const InputSystem* input = InputSystem::Current();
  // Both branches are const lvalues of one type, so no copy is made and the reference never points
  // at a temporary.
  return input != nullptr ? input->pointerEvents() : NO_POINTER_EVENTS;
}

std::string Input::inputString()
{
  const InputSystem* input = InputSystem::Current();
  return input != nullptr ? input->inputString() : std::string();
}

void Input::StartTextInput()
{
  // Does nothing until SDL's video subsystem is up, so code that runs without a window can still
  // call this.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
  {
    SDL_StartTextInput();
  }
}

void Input::StopTextInput()
{
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
  {
    SDL_StopTextInput();
  }
}
}  // namespace Platform
