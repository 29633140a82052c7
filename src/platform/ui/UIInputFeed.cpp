/*
 * Translates one frame of input into the interface's queue: pointer events first, then typed text
 * split at its backspaces, then Return.
 */
#include "platform/ui/UIInputFeed.h"

#include "platform/runtime/InputSystem.h"
#include "platform/ui/UISystem.h"

namespace Platform
{
namespace
{
PointerPhase ToPhase(PointerEvent::ePhase _phase)
{
  switch (_phase)
  {
    case PointerEvent::ePhase::Down:
      return PointerPhase::Down;
    case PointerEvent::ePhase::Drag:
      return PointerPhase::Drag;
    case PointerEvent::ePhase::Up:
    default:
      return PointerPhase::Up;
  }
}
}  // namespace

void UIInputFeed::Read(const InputSystem& _input, UISystem& _ui)
{
  for (const PointerEvent& event : _input.pointerEvents())
  {
    _ui.QueuePointer({event.pointerId, ToPhase(event.phase), event.position});
  }
  // Text between backspaces goes as one piece, so the order of typing and erasing holds.
  const std::string& typed = _input.inputString();
  // Collects characters up to the next backspace: "ab\bc" is queued as the text "ab", a Backspace
  // and the text "c".
  std::string run;
  for (const char c : typed)
  {
    if (c == '\b')
    {
      if (!run.empty())
      {
        _ui.QueueText(std::move(run));
        // A moved-from string has an unspecified value, so it is emptied before the next run.
        run.clear();
      }
      _ui.QueueKey(UIKey::Backspace);
    }
    else
    {
      run.push_back(c);
    }
  }
  if (!run.empty())
  {
    _ui.QueueText(std::move(run));
  }
  // Return is read as a key press, so it follows all the text typed in the same frame.
  if (_input.GetKeyDown(KeyCode::Return))
  {
    _ui.QueueKey(UIKey::Return);
  }
}
}  // namespace Platform
