#pragma once
// AnimatorController: the data an Animator plays, loaded from a JSON file in assets/
// ("anim/popup" -> assets/anim/popup.json). It holds the parameters (float, int, bool,
// trigger, with defaults), the clips (a length, looping or not, curves over animated
// properties of objects in the tree, and events that call a named operation on the
// animated object at a time) and the layers (states that play clips at a speed, the
// default state, transitions between states on parameter conditions and/or at an exit
// time, and transitions from any state). A loaded controller is never changed and is
// shared by every animator that plays it. The format is described in assets/anim/README.md.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/IAnimatorQuery.h"
#include "platform/runtime/MessageArgument.h"

namespace Platform
{

struct AnimatorParameter
{
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0.0F;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimationEvent
{
  float time = 0.0F;
  std::string function;
  MessageArgument argument;
};

struct AnimationClipCurve
{
  std::string path;  // child path from the animated object, "" for the object itself
  AnimatedProperty property = AnimatedProperty::LocalScale;
  AnimationCurve curve;
};

struct AnimationClip
{
  std::string name;
  float length = 0.0F;
  bool loop = false;
  std::vector<AnimationClipCurve> curves;
  std::vector<AnimationEvent> events;  // ascending time
};

struct AnimatorCondition
{
  enum class Mode
  {
    If,
    IfNot,
    Greater,
    Less,
    Equals,
    NotEqual
  };
  int parameter = -1;  // index into the controller's parameters
  Mode mode = Mode::If;
  float threshold = 0.0F;
};

// The names are the controller files' spellings.
constexpr auto NameTable(AnimatorCondition::Mode)
{
  using enum AnimatorCondition::Mode;
  return EnumNameTable<AnimatorCondition::Mode>::Of(
      {{If, "if"}, {IfNot, "ifNot"}, {Greater, "greater"}, {Less, "less"}, {Equals, "equals"}, {NotEqual, "notEqual"}});
}

struct AnimatorTransition
{
  int destination = -1;  // state index in the layer
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0F;  // in normalised time of the source state (1 = the end of its clip)
};

struct AnimatorState
{
  std::string name;
  int clip = -1;  // index into the controller's clips; -1 plays nothing
  float speed = 1.0F;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer
{
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;

  int FindState(std::string_view _name) const;
};

class AnimatorController
{
 public:
  // Loads (once, then from the cache) the controller at a resource path; none with the
  // reason in _error when the file is missing or malformed.
  static std::shared_ptr<const AnimatorController> Load(std::string_view _path, std::string* _error = nullptr);
  static std::optional<AnimatorController> FromJson(const nlohmann::ordered_json& _json, std::string _name,
                                                    std::string* _error = nullptr);
  static void ClearCache();

  const std::string& name() const { return m_name; }
  const std::vector<AnimatorParameter>& parameters() const { return m_parameters; }
  const std::vector<AnimationClip>& clips() const { return m_clips; }
  const std::vector<AnimatorLayer>& layers() const { return m_layers; }
  int FindParameter(std::string_view _name) const;

 private:
  friend class AnimatorControllerParser;

  std::string m_name;
  std::vector<AnimatorParameter> m_parameters;
  std::vector<AnimationClip> m_clips;
  std::vector<AnimatorLayer> m_layers;
};
}  // namespace Platform
