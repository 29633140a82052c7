#pragma once
// Animator: plays an AnimatorController on its object. Each layer is in one state at a
// time; every frame (in LateUpdate, after the game's updates) the state's clip advances
// by the frame time x the animator's speed x the state's speed, the clip's events that
// fall in the advanced span are sent to the object's components (GameObject::SendMessage
// with the event's value), its curves are written, and then the first transition whose
// conditions hold (and whose exit time has been reached, if it has one) moves the layer
// to its destination state, consuming the triggers it tested. Transitions are immediate
// (no cross-fade) and at most one is taken per layer and frame; an event at time 0 fires
// when a state is entered, an event at a non-looping clip's end fires once per play.
//
// Parameters keep their values while the object is inactive; so does the state.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/IAnimatorQuery.h"
#include "platform/runtime/Component.h"

namespace Platform
{
class Animator : public Component, public IAnimatorQuery
{
 public:
  enum class UpdateMode
  {
    Normal,        // game time (follows the time scale)
    UnscaledTime,  // real time (screens that animate while the game is paused)
  };

  std::shared_ptr<const AnimatorController> controller() const { return m_controller; }
  // Sets the controller; parameters take its defaults and layers start in their default states.
  void SetController(std::shared_ptr<const AnimatorController> _controller);
  // Loads the controller at a resource path; reports and keeps none when that fails.
  bool LoadController(std::string_view _path);

  float speed() const { return m_speed; }
  void SetSpeed(float _speed) { m_speed = _speed; }
  UpdateMode updateMode() const { return m_updateMode; }
  void SetUpdateMode(UpdateMode _mode) { m_updateMode = _mode; }

  void SetBool(std::string_view _name, bool _value);
  bool GetBool(std::string_view _name) const;
  void SetInteger(std::string_view _name, int _value);
  int GetInteger(std::string_view _name) const;
  void SetFloat(std::string_view _name, float _value);
  float GetFloat(std::string_view _name) const;
  void SetTrigger(std::string_view _name);
  void ResetTrigger(std::string_view _name);
  bool IsTriggerSet(std::string_view _name) const;

  // Starts a state from _normalizedTime (0 = its beginning) on _layer (-1: the first layer
  // that has it). The state is entered at the next advance.
  void Play(std::string_view _state, int _layer = -1, float _normalizedTime = 0.0F);

  bool HasState(int _layer, std::string_view _name) const;
  // The diagnostic queries (the logging layer's animation checks).
  std::string GetAnimatorName() const override { return GetName(); }
  bool HasStateInFirstLayer(std::string_view _name) const override { return HasState(0, _name); }
  bool HasParameter(std::string_view _name, AnimatorParameterType _type) const override;
  int StateNameToHash(std::string_view _name) const override { return StringToHash(_name); }
  // The 32-bit FNV-1a hash of a state or parameter name, as a signed number.
  static int StringToHash(std::string_view _name);
  int layerCount() const;
  // "" without a controller.
  std::string_view CurrentStateName(int _layer = 0) const;
  bool IsInState(std::string_view _name, int _layer = 0) const { return CurrentStateName(_layer) == _name; }
  // Time in the current state divided by its clip's length (grows past 1 for a finished clip).
  float CurrentNormalizedTime(int _layer = 0) const;

  void LateUpdate() override;
  // Advances by _seconds of animation time before speeds (LateUpdate passes the frame time).
  void Advance(float _seconds);

 private:
  struct LayerPlayback
  {
    int state = -1;
    double time = 0.0;     // seconds into the state, before looping
    bool entering = true;  // events at the state's very start are still due
    unsigned serial = 0;   // changes with every state change, so events can tell
  };
  struct ParameterValue
  {
    float f = 0.0F;
    int i = 0;
    bool b = false;
  };

  void AdvanceLayer(int _layer, float _seconds, bool _mayTransition);
  void FireEvents(int _layer, const AnimationClip& _clip, double _from, double _to, bool _inclusive);
  void ApplyCurves(const AnimationClip& _clip, double _time);
  bool TryTransition(int _layer, double _previousTime);
  bool Passes(const AnimatorTransition& _transition, const AnimatorState& _state, double _previousTime,
              double _time) const;
  void Enter(int _layer, int _state, double _time);
  int Parameter(std::string_view _name, AnimatorParameterType _type, const char* _operation) const;
  const AnimationClip* ClipOf(const AnimatorState& _state) const;

  std::shared_ptr<const AnimatorController> m_controller;
  std::vector<LayerPlayback> m_layers;
  std::vector<ParameterValue> m_values;
  float m_speed = 1.0F;
  UpdateMode m_updateMode = UpdateMode::Normal;
  std::set<const AnimationClipCurve*> m_reportedCurves;
};
}  // namespace Platform
