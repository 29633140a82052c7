/*
 * Turns controller JSON into an AnimatorController and keeps loaded ones in a map keyed by
 * resource path. Load looks in that map first, then reads the JSON and passes it to FromJson,
 * which runs AnimatorControllerParser over the root node. Names in the JSON become vector indices
 * along the way, so reading order matters: parameters and clips come before layers, and a layer's
 * states come before its transitions. Problems go to Fault on the node concerned, and a failed
 * read yields no controller.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <fmt/format.h>

#include "platform/runtime/DataReader.h"
#include "platform/runtime/Resources.h"

namespace Platform
{
namespace
{
using Json = nlohmann::ordered_json;

// A function-local static, so the map is built on first use. std::less<> lets find take a
// string_view without building a std::string for the lookup.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache()
{
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
  return cache;
}

// Controller files spell parameter kinds in lower case ("float"); messages use the names.
std::string LowerCase(std::string_view _text)
{
  std::string lowered(_text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 can be.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char _c) { return static_cast<char>(std::tolower(_c)); });
  return lowered;
}

// The table's names are lowered but _name is not, so "float" matches and "Float" does not.
std::optional<AnimatorParameterType> ParameterTypeFromName(std::string_view _name)
{
  for (const auto& [type, name] : ENUM_NAMES<AnimatorParameterType>.entries)
  {
    if (LowerCase(name) == _name)
    {
      return type;
    }
  }
  return std::nullopt;
}

// Whether a condition's mode can test a parameter of its kind.
bool ModeFits(AnimatorCondition::Mode _mode, AnimatorParameterType _type)
{
  using Mode = AnimatorCondition::Mode;
  const bool flagMode = _mode == Mode::If || _mode == Mode::IfNot;
  const bool flagType = _type == AnimatorParameterType::Bool || _type == AnimatorParameterType::Trigger;
  const bool equality = _mode == Mode::Equals || _mode == Mode::NotEqual;
  // Flag modes must meet flag types, and comparisons must meet Float or Int. Equals on a Float
  // passes the first test (false == false) but fails the second, which wants Int. IfNot on a
  // Trigger fails the last one, while If passes.
  return flagMode == flagType && (!equality || _type == AnimatorParameterType::Int) &&
         (_type != AnimatorParameterType::Trigger || _mode != Mode::IfNot);
}

// Appends one key to _keys, or nothing when the pair cannot be read. The last key already stored
// is the lower bound for the new time.
void ReadKey(DataNode& _key, std::vector<AnimationCurve::Key>& _keys)
{
  if (!_key.IsArray() || _key.Value().size() != 2)
  {
    _key.Fault("must be a [time, value] pair");
    return;
  }
  AnimationCurve::Key key;
  DataNode time = _key.Item(0);
  DataNode value = _key.Item(1);
  bool ok = time.AsFloat(key.time);
  if (value.Value().is_boolean())
  {
    key.value = value.Value().get<bool>() ? 1.0F : 0.0F;  // for "active"
  }
  else
  {
    // AsFloat stands to the left of && so that the value is read even when the time has already
    // failed.
    ok = value.AsFloat(key.value) && ok;
  }
  if (!ok)
  {
    return;
  }
  // Equal times are accepted: after a key at 0.5, another at 0.5 passes and one at 0.4 is
  // reported.
  if (!_keys.empty() && key.time < _keys.back().time)
  {
    _key.Fault("keys must be in ascending time");
  }
  _keys.push_back(key);
}

AnimationClipCurve ReadCurve(DataNode& _node)
{
  AnimationClipCurve curve;
  _node.String("path", curve.path);
  _node.Enum("property", curve.property, EnumFromName<AnimatedProperty>, "property", {}, Presence::Required);
  AnimationCurve::Interpolation mode = AnimationCurve::Interpolation::Linear;
  _node.Enum("interpolation", mode, EnumFromName<AnimationCurve::Interpolation>, "interpolation",
             EnumNameList<AnimationCurve::Interpolation>());
  // Comes after the interpolation has been read, so it overrides whatever mode the curve asked
  // for.
  if (curve.property == AnimatedProperty::Active)
  {
    mode = AnimationCurve::Interpolation::Constant;  // an object is either shown or not
  }
  std::vector<AnimationCurve::Key> keys;
  const bool listed = _node.List(
      "keys", [&](DataNode& _key) { ReadKey(_key, keys); }, Presence::Required);
  // Tests the JSON array rather than keys: an array whose entries were all rejected by ReadKey has
  // had its faults reported and is not called empty as well.
  if (listed && _node.Value().at("keys").empty())
  {
    _node.Fault("keys", "must be a non-empty array of [time, value]");
  }
  curve.curve = AnimationCurve(std::move(keys), mode);
  return curve;
}

AnimationEvent ReadEvent(DataNode& _node, float _clipLength)
{
  AnimationEvent event;
  _node.String("function", event.function, Presence::Required);
  // Both ends are allowed: in a clip of length 2, events at 0 and 2 pass and one at 2.5 is
  // reported. The range is tested only if a time could be read.
  if (_node.Float("time", event.time, {}, Presence::Required) && (event.time < 0.0F || event.time > _clipLength))
  {
    _node.Fault("time", fmt::format("event \"{}\" at {} lies outside the clip (0 to {})", event.function, event.time,
                                    _clipLength));
  }
  // One argument at most: the first of these the event has.
  int whole = 0;
  float number = 0.0F;
  std::string text;
  if (_node.Has("int"))
  {
    // The presence of "int" settles the choice. If its value cannot be read, the argument is left
    // empty and "float" and "string" are not tried.
    event.argument = _node.Int("int", whole) ? MessageArgument(whole) : MessageArgument();
  }
  else if (_node.Has("float"))
  {
    event.argument = _node.Float("float", number) ? MessageArgument(number) : MessageArgument();
  }
  else if (_node.String("string", text))
  {
    event.argument = std::move(text);
  }
  return event;
}
}  // namespace

// Fills one AnimatorController in place, reaching its private vectors as a friend. References are
// looked up in what has been stored so far, so a name must be parsed before something refers to
// it.
class AnimatorControllerParser
{
 public:
  explicit AnimatorControllerParser(AnimatorController& _out) : m_out(_out) {}

  void Parse(DataNode& _root)
  {
    // ParseCondition searches m_parameters and ParseState searches m_clips. Reading layers ahead
    // of either would make valid names look unknown.
    _root.ObjectList("parameters", [this](DataNode& _parameter) { ParseParameter(_parameter); });
    _root.Entries("clips", [this](const std::string& _name, DataNode& _clip) { ParseClip(_name, _clip); });
    const bool listed = _root.ObjectList(
        "layers", [this](DataNode& _layer) { ParseLayer(_layer); }, Presence::Required);
    if (listed && m_out.m_layers.empty())
    {
      _root.Fault("layers", "must be a non-empty array");
    }
  }

 private:
  void ParseParameter(DataNode& _node)
  {
    AnimatorParameter parameter;
    // The new parameter is not in the list yet, so a match means an earlier declaration with the
    // same name.
    if (_node.String("name", parameter.name, Presence::Required) && m_out.FindParameter(parameter.name) >= 0)
    {
      _node.Fault("name", fmt::format("parameter \"{}\" is declared twice", parameter.name));
    }
    _node.Enum("type", parameter.type, ParameterTypeFromName, "parameter type",
               LowerCase(EnumNameList<AnimatorParameterType>()), Presence::Required);
    // The type decides which default field "default" is read into; Bool and Trigger share
    // defaultBool.
    switch (parameter.type)
    {
      case AnimatorParameterType::Float:
        _node.Float("default", parameter.defaultFloat);
        break;
      case AnimatorParameterType::Int:
        _node.Int("default", parameter.defaultInt);
        break;
      default:
        _node.Bool("default", parameter.defaultBool);
        break;
    }
    m_out.m_parameters.push_back(std::move(parameter));
  }

  void ParseClip(const std::string& _name, DataNode& _node)
  {
    if (!_node.ExpectObject())
    {
      return;
    }
    AnimationClip clip;
    clip.name = _name;
    // Must be read before the events, because ReadEvent checks their times against clip.length.
    _node.Float("length", clip.length, DataRange::NotNegative(), Presence::Required);
    _node.Bool("loop", clip.loop);
    _node.ObjectList("curves", [&](DataNode& _curve) { clip.curves.push_back(ReadCurve(_curve)); });
    _node.ObjectList("events", [&](DataNode& _event) { clip.events.push_back(ReadEvent(_event, clip.length)); });
    // Events may be listed in any order, unlike curve keys. The stable sort keeps events with
    // equal times in their listed order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& _a, const AnimationEvent& _b) { return _a.time < _b.time; });
    m_out.m_clips.push_back(std::move(clip));
  }

  void ParseState(DataNode& _node, AnimatorLayer& _layer)
  {
    AnimatorState state;
    if (_node.String("name", state.name, Presence::Required) && _layer.FindState(state.name) >= 0)
    {
      _node.Fault("name", fmt::format("state \"{}\" is declared twice", state.name));
    }
    _node.Float("speed", state.speed);
    std::string clipName;
    // A state may leave out its clip and then keeps index -1.
    if (_node.String("clip", clipName))
    {
      const auto clip = std::find_if(m_out.m_clips.begin(), m_out.m_clips.end(),
                                     [&clipName](const AnimationClip& _clip) { return _clip.name == clipName; });
      if (clip == m_out.m_clips.end())
      {
        _node.Fault("clip", fmt::format("state \"{}\" plays unknown clip \"{}\"", state.name, clipName));
      }
      else
      {
        // The distance from the start is the index: a match on the third clip gives 2.
        state.clip = static_cast<int>(clip - m_out.m_clips.begin());
      }
    }
    // Stored even after a fault, so transitions naming this state still resolve and add no further
    // messages.
    _layer.states.push_back(std::move(state));
  }

  void ParseLayer(DataNode& _node)
  {
    AnimatorLayer layer;
    // Fallback name, numbered by the layers stored so far: the first is "Layer 0".
    layer.name = fmt::format("Layer {}", m_out.m_layers.size());
    _node.String("name", layer.name);
    const bool listed = _node.ObjectList(
        "states", [&](DataNode& _state) { ParseState(_state, layer); }, Presence::Required);
    // Without states there is nothing for a default or a transition to refer to, so the layer is
    // given up here and not stored.
    if (!listed || layer.states.empty())
    {
      if (listed)
      {
        _node.Fault("states", "must be a non-empty array");
      }
      return;
    }
    // The first state is the default unless the layer names another. front() relies on the empty
    // list having been turned away above.
    std::string defaultName = layer.states.front().name;
    _node.String("default", defaultName);
    layer.defaultState = layer.FindState(defaultName);
    if (layer.defaultState < 0)
    {
      _node.Fault("default", fmt::format("default state \"{}\" does not exist", defaultName));
    }
    // The layer's states are complete by now, so a transition may lead to a state listed after its
    // source.
    _node.ObjectList("transitions",
                     [&](DataNode& _transition)
                     {
                       const int from = StateIndex(_transition, "from", layer);
                       // Parsed even when the source is unknown, so that faults inside the
                       // transition are found too; the result is then discarded.
                       AnimatorTransition transition = ParseTransition(_transition, layer);
                       if (from >= 0)
                       {
                         layer.states[from].transitions.push_back(std::move(transition));
                       }
                     });
    _node.ObjectList("anyState", [&](DataNode& _transition)
                     { layer.anyStateTransitions.push_back(ParseTransition(_transition, layer)); });
    m_out.m_layers.push_back(std::move(layer));
  }

  // Reads a state name under _key and returns its index in the layer, or -1 when the name is
  // missing or unknown. An unknown name is also reported.
  static int StateIndex(DataNode& _node, std::string_view _key, const AnimatorLayer& _layer)
  {
    std::string name;
    if (!_node.String(_key, name, Presence::Required))
    {
      return -1;
    }
    const int index = _layer.FindState(name);
    if (index < 0)
    {
      _node.Fault(_key, fmt::format("transition names unknown state \"{}\"", name));
    }
    return index;
  }

  AnimatorTransition ParseTransition(DataNode& _node, const AnimatorLayer& _layer)
  {
    AnimatorTransition transition;
    transition.destination = StateIndex(_node, "to", _layer);
    transition.hasExitTime = _node.Float("exitTime", transition.exitTime, {}, Presence::Nullable);
    _node.ObjectList("conditions",
                     [&](DataNode& _condition) { transition.conditions.push_back(ParseCondition(_condition)); });
    // Asks whether an exit time was written, not whether it was readable as hasExitTime does. A
    // malformed value is thus not also reported as missing, while null counts as not given.
    const bool exitTimeGiven = _node.Has("exitTime") && !_node.Value().at("exitTime").is_null();
    if (!exitTimeGiven && transition.conditions.empty())
    {
      _node.Fault("a transition needs an exit time or a condition");
    }
    return transition;
  }

  AnimatorCondition ParseCondition(DataNode& _node)
  {
    AnimatorCondition condition;
    std::string name;
    if (_node.String("parameter", name, Presence::Required))
    {
      condition.parameter = m_out.FindParameter(name);
      if (condition.parameter < 0)
      {
        _node.Fault("parameter", fmt::format("condition on unknown parameter \"{}\"", name));
      }
    }
    // A condition without a mode means "if", which suits Bool and Trigger; on a Float or Int
    // parameter it is reported as a misfit below.
    std::string mode = "if";
    _node.String("mode", mode);
    if (const auto parsed = EnumFromName<AnimatorCondition::Mode>(mode))
    {
      condition.mode = *parsed;
    }
    else
    {
      _node.Fault("mode", fmt::format("unknown condition mode \"{}\"", mode));
      // With no known mode, neither its fit nor the need for a value can be judged.
      return condition;
    }
    const bool flagMode =
        condition.mode == AnimatorCondition::Mode::If || condition.mode == AnimatorCondition::Mode::IfNot;
    // The index test comes first because an unresolved parameter is -1, which must not index
    // m_parameters.
    if (condition.parameter >= 0 && !ModeFits(condition.mode, m_out.m_parameters[condition.parameter].type))
    {
      const AnimatorParameterType type = m_out.m_parameters[condition.parameter].type;
      _node.Fault("mode", fmt::format("mode \"{}\" does not fit the {} parameter \"{}\"", mode, ToString(type), name));
    }
    // Comparisons need a number to compare with; flag modes leave the threshold at its default.
    if (!flagMode)
    {
      _node.Float("value", condition.threshold, {}, Presence::Required);
    }
    return condition;
  }

  AnimatorController& m_out;
};

// Linear search that returns the first match, or -1. The parser also calls it while states is
// still growing, to spot duplicates.
int AnimatorLayer::FindState(std::string_view _name) const
{
  for (std::size_t i = 0; i < states.size(); ++i)
  {
    if (states[i].name == _name)
    {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view _name) const
{
  for (std::size_t i = 0; i < m_parameters.size(); ++i)
  {
    if (m_parameters[i].name == _name)
    {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Builds a controller without touching the cache. _name becomes the controller's name and appears
// in error messages; _error is written only on failure and may be null.
std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::ordered_json& _json, std::string _name,
                                                               std::string* _error)
{
  AnimatorController controller;
  controller.m_name = std::move(_name);
  DataReader reader(fmt::format("Animator controller '{}'", controller.m_name));
  if (!reader.Read(_json, [&controller](DataNode& _root) { AnimatorControllerParser(controller).Parse(_root); }))
  {
    if (_error != nullptr)
    {
      *_error = reader.Error();
    }
    // The partly filled controller is dropped, so callers do not see half-parsed data.
    return std::nullopt;
  }
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view _path, std::string* _error)
{
  auto& cache = Cache();
  // A hit returns the shared instance without reading the resource again, and leaves _error
  // untouched.
  if (const auto found = cache.find(_path); found != cache.end())
  {
    return found->second;
  }
  std::string error;
  const std::optional<nlohmann::ordered_json> json = Resources::LoadJson(_path, &error);
  if (!json)
  {
    if (_error != nullptr)
    {
      *_error = fmt::format("Animator controller '{}' could not be loaded: {}", _path, error);
    }
    return nullptr;
  }
  // FromJson writes _error itself, so the failure branch below has nothing to add.
  std::optional<AnimatorController> controller = FromJson(*json, std::string(_path), _error);
  if (!controller)
  {
    return nullptr;
  }
  auto shared = std::make_shared<const AnimatorController>(std::move(*controller));
  // Reached only on success. A failed load is not remembered, so the next call for that path tries
  // again.
  cache.emplace(std::string(_path), shared);
  return shared;
}

// Drops the cache's own references. Controllers still held elsewhere stay alive through their
// shared_ptr, and later loads create new instances.
void AnimatorController::ClearCache() { Cache().clear(); }
}  // namespace Platform
