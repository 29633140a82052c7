#pragma once
// InputSystem: turns SDL's keyboard, mouse, touch and gamepad events into the state game
// code reads through Input: keys, the "Horizontal" and "Vertical" axes, pointer events
// for the UI, the back key and typed text. It is an EngineSystem: events queued since
// the last frame are applied at the next frame's start, then the axes move.
//
// The window queues the events it polls; tests queue synthetic SDL_Event tables the same
// way, so the translation below is exactly what a player's device goes through. The
// system owns the gamepads it opens and closes them when it goes. Pads come and go at any
// time: one plugged in is opened at once, one pulled out lets go of whatever it held.

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/runtime/EngineSystem.h"
#include "platform/runtime/KeyCode.h"
#include "platform/runtime/PointerEvent.h"

namespace Platform
{
class InputSystem final : public EngineSystem
{
 public:
  // Keyboard axis response, per second: how fast the value rises towards a held
  // direction (sensitivity) and falls back to 0 when released (gravity).
  static constexpr float AXIS_SENSITIVITY = 3.0F;
  static constexpr float AXIS_GRAVITY = 3.0F;
  // Stick deflections below the dead zone are read as 0; the rest is rescaled to reach 1.
  static constexpr float STICK_DEAD_ZONE = 0.19F;  // the default
  static constexpr float MAX_STICK_DEAD_ZONE = 0.9F;

  struct ActivePointer
  {
    int32_t pointerId = 0;
    Vector2 position{0.0F};
    Vector2 pressPosition{0.0F};
  };

  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  static InputSystem* Current();

  void QueueEvent(const SDL_Event& _event);
  void OnFrameStart() override;

  float GetAxis(std::string_view _name) const;
  // -1, 0 or 1 from keys; the stick's value (after the dead zone) otherwise.
  float GetAxisRaw(std::string_view _name) const;
  bool GetKey(KeyCode _key) const;
  bool GetKeyDown(KeyCode _key) const;
  bool GetKeyUp(KeyCode _key) const;
  // Escape or the gamepad's B went down this frame.
  bool backPressed() const;
  Vector2 mousePosition() const { return m_mousePosition; }
  bool GetMouseButton(int _button) const;
  const std::vector<PointerEvent>& pointerEvents() const { return m_pointerEvents; }
  const std::vector<ActivePointer>& activePointers() const { return m_activePointers; }
  // UTF-8 text typed this frame; a backspace press appends '\b'.
  const std::string& inputString() const { return m_inputString; }
  bool hasGamepad() const { return !m_gamepads.empty(); }
  // Brought into 0..MAX_STICK_DEAD_ZONE; a number that is not finite leaves it as it is.
  void SetStickDeadZone(float _deadZone);
  float stickDeadZone() const { return m_stickDeadZone; }

  // Lets go of every key and pointer (focus lost): the pointers get their Up events.
  void ReleaseAll();
  // Rumbles the first gamepad; nothing without one. Strength 0..1.
  void Rumble(float _strength, float _seconds);

 private:
  struct Axis
  {
    std::string name;
    std::array<KeyCode, 4> negative{};
    std::array<KeyCode, 4> positive{};
    int stickAxis = 0;  // SDL_GameControllerAxis
    float stickSign = 1.0F;
    float value = 0.0F;  // the keyboard part, moving gradually
  };

  void BeginFrame();
  void Apply(const SDL_Event& _event);
  void ApplyMouseButton(const SDL_MouseButtonEvent& _button, bool _down);
  void ApplyMouseMotion(const SDL_MouseMotionEvent& _motion);
  void ApplyFinger(const SDL_TouchFingerEvent& _finger, Uint32 _type);
  void ApplyGamepadButton(const SDL_ControllerButtonEvent& _button, bool _held);
  void AdvanceAxes(float _seconds);
  void SetKey(KeyCode _key, bool _held);
  void PointerDown(int32_t _id, Vector2 _position);
  void PointerMove(int32_t _id, Vector2 _position);
  void PointerUp(int32_t _id, Vector2 _position);
  ActivePointer* FindPointer(int32_t _id);
  int32_t FingerPointerId(int64_t _fingerId, bool _allocate);
  void OpenGamepad(int _deviceIndex);
  void CloseGamepad(int32_t _instanceId);
  const Axis* FindAxis(std::string_view _name) const;
  float KeyTarget(const Axis& _axis) const;
  float StickValue(const Axis& _axis) const;

  std::vector<SDL_Event> m_queue;
  std::vector<Axis> m_axes;
  std::array<bool, static_cast<size_t>(KeyCode::Count)> m_held{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> m_down{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> m_up{};
  std::array<float, SDL_CONTROLLER_AXIS_MAX> m_stick{};
  float m_stickDeadZone = STICK_DEAD_ZONE;
  Vector2 m_mousePosition{0.0F};
  bool m_mouseHeld = false;
  std::vector<PointerEvent> m_pointerEvents;
  std::vector<ActivePointer> m_activePointers;
  std::map<int64_t, int32_t> m_fingers;  // SDL finger id -> pointer id
  std::string m_inputString;
  std::map<int32_t, SDL_GameController*> m_gamepads;  // by joystick instance id
  // The buttons each pad holds down, so that a pad pulled out lets go of them.
  std::map<int32_t, std::set<uint8_t>> m_padButtonsHeld;
};
}  // namespace Platform
