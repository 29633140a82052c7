#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/runtime/Resources.h"

namespace Platform
{
namespace
{
using Json = nlohmann::ordered_json;

// A data fault in the file; caught at the top and turned into the load error.
struct BadController : std::runtime_error
{
  using std::runtime_error::runtime_error;
};

std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache()
{
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
  return cache;
}

const Json& Member(const Json& _object, const char* _key, const std::string& _where)
{
  if (!_object.is_object() || !_object.contains(_key))
  {
    throw BadController(fmt::format("{}: missing \"{}\"", _where, _key));
  }
  return _object[_key];
}

std::string String(const Json& _object, const char* _key, const std::string& _where)
{
  const Json& value = Member(_object, _key, _where);
  if (!value.is_string())
  {
    throw BadController(fmt::format("{}: \"{}\" must be a string", _where, _key));
  }
  return value.get<std::string>();
}

float Number(const Json& _value, const std::string& _what)
{
  if (!_value.is_number())
  {
    throw BadController(_what + " must be a number");
  }
  return _value.get<float>();
}

float OptionalNumber(const Json& _object, const char* _key, float _default, const std::string& _where)
{
  return _object.contains(_key) ? Number(_object[_key], fmt::format("{}: \"{}\"", _where, _key)) : _default;
}

int Int32(const Json& _value, const std::string& _what)
{
  if (!_value.is_number_integer() || (_value.is_number_unsigned() && _value.get<std::uint64_t>() > INT32_MAX) ||
      (!_value.is_number_unsigned() && _value.get<std::int64_t>() < INT32_MIN))
  {
    throw BadController(_what + " must be a 32-bit integer");
  }
  return static_cast<int>(_value.get<std::int64_t>());
}

AnimatorParameterType ParseParameterType(const std::string& _type, const std::string& _where)
{
  if (_type == "float")
  {
    return AnimatorParameterType::Float;
  }
  if (_type == "int")
  {
    return AnimatorParameterType::Int;
  }
  if (_type == "bool")
  {
    return AnimatorParameterType::Bool;
  }
  if (_type == "trigger")
  {
    return AnimatorParameterType::Trigger;
  }
  throw BadController(fmt::format("{}: unknown parameter type \"{}\"", _where, _type));
}
}  // namespace

class AnimatorControllerParser
{
 public:
  explicit AnimatorControllerParser(AnimatorController& _out) : m_out(_out) {}

  void Parse(const Json& _json)
  {
    if (!_json.is_object())
    {
      throw BadController("the controller must be a JSON object");
    }
    if (_json.contains("parameters"))
    {
      for (const Json& parameter : _json["parameters"])
      {
        ParseParameter(parameter);
      }
    }
    if (_json.contains("clips"))
    {
      if (!_json["clips"].is_object())
      {
        throw BadController("\"clips\" must be an object of named clips");
      }
      for (const auto& [name, clip] : _json["clips"].items())
      {
        ParseClip(name, clip);
      }
    }
    const Json& layers = Member(_json, "layers", "controller");
    if (!layers.is_array() || layers.empty())
    {
      throw BadController("\"layers\" must be a non-empty array");
    }
    for (const Json& layer : layers)
    {
      ParseLayer(layer);
    }
  }

 private:
  void ParseParameter(const Json& _json)
  {
    AnimatorParameter parameter;
    parameter.name = String(_json, "name", "parameter");
    const std::string where = fmt::format("parameter \"{}\"", parameter.name);
    if (m_out.FindParameter(parameter.name) >= 0)
    {
      throw BadController(where + " is declared twice");
    }
    parameter.type = ParseParameterType(String(_json, "type", where), where);
    if (_json.contains("default"))
    {
      const Json& value = _json["default"];
      switch (parameter.type)
      {
        case AnimatorParameterType::Float:
          parameter.defaultFloat = Number(value, where + " default");
          break;
        case AnimatorParameterType::Int:
          parameter.defaultInt = Int32(value, where + " default");
          break;
        default:
          if (!value.is_boolean())
          {
            throw BadController(where + " default must be true or false");
          }
          parameter.defaultBool = value.get<bool>();
          break;
      }
    }
    m_out.m_parameters.push_back(std::move(parameter));
  }

