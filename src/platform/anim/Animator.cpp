/*
 * Runs a state machine per layer over a shared, read-only controller. LateUpdate passes the frame
 * time to Advance, and AdvanceLayer then moves the clock, fires events, writes curves and tries a
 * transition, in that order. The playback and parameter lists run parallel to the controller's
 * layers and parameters, so an index found in one is valid in the other; SetController rebuilds
 * both. Event handlers may call back into this object in the middle of an advance, and the serial
 * number of each layer is how the running code notices that its state was replaced.
 */
#include "platform/anim/Animator.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "platform/runtime/Console.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"

namespace Platform
{
namespace
{
// The object at a slash-separated child path below _root ("" is _root itself).
GameObject* FindByPath(GameObject& _root, std::string_view _path)
{
  Transform* current = &_root.transform();
  while (!_path.empty() && current != nullptr)
  {
    // For "Panel/Icon" the first pass finds "Panel" and leaves "Icon"; the second meets no slash,
    // takes all that is left and empties the path, which ends the loop. A child that is not found
    // ends it too, with null.
    const std::size_t slash = _path.find('/');
    current = current->Find(_path.substr(0, slash));
    _path = slash == std::string_view::npos ? std::string_view{} : _path.substr(slash + 1);
  }
  return current != nullptr ? &current->gameObject() : nullptr;
}
}  // namespace

// A null controller is allowed and leaves the animator empty. Setting the same controller again
// also resets every parameter and restarts the layers.
void Animator::SetController(std::shared_ptr<const AnimatorController> _controller)
{
  m_controller = std::move(_controller);
  m_reportedCurves.clear();
  m_layers.clear();
  m_values.clear();
  if (!m_controller)
  {
    return;
  }
  for (const AnimatorParameter& parameter : m_controller->parameters())
  {
    m_values.push_back(ParameterValue{parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
  }
  for (const AnimatorLayer& layer : m_controller->layers())
  {
    LayerPlayback playback;
    playback.state = layer.defaultState;
    m_layers.push_back(playback);
  }
}

bool Animator::LoadController(std::string_view _path)
{
  std::string error;
  std::shared_ptr<const AnimatorController> loaded = AnimatorController::Load(_path, &error);
  if (!loaded)
  {
    Console::Error(fmt::format("[{}] {}", GetName(), error));
  }
  // After a failed load this passes null, so the previous controller is dropped as well.
  SetController(std::move(loaded));
  return m_controller != nullptr;
}

// The common lookup behind the setters and getters: it returns an index valid for both m_values
// and the controller's parameters, or -1 after a warning. Triggers are stored in the same flag as
// bools, and the type check is what keeps SetBool from setting a trigger.
int Animator::Parameter(std::string_view _name, AnimatorParameterType _type, const char* _operation) const
{
  const int index = m_controller ? m_controller->FindParameter(_name) : -1;
  if (index < 0)
  {
    Console::Warning(fmt::format("[{}] Animator.{}: parameter '{}' does not exist", GetName(), _operation, _name));
    return -1;
  }
  const AnimatorParameterType actual = m_controller->parameters()[index].type;
  if (actual != _type)
  {
    Console::Warning(fmt::format("[{}] Animator.{}: parameter '{}' is a {}, not a {}", GetName(), _operation, _name,
                                 ToString(actual), ToString(_type)));
    return -1;
  }
  return index;
}

void Animator::SetBool(std::string_view _name, bool _value)
{
  if (const int index = Parameter(_name, AnimatorParameterType::Bool, "SetBool"); index >= 0)
  {
    m_values[index].b = _value;
  }
}

bool Animator::GetBool(std::string_view _name) const
{
  const int index = Parameter(_name, AnimatorParameterType::Bool, "GetBool");
  return index >= 0 && m_values[index].b;
}

void Animator::SetInteger(std::string_view _name, int _value)
{
  if (const int index = Parameter(_name, AnimatorParameterType::Int, "SetInteger"); index >= 0)
  {
    m_values[index].i = _value;
  }
}

int Animator::GetInteger(std::string_view _name) const
{
  const int index = Parameter(_name, AnimatorParameterType::Int, "GetInteger");
  return index >= 0 ? m_values[index].i : 0;
}

void Animator::SetFloat(std::string_view _name, float _value)
{
  if (const int index = Parameter(_name, AnimatorParameterType::Float, "SetFloat"); index >= 0)
  {
    m_values[index].f = _value;
  }
}

float Animator::GetFloat(std::string_view _name) const
{
  const int index = Parameter(_name, AnimatorParameterType::Float, "GetFloat");
  return index >= 0 ? m_values[index].f : 0.0F;
}

// The flag stays up across frames until a transition that tests it is taken or ResetTrigger clears
// it.
void Animator::SetTrigger(std::string_view _name)
{
  if (const int index = Parameter(_name, AnimatorParameterType::Trigger, "SetTrigger"); index >= 0)
  {
    m_values[index].b = true;
  }
}

void Animator::ResetTrigger(std::string_view _name)
{
  if (const int index = Parameter(_name, AnimatorParameterType::Trigger, "ResetTrigger"); index >= 0)
  {
    m_values[index].b = false;
  }
}

bool Animator::IsTriggerSet(std::string_view _name) const
{
  const int index = Parameter(_name, AnimatorParameterType::Trigger, "IsTriggerSet");
  return index >= 0 && m_values[index].b;
}

void Animator::Play(std::string_view _state, int _layer, float _normalizedTime)
{
  if (!m_controller)
  {
    Console::Warning(fmt::format("[{}] Animator.Play('{}'): no controller", GetName(), _state));
    return;
  }
  const auto& layers = m_controller->layers();
  for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer)
  {
    if (_layer >= 0 && layer != _layer)
    {
      continue;
    }
    const int state = layers[layer].FindState(_state);
    if (state >= 0)
    {
      const AnimationClip* clip = ClipOf(layers[layer].states[state]);
      // Turns the fraction into seconds: 0.5 of a 2 second clip starts at 1.0. A state without a
      // clip has no length to scale by and starts at 0.
      Enter(layer, state, clip != nullptr ? static_cast<double>(_normalizedTime) * clip->length : 0.0);
      return;
    }
  }
  Console::Warning(fmt::format("[{}] Animator.Play: state '{}' could not be found", GetName(), _state));
}

bool Animator::HasState(int _layer, std::string_view _name) const
{
  return m_controller && _layer >= 0 && _layer < layerCount() && m_controller->layers()[_layer].FindState(_name) >= 0;
}

bool Animator::HasParameter(std::string_view _name, AnimatorParameterType _type) const
{
  if (!m_controller)
  {
    return false;
  }
  const int index = m_controller->FindParameter(_name);
  return index >= 0 && m_controller->parameters()[index].type == _type;
}

int Animator::StringToHash(std::string_view _name)
{
  std::uint32_t hash = 2166136261U;
  for (const char c : _name)
  {
    // The cast keeps bytes above 127 from being sign-extended, and the unsigned product wraps at
    // 32 bits as the hash needs.
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
  }
  return static_cast<int>(hash);
}

int Animator::layerCount() const { return m_controller ? static_cast<int>(m_controller->layers().size()) : 0; }

std::string_view Animator::CurrentStateName(int _layer) const
{
  if (_layer < 0 || _layer >= layerCount() || m_layers[_layer].state < 0)
  {
    return {};
  }
  return m_controller->layers()[_layer].states[m_layers[_layer].state].name;
}

float Animator::CurrentNormalizedTime(int _layer) const
{
  if (_layer < 0 || _layer >= layerCount() || m_layers[_layer].state < 0)
  {
    return 0.0F;
  }
  const AnimationClip* clip = ClipOf(m_controller->layers()[_layer].states[m_layers[_layer].state]);
  // A state with nothing to play reports 1, as if finished, so code waiting for the end does not
  // wait forever.
  if (clip == nullptr || clip->length <= 0.0F)
  {
    return 1.0F;
  }
  return static_cast<float>(m_layers[_layer].time / clip->length);
}

const AnimationClip* Animator::ClipOf(const AnimatorState& _state) const
{
  return _state.clip >= 0 ? &m_controller->clips()[_state.clip] : nullptr;
}

void Animator::LateUpdate()
{
  Advance(m_updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Advance(float _seconds)
{
  if (!m_controller)
  {
    return;
  }
  // The second reference keeps the old states and clips alive while the loop uses them. The loop
  // ends once the controller differs, because m_layers then describes the new one.
  const std::shared_ptr<const AnimatorController> keepAlive = m_controller;  // an event may swap it
  for (int layer = 0; layer < static_cast<int>(m_layers.size()) && m_controller == keepAlive; ++layer)
  {
    AdvanceLayer(layer, _seconds * m_speed, true);
  }
}

void Animator::AdvanceLayer(int _layer, float _seconds, bool _mayTransition)
{
  LayerPlayback& playback = m_layers[_layer];
  const AnimatorState& state = m_controller->layers()[_layer].states[playback.state];
  const unsigned serial = playback.serial;
  const double from = playback.time;
  // The time never runs backwards: a negative speed just holds it. A step of 0.1 seconds at state
  // speed 2 adds 0.2.
  const double to = from + std::max(0.0, static_cast<double>(_seconds) * state.speed);
  const bool inclusive = playback.entering;
  // The flag and the time are stored before events fire, so a handler reads the new time, and a
  // Play made by a handler is not overwritten afterwards.
  playback.entering = false;
  playback.time = to;
  if (const AnimationClip* clip = ClipOf(state))
  {
    FireEvents(_layer, *clip, from, to, inclusive);
    if (m_layers[_layer].serial != serial)
    {
      return;  // an event played another state
    }
    ApplyCurves(*clip, to);
  }
  if (_mayTransition && TryTransition(_layer, from))
  {
    // Enter the destination at once: its first pose and its time-0 events belong to this
    // frame; its own transitions wait for the next one.
    AdvanceLayer(_layer, 0.0F, false);
  }
}

// Sends the events after _from up to and including _to; _inclusive adds those exactly at _from,
// for a state just entered. For a looping clip of 1 second, a step from 0.9 to 1.2 makes two
// passes: after 0.9 up to 1.0, then 0 up to 0.2.
void Animator::FireEvents(int _layer, const AnimationClip& _clip, double _from, double _to, bool _inclusive)
{
  if (_clip.events.empty())
  {
    return;
  }
  const unsigned serial = m_layers[_layer].serial;
  const double length = _clip.length;
  // Each pass covers one run through the clip: [start, end] in clip time.
  auto fireSpan = [&](double _start, double _end, bool _startInclusive)
  {
    for (const AnimationEvent& event : _clip.events)
    {
      const bool after = _startInclusive ? event.time >= _start : event.time > _start;
      if (!after || event.time > _end)
      {
        continue;
      }
      if (!gameObject().SendMessage(event.function, event.argument))
      {
        Console::Error(fmt::format("[{}] AnimationEvent '{}' on animation '{}' has no receiver", GetName(),
                                   event.function, _clip.name));
      }
      // A handler may have changed the state or switched this object off, and the remaining events
      // of the old clip must then not be sent.
      if (m_layers[_layer].serial != serial || !IsActiveAndEnabled())
      {
        return false;
      }
    }
    return true;
  };
  if (!_clip.loop || length <= 0.0)
  {
    // Clamping to the length makes the end event fire once: a step from 0.9 to 1.3 on a 1 second
    // clip covers up to 1.0, and the next one starts at 1.3, past the end. The inclusive test lets
    // a zero-length step at time 0 fire the entry events.
    const double end = std::min(_to, length);
    if (_from < end || (_inclusive && _from <= end))
    {
      fireSpan(_from, end, _inclusive);
    }
    return;
  }
  // Looping: walk the cycles the span touches; each wrap starts the clip again at 0.
  double cycleStart = std::floor(_from / length) * length;
  double start = _from - cycleStart;
  // Ending a frame exactly on a wrap fired the old cycle's end, not the new cycle's start.
  bool inclusive = _inclusive || (start == 0.0 && _from > 0.0);
  while (cycleStart + start < _to || (inclusive && cycleStart + start <= _to))
  {
    const double end = std::min(_to - cycleStart, length);
    if (!fireSpan(start, end, inclusive))
    {
      return;
    }
    cycleStart += length;
    start = 0.0;
    inclusive = true;
    if (cycleStart > _to)
    {
      break;
    }
  }
}

void Animator::ApplyCurves(const AnimationClip& _clip, double _time)
{
  // A clip that does not loop holds its last pose; a looping one wraps, so 2.5 seconds into a 1
  // second clip samples 0.5.
  double sample = std::min(_time, static_cast<double>(_clip.length));
  if (_clip.loop && _clip.length > 0.0F)
  {
    sample = std::fmod(_time, static_cast<double>(_clip.length));
  }
  for (const AnimationClipCurve& curve : _clip.curves)
  {
    GameObject* target = FindByPath(gameObject(), curve.path);
    // A missing object is caught before it is dereferenced. Either failure skips just this curve,
    // and the others are still written.
    if (target == nullptr ||
        !ApplyAnimatedProperty(*target, curve.property, curve.curve.Evaluate(static_cast<float>(sample))))
    {
      Console::Warning(fmt::format("[{}] Animation '{}': cannot animate '{}' of '{}'", GetName(), _clip.name,
                                   ToString(curve.property), curve.path));
    }
  }
}

// The exit time acts as a gate and then every condition must hold; a transition with no conditions
// passes on the exit time alone. A state without a clip, or with one of zero length, has no exit
// time to wait for.
bool Animator::Passes(const AnimatorTransition& _transition, const AnimatorState& _state, double _previousTime,
                      double _time) const
{
  if (_transition.hasExitTime)
  {
    const AnimationClip* clip = ClipOf(_state);
    const double length = clip != nullptr ? clip->length : 0.0;
    if (length > 0.0)
    {
      const double now = _time / length;
      if (clip->loop && _transition.exitTime < 1.0F)
      {
        // A looping state leaves at its exit time in whichever cycle reaches it first.
        const double before = _previousTime / length;
        const double crossing = std::floor(before) + _transition.exitTime;
        // With exit time 0.75, a step from 0.6 to 0.8 crosses it and passes, while 0.9 to 1.2 does
        // not and waits for 1.75. The second test catches a long step such as 0.9 to 1.8, which
        // crosses the next cycle's exit point. Conditions must hold in the crossing step, or the
        // transition waits another cycle.
        if (!(before < crossing && crossing <= now) && !(now >= crossing + 1.0))
        {
          return false;
        }
      }
      else if (now < _transition.exitTime)
      {
        return false;
      }
    }
  }
  for (const AnimatorCondition& condition : _transition.conditions)
  {
    const ParameterValue& value = m_values[condition.parameter];
    const AnimatorParameterType type = m_controller->parameters()[condition.parameter].type;
    const float number = type == AnimatorParameterType::Int ? static_cast<float>(value.i) : value.f;
    bool holds = false;
    switch (condition.mode)
    {
      case AnimatorCondition::Mode::If:
        holds = value.b;
        break;
      case AnimatorCondition::Mode::IfNot:
        holds = !value.b;
        break;
      case AnimatorCondition::Mode::Greater:
        holds = number > condition.threshold;
        break;
      case AnimatorCondition::Mode::Less:
        holds = number < condition.threshold;
        break;
      case AnimatorCondition::Mode::Equals:
        holds = value.i == static_cast<int>(std::lround(condition.threshold));
        break;
      case AnimatorCondition::Mode::NotEqual:
        holds = value.i != static_cast<int>(std::lround(condition.threshold));
        break;
    }
    if (!holds)
    {
      return false;
    }
  }
  return true;
}

bool Animator::TryTransition(int _layer, double _previousTime)
{
  const AnimatorLayer& layer = m_controller->layers()[_layer];
  LayerPlayback& playback = m_layers[_layer];
  const AnimatorState& state = layer.states[playback.state];
  const AnimatorTransition* taken = nullptr;
  for (const AnimatorTransition& transition : layer.anyStateTransitions)
  {
    // Skipping the current state keeps an any-state transition whose condition stays true from
    // restarting its destination on each advance. These are tried before the state's own
    // transitions, and in both lists the first that passes wins.
    if (transition.destination != playback.state && Passes(transition, state, _previousTime, playback.time))
    {
      taken = &transition;
      break;
    }
  }
  for (std::size_t i = 0; taken == nullptr && i < state.transitions.size(); ++i)
  {
    if (Passes(state.transitions[i], state, _previousTime, playback.time))
    {
      taken = &state.transitions[i];
    }
  }
  if (taken == nullptr)
  {
    return false;
  }
  // Just the taken transition uses up its triggers; those tested by rejected ones stay set.
  // Parameters are shared by the layers, so a layer advanced later no longer sees a trigger used
  // here.
  for (const AnimatorCondition& condition : taken->conditions)
  {
    if (m_controller->parameters()[condition.parameter].type == AnimatorParameterType::Trigger)
    {
      m_values[condition.parameter].b = false;
    }
  }
  Enter(_layer, taken->destination, 0.0);
  return true;
}

void Animator::Enter(int _layer, int _state, double _time)
{
  LayerPlayback& playback = m_layers[_layer];
  playback.state = _state;
  playback.time = std::max(0.0, _time);
  playback.entering = true;
  // Counts up even when the same state is entered again, so a restart from an event handler is
  // noticed too.
  ++playback.serial;
}
}  // namespace Platform
