/*
 * Translates SDL events in two stages. QueueEvent only stores them; OnFrameStart clears the last
 * frame's edges, replays the queue in arrival order through Apply and then moves the keyboard
 * axes. Keys, gamepad buttons and the d-pad meet in SetKey, which derives down and up edges from
 * changes in m_held. Mouse and fingers meet in PointerDown, PointerMove and PointerUp, which keep
 * m_activePointers in step with the events they emit. Stick values skip the gradual axes and are
 * scaled only when read.
 */
#include "platform/runtime/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Console.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"

namespace Platform
{
namespace
{
// Physical key positions, so WASD stays under the same fingers on any layout.
KeyCode FromScancode(SDL_Scancode _scancode)
{
  switch (_scancode)
  {
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_A:
      return KeyCode::A;
    case SDL_SCANCODE_D:
      return KeyCode::D;
    case SDL_SCANCODE_S:
      return KeyCode::S;
    case SDL_SCANCODE_W:
      return KeyCode::W;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    // Android's back button arrives as this scancode, so backPressed sees it as Escape.
    case SDL_SCANCODE_AC_BACK:
      return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_P:
      return KeyCode::P;
    case SDL_SCANCODE_PERIOD:
      return KeyCode::Period;
    case SDL_SCANCODE_F11:
      return KeyCode::F11;
    case SDL_SCANCODE_F12:
      return KeyCode::F12;
    // SetKey drops None, so unlisted keys need no check at the call.
    default:
      return KeyCode::None;
  }
}

// The d-pad is missing here because ApplyGamepadButton handles it before asking; other unlisted
// buttons become None and are ignored.
KeyCode FromGamepadButton(uint8_t _button)
{
  switch (_button)
  {
    case SDL_CONTROLLER_BUTTON_A:
      return KeyCode::JoystickButtonA;
    case SDL_CONTROLLER_BUTTON_B:
      return KeyCode::JoystickButtonB;
    case SDL_CONTROLLER_BUTTON_X:
      return KeyCode::JoystickButtonX;
    case SDL_CONTROLLER_BUTTON_Y:
      return KeyCode::JoystickButtonY;
    case SDL_CONTROLLER_BUTTON_START:
      return KeyCode::JoystickStart;
    default:
      return KeyCode::None;
  }
}

// Index into m_held, m_down and m_up. They have KeyCode::Count entries, so Count itself is one
// past the end and must be filtered out first.
size_t Slot(KeyCode _key) { return static_cast<size_t>(_key); }

// Moves by at most _step and lands exactly on the target once within reach, so a value never
// swings around it: from 0.98 towards 1 with step 0.05 gives 1, not 1.03.
float MoveTowards(float _current, float _target, float _step)
{
  if (std::abs(_target - _current) <= _step)
  {
    return _target;
  }
  return _current + (_target > _current ? _step : -_step);
}

// SDL mouse coordinates count from the top-left; ours from the bottom-left.
Vector2 FromWindowPixels(float _x, float _y) { return {_x, static_cast<float>(Screen::height()) - _y}; }
}  // namespace

InputSystem::InputSystem()
{
  // Unused key places hold None, which KeyTarget skips. Lookups compare the axis name exactly,
  // case included.
  Axis horizontal;
  horizontal.name = "Horizontal";
  horizontal.negative = {KeyCode::LeftArrow, KeyCode::A, KeyCode::None, KeyCode::None};
  horizontal.positive = {KeyCode::RightArrow, KeyCode::D, KeyCode::None, KeyCode::None};
  horizontal.stickAxis = SDL_CONTROLLER_AXIS_LEFTX;
  Axis vertical;
  vertical.name = "Vertical";
  vertical.negative = {KeyCode::DownArrow, KeyCode::S, KeyCode::None, KeyCode::None};
  vertical.positive = {KeyCode::UpArrow, KeyCode::W, KeyCode::None, KeyCode::None};
  vertical.stickAxis = SDL_CONTROLLER_AXIS_LEFTY;
  vertical.stickSign = -1.0F;  // SDL's stick y grows downwards
  m_axes = {horizontal, vertical};
}

// CloseGamepad removes a pad from the map as it closes it, so only pads still open are closed
// here.
InputSystem::~InputSystem()
{
  for (auto& [id, pad] : m_gamepads)
  {
    SDL_GameControllerClose(pad);
  }
}

// Null when there is no engine or the engine has no InputSystem; callers must check.
InputSystem* InputSystem::Current()
{
  Engine* engine = Engine::TryCurrent();
  return engine != nullptr ? engine->GetSystem<InputSystem>() : nullptr;
}

// Keeps a copy and changes no input state until the next OnFrameStart.
void InputSystem::QueueEvent(const SDL_Event& _event) { m_queue.push_back(_event); }

void InputSystem::OnFrameStart()
{
  // Must come before the events: clearing afterwards would wipe the edges they have just set.
  BeginFrame();
  std::vector<SDL_Event> events;
  // The swap leaves m_queue empty, so an event queued while these are applied waits for the next
  // frame instead of growing the list being walked.
  events.swap(m_queue);
  for (const SDL_Event& event : events)
  {
    Apply(event);
  }
  // Runs after all events, so a key pressed in this batch already moves its axis this frame.
  AdvanceAxes(Time::unscaledDeltaTime());
}

// Clears only what lasts one frame. Held keys, active pointers, stick positions and the mouse
// position carry over, since SDL reports changes and not the standing state.
void InputSystem::BeginFrame()
{
  m_down.fill(false);
  m_up.fill(false);
  m_pointerEvents.clear();
  m_inputString.clear();
}

void InputSystem::Apply(const SDL_Event& _event)
{
  switch (_event.type)
  {
    case SDL_KEYDOWN:
      // A held key sends repeated KEYDOWN events; only the first is a press.
      if (_event.key.repeat == 0)
      {
        SetKey(FromScancode(_event.key.keysym.scancode), true);
      }
      // Outside the repeat check on purpose of effect: holding Backspace adds one '\b' per repeat,
      // so text keeps being deleted. SDL sends no text event for this key.
      if (_event.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
      {
        m_inputString.push_back('\b');
      }
      break;
    case SDL_KEYUP:
      SetKey(FromScancode(_event.key.keysym.scancode), false);
      break;
    case SDL_TEXTINPUT:
      m_inputString += _event.text.text;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      ApplyMouseButton(_event.button, _event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      ApplyMouseMotion(_event.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      ApplyFinger(_event.tfinger, _event.type);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device SDL passes a device index, for a removed one an instance id; the two
      // numbers are not interchangeable.
      OpenGamepad(_event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseGamepad(_event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // The axis number indexes m_stick, so it is checked against the array's size first.
      if (_event.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
      {
        // The raw range is -32768 to 32767, so full negative deflection comes out just below -1
        // and needs the clamp. All pads write to the same m_stick, so the latest event for an axis
        // wins.
        m_stick[_event.caxis.axis] = std::clamp(static_cast<float>(_event.caxis.value) / 32767.0F, -1.0F, 1.0F);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      ApplyGamepadButton(_event.cbutton, _event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default:
      break;
  }
}

void InputSystem::ApplyMouseButton(const SDL_MouseButtonEvent& _button, bool _down)
{
  // Touches also arrive as synthetic mouse events; the finger events carry them.
  if (_button.which == SDL_TOUCH_MOUSEID || _button.button != SDL_BUTTON_LEFT)
  {
    return;
  }
  m_mousePosition = FromWindowPixels(static_cast<float>(_button.x), static_cast<float>(_button.y));
  // Comparing with m_mouseHeld lets only real changes through: after ReleaseAll, for example, the
  // late button release emits no second Up.
  if (_down && !m_mouseHeld)
  {
    PointerDown(PointerEvent::MOUSE_POINTER_ID, m_mousePosition);
  }
  else if (!_down && m_mouseHeld)
  {
    PointerUp(PointerEvent::MOUSE_POINTER_ID, m_mousePosition);
  }
  m_mouseHeld = _down;
}

void InputSystem::ApplyMouseMotion(const SDL_MouseMotionEvent& _motion)
{
  if (_motion.which == SDL_TOUCH_MOUSEID)
  {
    return;
  }
  m_mousePosition = FromWindowPixels(static_cast<float>(_motion.x), static_cast<float>(_motion.y));
  // Without a press the motion only updates the position; no pointer event is made for hovering.
  if (m_mouseHeld)
  {
    PointerMove(PointerEvent::MOUSE_POINTER_ID, m_mousePosition);
  }
}

// Scales the position to pixels and flips y: a finger at y 0.25 in a window 800 high lands at 600
// from the bottom. The finger then follows the same pointer path as the mouse.
void InputSystem::ApplyFinger(const SDL_TouchFingerEvent& _finger, Uint32 _type)
{
  // Finger positions are fractions of the window, from its top-left.
  const Vector2 position{_finger.x * static_cast<float>(Screen::width()),
                         (1.0F - _finger.y) * static_cast<float>(Screen::height())};
  // Only a finger going down may be given a new id.
  const int32_t id = FingerPointerId(_finger.fingerId, _type == SDL_FINGERDOWN);
  if (id < 0)
  {
    return;  // motion or release of a finger we never saw go down
  }
  if (_type == SDL_FINGERDOWN)
  {
    PointerDown(id, position);
  }
  else if (_type == SDL_FINGERMOTION)
  {
    PointerMove(id, position);
  }
  else
  {
    PointerUp(id, position);
    // Frees the id for the next finger, after PointerUp has used it.
    m_fingers.erase(_finger.fingerId);
  }
}

// Records the button under its pad before turning it into a key, so CloseGamepad can later release
// what that pad held. CloseGamepad also calls this with made-up release events.
void InputSystem::ApplyGamepadButton(const SDL_ControllerButtonEvent& _button, bool _held)
{
  // Creates an empty set on a pad's first button; being a set, it takes repeated presses or
  // releases without harm.
  std::set<uint8_t>& held = m_padButtonsHeld[_button.which];
  if (_held)
  {
    held.insert(_button.button);
  }
  else
  {
    held.erase(_button.button);
  }
  // The d-pad steers like the arrow keys.
  switch (_button.button)
  {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      SetKey(KeyCode::LeftArrow, _held);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      SetKey(KeyCode::RightArrow, _held);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      SetKey(KeyCode::UpArrow, _held);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      SetKey(KeyCode::DownArrow, _held);
      break;
    default:
      SetKey(FromGamepadButton(_button.button), _held);
      break;
  }
}

// Moves each axis at a rate per second, whatever the frame rate. With sensitivity 3 and a frame of
// 1/60 s the step is 0.05, so a held key takes 20 frames, a third of a second, to reach 1.
void InputSystem::AdvanceAxes(float _seconds)
{
  for (Axis& axis : m_axes)
  {
    const float target = KeyTarget(axis);
    if (target != 0.0F)
    {
      // Reversing snaps through zero at once, as a keyboard axis does.
      if (axis.value * target < 0.0F)
      {
        axis.value = 0.0F;
      }
      axis.value = MoveTowards(axis.value, target, AXIS_SENSITIVITY * _seconds);
    }
    else
    {
      // Reached with no key held, or with both directions held, since KeyTarget gives 0 for each.
      axis.value = MoveTowards(axis.value, 0.0F, AXIS_GRAVITY * _seconds);
    }
  }
}

// Marks an edge only when the held state changes, so a repeated call with the same state adds
// none. A press and release within one frame leave both m_down and m_up set and m_held false, so a
// quick tap is not lost.
void InputSystem::SetKey(KeyCode _key, bool _held)
{
  if (_key == KeyCode::None)
  {
    return;
  }
  const size_t slot = Slot(_key);
  if (_held && !m_held[slot])
  {
    m_down[slot] = true;
  }
  if (!_held && m_held[slot])
  {
    m_up[slot] = true;
  }
  m_held[slot] = _held;
}

// Starts a press. Position and press position begin equal and the delta is zero; an id has at most
// one entry in m_activePointers.
void InputSystem::PointerDown(int32_t _id, Vector2 _position)
{
  if (FindPointer(_id) != nullptr)
  {
    PointerUp(_id, _position);  // a lost release: close the old press first
  }
  m_activePointers.push_back({_id, _position, _position});
  m_pointerEvents.push_back({_id, PointerEvent::ePhase::Down, _position, Vector2(0.0F), _position});
}

void InputSystem::PointerMove(int32_t _id, Vector2 _position)
{
  ActivePointer* pointer = FindPointer(_id);
  // No event for an unknown pointer or for one that did not move, so a Drag always carries a
  // non-zero delta.
  if (pointer == nullptr || pointer->position == _position)
  {
    return;
  }
  const Vector2 delta = _position - pointer->position;
  // Updated after the delta is taken; each delta therefore counts from the previous event, while
  // pressPosition stays where the press began.
  pointer->position = _position;
  m_pointerEvents.push_back({_id, PointerEvent::ePhase::Drag, _position, delta, pointer->pressPosition});
}

// Ends a press; an id that is not active is ignored, so a press gets one Up.
void InputSystem::PointerUp(int32_t _id, Vector2 _position)
{
  ActivePointer* pointer = FindPointer(_id);
  if (pointer == nullptr)
  {
    return;
  }
  // Read what is needed before the erase, which shifts later entries and leaves the pointer
  // unusable for this one.
  const Vector2 delta = _position - pointer->position;
  const Vector2 press = pointer->pressPosition;
  m_activePointers.erase(m_activePointers.begin() + (pointer - m_activePointers.data()));
  m_pointerEvents.push_back({_id, PointerEvent::ePhase::Up, _position, delta, press});
}

// The returned pointer goes into m_activePointers and holds only until that list gains or loses an
// entry.
InputSystem::ActivePointer* InputSystem::FindPointer(int32_t _id)
{
  for (ActivePointer& pointer : m_activePointers)
  {
    if (pointer.pointerId == _id)
    {
      return &pointer;
    }
  }
  return nullptr;
}

// Looks up the small pointer id for an SDL finger, or gives -1 when it is unknown and _allocate is
// false. A finger already known keeps its id even on a second down; PointerDown then closes the
// old press.
int32_t InputSystem::FingerPointerId(int64_t _fingerId, bool _allocate)
{
  if (auto found = m_fingers.find(_fingerId); found != m_fingers.end())
  {
    return found->second;
  }
  if (!_allocate)
  {
    return -1;
  }
  // The lowest id from 1 that no finger holds, so ids stay small and are reused.
  int32_t id = 1;
  // With fingers holding 1 and 3, the search stops at 2. It is quadratic at worst, which is
  // nothing for a handful of fingers.
  while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const auto& _entry) { return _entry.second == id; }))
  {
    ++id;
  }
  m_fingers[_fingerId] = id;
  return id;
}

// Goes through SetKey and PointerUp rather than clearing the arrays, so listeners still see up
// edges and Up events. Axis values are not cut; they fall back over the next frames.
void InputSystem::ReleaseAll()
{
  for (size_t slot = 0; slot < m_held.size(); ++slot)
  {
    SetKey(static_cast<KeyCode>(slot), false);
  }
  // PointerUp removes the entry, which is what ends this loop.
  while (!m_activePointers.empty())
  {
    PointerUp(m_activePointers.back().pointerId, m_activePointers.back().position);
  }
  // A finger still touching has lost its id, so its later motion and release are ignored until it
  // goes down again.
  m_fingers.clear();
  m_mouseHeld = false;
  m_stick.fill(0.0F);
}

void InputSystem::OpenGamepad(int _deviceIndex)
{
  SDL_GameController* pad = SDL_GameControllerOpen(_deviceIndex);
  if (pad == nullptr)
  {
    Console::Warning(std::string("Input: could not open gamepad: ") + SDL_GetError());
    return;
  }
  // The instance id stays with the pad while it is connected and is what later events carry; the
  // device index is only good for opening.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL counts opens of a device, so closing here undoes just the second open and the stored pad
  // stays usable.
  if (m_gamepads.count(id) != 0)
  {
    SDL_GameControllerClose(pad);  // already open: SDL reports pads present at start twice
    return;
  }
  m_gamepads[id] = pad;
}

void InputSystem::CloseGamepad(int32_t _instanceId)
{
  if (auto found = m_gamepads.find(_instanceId); found != m_gamepads.end())
  {
    SDL_GameControllerClose(found->second);
    m_gamepads.erase(found);
  }
  // Its release events will never come.
  if (auto held = m_padButtonsHeld.find(_instanceId); held != m_padButtonsHeld.end())
  {
    // A copy, because ApplyGamepadButton erases from the original set while this loop runs.
    const std::set<uint8_t> buttons = held->second;
    for (const uint8_t button : buttons)
    {
      SDL_ControllerButtonEvent release{};
      release.which = _instanceId;
      release.button = button;
      // Takes the normal release path, so the keys get their up edges and d-pad directions let go
      // too.
      ApplyGamepadButton(release, false);
    }
    m_padButtonsHeld.erase(_instanceId);
  }
  // The stick values are shared between pads, so they are reset only when the last one is gone.
  if (m_gamepads.empty())
  {
    m_stick.fill(0.0F);
  }
}

void InputSystem::Rumble(float _strength, float _seconds)
{
  if (m_gamepads.empty())
  {
    return;
  }
  // Scales to SDL's 16-bit range: 0.5 becomes 32767. The clamp keeps the cast in range, and the
  // duration is limited to 10 seconds.
  const auto level = static_cast<uint16_t>(std::clamp(_strength, 0.0F, 1.0F) * 65535.0F);
  const auto millis = static_cast<uint32_t>(std::clamp(_seconds, 0.0F, 10.0F) * 1000.0F);
  // The map is ordered by instance id, so the first pad is the one with the lowest id. Both motors
  // get the same level.
  SDL_GameControllerRumble(m_gamepads.begin()->second, level, level, millis);
}

// An unknown name logs an error at each call and returns null, which GetAxis and GetAxisRaw turn
// into 0.
const InputSystem::Axis* InputSystem::FindAxis(std::string_view _name) const
{
  for (const Axis& axis : m_axes)
  {
    if (axis.name == _name)
    {
      return &axis;
    }
  }
  Console::Error("Input: no axis named '" + std::string(_name) + "'");
  return nullptr;
}

// Gives -1, 0 or 1. Each side is clamped before subtracting, so two keys for one direction count
// once: LeftArrow and A against D is 1 - 1 = 0, not -1.
float InputSystem::KeyTarget(const Axis& _axis) const
{
  float target = 0.0F;
  for (KeyCode key : _axis.positive)
  {
    target += (key != KeyCode::None && m_held[Slot(key)]) ? 1.0F : 0.0F;
  }
  float negative = 0.0F;
  for (KeyCode key : _axis.negative)
  {
    negative += (key != KeyCode::None && m_held[Slot(key)]) ? 1.0F : 0.0F;
  }
  return std::clamp(target, 0.0F, 1.0F) - std::clamp(negative, 0.0F, 1.0F);
}

// Rescales what lies beyond the dead zone, so the value grows from 0 at its edge instead of
// jumping. With 0.19, a deflection of 0.595 gives 0.405 / 0.81 = 0.5; copysign puts the direction
// back.
float InputSystem::StickValue(const Axis& _axis) const
{
  const float raw = m_stick[static_cast<size_t>(_axis.stickAxis)] * _axis.stickSign;
  const float magnitude = std::abs(raw);
  if (magnitude < m_stickDeadZone || magnitude <= 0.0F)
  {
    return 0.0F;
  }
  return std::copysign(std::min((magnitude - m_stickDeadZone) / (1.0F - m_stickDeadZone), 1.0F), raw);
}

void InputSystem::SetStickDeadZone(float _deadZone)
{
  // NaN would pass through the clamp, so it is stopped here. The upper limit of 0.9 keeps
  // StickValue's divisor, 1 minus the dead zone, well above zero.
  if (std::isfinite(_deadZone))
  {
    m_stickDeadZone = std::clamp(_deadZone, 0.0F, MAX_STICK_DEAD_ZONE);
  }
}

float InputSystem::GetAxis(std::string_view _name) const
{
  const Axis* axis = FindAxis(_name);
  if (axis == nullptr)
  {
    return 0.0F;
  }
  const float stick = StickValue(*axis);
  // The stronger source wins and the two are never added, so the result stays within -1 to 1. On a
  // tie the keys are used.
  return std::abs(stick) > std::abs(axis->value) ? stick : axis->value;
}

float InputSystem::GetAxisRaw(std::string_view _name) const
{
  const Axis* axis = FindAxis(_name);
  if (axis == nullptr)
  {
    return 0.0F;
  }
  const float keys = KeyTarget(*axis);
  // Any net key direction beats the stick, however far it is pushed; opposite keys cancel to 0 and
  // let the stick through.
  return keys != 0.0F ? keys : StickValue(*axis);
}

bool InputSystem::GetKey(KeyCode _key) const
{
  // Count is a valid enum value but no valid slot, so it is refused before the array is read.
  return _key != KeyCode::None && _key != KeyCode::Count && m_held[Slot(_key)];
}
bool InputSystem::GetKeyDown(KeyCode _key) const
{
  return _key != KeyCode::None && _key != KeyCode::Count && m_down[Slot(_key)];
}
bool InputSystem::GetKeyUp(KeyCode _key) const
{
  return _key != KeyCode::None && _key != KeyCode::Count && m_up[Slot(_key)];
}

bool InputSystem::backPressed() const { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::JoystickButtonB); }

// Only the left button, number 0, is tracked; other numbers read as released.
bool InputSystem::GetMouseButton(int _button) const { return _button == 0 && m_mouseHeld; }
}  // namespace Platform