  void ParseClip(const std::string& _name, const Json& _json)
  {
    AnimationClip clip;
    clip.name = _name;
    const std::string where = fmt::format("clip \"{}\"", _name);
    clip.length = Number(Member(_json, "length", where), where + " length");
    if (clip.length < 0.0F)
    {
      throw BadController(where + " length must not be negative");
    }
    clip.loop = _json.value("loop", false);
    if (_json.contains("curves"))
    {
      for (const Json& curve : _json["curves"])
      {
        clip.curves.push_back(ParseCurve(curve, where));
      }
    }
    if (_json.contains("events"))
    {
      for (const Json& event : _json["events"])
      {
        clip.events.push_back(ParseEvent(event, clip, where));
      }
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const AnimationEvent& _a, const AnimationEvent& _b) { return _a.time < _b.time; });
    }
    m_out.m_clips.push_back(std::move(clip));
  }

  static AnimationClipCurve ParseCurve(const Json& _json, const std::string& _where)
  {
    AnimationClipCurve curve;
    curve.path = _json.value("path", std::string{});
    const std::string propertyName = String(_json, "property", _where + " curve");
    const std::optional<AnimatedProperty> property = EnumFromName<AnimatedProperty>(propertyName);
    if (!property)
    {
      throw BadController(fmt::format("{}: unknown property \"{}\"", _where, propertyName));
    }
    curve.property = *property;
    const std::string interpolation = _json.value("interpolation", std::string{"linear"});
    AnimationCurve::Interpolation mode = AnimationCurve::Interpolation::Linear;
    if (interpolation == "constant" || curve.property == AnimatedProperty::Active)
    {
      mode = AnimationCurve::Interpolation::Constant;
    }
    else if (interpolation == "smooth")
    {
      mode = AnimationCurve::Interpolation::Smooth;
    }
    else if (interpolation != "linear")
    {
      throw BadController(fmt::format("{}: unknown interpolation \"{}\"", _where, interpolation));
    }
    std::vector<AnimationCurve::Key> keys;
    const std::string keysWhere = fmt::format("{} curve \"{}\" keys", _where, propertyName);
    const Json& keyList = Member(_json, "keys", _where + " curve");
    if (!keyList.is_array() || keyList.empty())
    {
      throw BadController(keysWhere + " must be a non-empty array of [time, value]");
    }
    for (const Json& key : keyList)
    {
      if (!key.is_array() || key.size() != 2)
      {
        throw BadController(keysWhere + " must be [time, value] pairs");
      }
      const Json& value = key[1];
      const float number = value.is_boolean() ? (value.get<bool>() ? 1.0F : 0.0F) : Number(value, keysWhere);
      keys.push_back({Number(key[0], keysWhere), number});
      if (keys.size() > 1 && keys[keys.size() - 1].time < keys[keys.size() - 2].time)
      {
        throw BadController(keysWhere + " must be in ascending time");
      }
    }
    curve.curve = AnimationCurve(std::move(keys), mode);
    return curve;
  }

  static AnimationEvent ParseEvent(const Json& _json, const AnimationClip& _clip, const std::string& _where)
  {
    AnimationEvent event;
    event.function = String(_json, "function", _where + " event");
    event.time = Number(Member(_json, "time", _where + " event"), _where + " event time");
    if (event.time < 0.0F || event.time > _clip.length)
    {
      throw BadController(fmt::format("{}: event \"{}\" at {} lies outside the clip (0 to {})", _where, event.function,
                                      event.time, _clip.length));
    }
    if (_json.contains("int"))
    {
      event.argument = Int32(_json["int"], _where + " event int");
    }
    else if (_json.contains("float"))
    {
      event.argument = Number(_json["float"], _where + " event float");
    }
    else if (_json.contains("string"))
    {
      event.argument = String(_json, "string", _where + " event");
    }
    return event;
  }

  void ParseLayer(const Json& _json)
  {
    AnimatorLayer layer;
    layer.name = _json.value("name", fmt::format("Layer {}", m_out.m_layers.size()));
    const std::string where = fmt::format("layer \"{}\"", layer.name);
    const Json& states = Member(_json, "states", where);
    if (!states.is_array() || states.empty())
    {
      throw BadController(where + ": \"states\" must be a non-empty array");
    }
    for (const Json& stateJson : states)
    {
      AnimatorState state;
      state.name = String(stateJson, "name", where + " state");
      if (layer.FindState(state.name) >= 0)
      {
        throw BadController(fmt::format("{}: state \"{}\" is declared twice", where, state.name));
      }
      state.speed = OptionalNumber(stateJson, "speed", 1.0F, where + " state " + state.name);
      if (stateJson.contains("clip"))
      {
        const std::string clipName = String(stateJson, "clip", where);
        const auto clip = std::find_if(m_out.m_clips.begin(), m_out.m_clips.end(),
                                       [&clipName](const AnimationClip& _clip) { return _clip.name == clipName; });
        if (clip == m_out.m_clips.end())
        {
          throw BadController(fmt::format("{}: state \"{}\" plays unknown clip \"{}\"", where, state.name, clipName));
        }
        state.clip = static_cast<int>(clip - m_out.m_clips.begin());
      }
      layer.states.push_back(std::move(state));
    }
    const std::string defaultName = _json.value("default", layer.states.front().name);
    layer.defaultState = layer.FindState(defaultName);
    if (layer.defaultState < 0)
    {
      throw BadController(fmt::format("{}: default state \"{}\" does not exist", where, defaultName));
    }
    if (_json.contains("transitions"))
    {
      for (const Json& transition : _json["transitions"])
      {
        const int from = StateIndex(layer, String(transition, "from", where + " transition"), where);
        layer.states[from].transitions.push_back(ParseTransition(layer, transition, where));
      }
    }
    if (_json.contains("anyState"))
    {
      for (const Json& transition : _json["anyState"])
      {
        layer.anyStateTransitions.push_back(ParseTransition(layer, transition, where));
      }
    }
    m_out.m_layers.push_back(std::move(layer));
  }

  static int StateIndex(const AnimatorLayer& _layer, const std::string& _name, const std::string& _where)
  {
    const int index = _layer.FindState(_name);
    if (index < 0)
    {
      throw BadController(fmt::format("{}: transition names unknown state \"{}\"", _where, _name));
    }
    return index;
  }

  AnimatorTransition ParseTransition(const AnimatorLayer& _layer, const Json& _json, const std::string& _where)
  {
    AnimatorTransition transition;
    transition.destination = StateIndex(_layer, String(_json, "to", _where + " transition"), _where);
    if (_json.contains("exitTime") && !_json["exitTime"].is_null())
    {
      transition.hasExitTime = true;
      transition.exitTime = Number(_json["exitTime"], _where + " transition exitTime");
    }
    if (_json.contains("conditions"))
    {
      for (const Json& condition : _json["conditions"])
      {
        transition.conditions.push_back(ParseCondition(condition, _where));
      }
    }
    if (!transition.hasExitTime && transition.conditions.empty())
    {
      throw BadController(_where + ": a transition needs an exit time or a condition");
    }
    return transition;
  }

  AnimatorCondition ParseCondition(const Json& _json, const std::string& _where)
  {
    AnimatorCondition condition;
    const std::string name = String(_json, "parameter", _where + " condition");
    condition.parameter = m_out.FindParameter(name);
    if (condition.parameter < 0)
    {
      throw BadController(fmt::format("{}: condition on unknown parameter \"{}\"", _where, name));
    }
    const AnimatorParameterType type = m_out.m_parameters[condition.parameter].type;
    const std::string mode = _json.value("mode", std::string{"if"});
    static const std::map<std::string, AnimatorCondition::Mode> MODES{
        {"if", AnimatorCondition::Mode::If},           {"ifNot", AnimatorCondition::Mode::IfNot},
        {"greater", AnimatorCondition::Mode::Greater}, {"less", AnimatorCondition::Mode::Less},
        {"equals", AnimatorCondition::Mode::Equals},   {"notEqual", AnimatorCondition::Mode::NotEqual}};
    const auto found = MODES.find(mode);
    if (found == MODES.end())
    {
      throw BadController(fmt::format("{}: unknown condition mode \"{}\"", _where, mode));
    }
    condition.mode = found->second;
    const bool flagMode =
        condition.mode == AnimatorCondition::Mode::If || condition.mode == AnimatorCondition::Mode::IfNot;
    const bool flagType = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    const bool equality =
        condition.mode == AnimatorCondition::Mode::Equals || condition.mode == AnimatorCondition::Mode::NotEqual;
    if (flagMode != flagType || (equality && type != AnimatorParameterType::Int) ||
        (type == AnimatorParameterType::Trigger && condition.mode == AnimatorCondition::Mode::IfNot))
    {
      throw BadController(
          fmt::format("{}: mode \"{}\" does not fit the {} parameter \"{}\"", _where, mode, ToString(type), name));
    }
    if (!flagMode)
    {
      condition.threshold = Number(Member(_json, "value", _where + " condition"), _where + " condition value");
    }
    return condition;
  }

  AnimatorController& m_out;
};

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

std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::ordered_json& _json, std::string _name,
                                                               std::string* _error)
{
  AnimatorController controller;
  controller.m_name = std::move(_name);
  try
  {
    AnimatorControllerParser(controller).Parse(_json);
  }
  catch (const std::exception& _exception)  // BadController, or a JSON type error in an odd file
  {
    if (_error != nullptr)
    {
      *_error = fmt::format("Animator controller '{}': {}", controller.m_name, _exception.what());
    }
    return std::nullopt;
  }
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view _path, std::string* _error)
{
  auto& cache = Cache();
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
  std::optional<AnimatorController> controller = FromJson(*json, std::string(_path), _error);
  if (!controller)
  {
    return nullptr;
  }
  auto shared = std::make_shared<const AnimatorController>(std::move(*controller));
  cache.emplace(std::string(_path), shared);
  return shared;
}

void AnimatorController::ClearCache() { Cache().clear(); }
}  // namespace Platform
