/*
 * Shows or hides the steering hint each frame from the race state and a flag that the first press
 * sets for good.
 */
#include "game/content/TouchSteerHint.h"

#include "controls/DynamicJoystickSquare.h"
#include "race/SingletonGameManager.h"

namespace Morvel
{
void TouchSteerHint::Update()
{
  const DynamicJoystickSquare* joystick = m_joystick.Get();
  if (joystick != nullptr && joystick->IsPressed())
  {
    m_dismissed = true;
  }
  const SingletonGameManager* race = SingletonGameManager::TryGet();
  const eGameState state = race != nullptr ? race->GameState() : eGameState::None;
  // Without a race the state is None, so the test stops before race is dereferenced.
  const bool driving = (state == eGameState::ThreeTwoOne || state == eGameState::Playing) && !race->IsUserOnCannon();
  if (Platform::GameObject* hint = m_hint.Get())
  {
    const bool show = driving && !m_dismissed;
    if (hint->activeSelf() != show)
    {
      hint->SetActive(show);
    }
  }
}
}  // namespace Morvel
