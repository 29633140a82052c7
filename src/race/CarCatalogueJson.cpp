#include "race/CarCatalogueJson.h"

#include <fmt/format.h>

namespace Morvel
{
namespace
{
using Json = nlohmann::ordered_json;

// Reads a number member into _out; false (with a message) when present but not a number.
bool ReadFloat(const Json& _object, const char* _name, float& _out, const std::string& _where,
               std::vector<std::string>& _errors, bool _required)
{
  const auto it = _object.find(_name);
  if (it == _object.end())
  {
    if (_required)
    {
      _errors.push_back(fmt::format("{}: \"{}\" is missing", _where, _name));
    }
    return !_required;
  }
  if (!it->is_number())
  {
    _errors.push_back(fmt::format("{}: \"{}\" must be a number, not {}", _where, _name, it->dump()));
    return false;
  }
  _out = it->get<float>();
  return true;
}

bool ReadSettings(const Json& _json, CarSettingsConfiguration& _c, const std::string& _where,
                  std::vector<std::string>& _errors)
{
  bool ok = true;
  ok &= ReadFloat(_json, "AccelerationPower", _c.AccelerationPower, _where, _errors, false);
  ok &= ReadFloat(_json, "SteeringPower", _c.SteeringPower, _where, _errors, false);
  ok &= ReadFloat(_json, "MaxDriveAngle", _c.MaxDriveAngle, _where, _errors, false);
  ok &= ReadFloat(_json, "WheelSteerAngle", _c.WheelSteerAngle, _where, _errors, false);
  ok &= ReadFloat(_json, "Mass", _c.Mass, _where, _errors, false);
  ok &= ReadFloat(_json, "Drag", _c.Drag, _where, _errors, false);
  ok &= ReadFloat(_json, "ColliderSize", _c.ColliderSize, _where, _errors, false);
  ok &= ReadFloat(_json, "FlightDecelerationFactor", _c.FlightDecelerationFactor, _where, _errors, false);
  if (ok && (_c.Mass <= 0.0F || _c.ColliderSize <= 0.0F))
  {
    _errors.push_back(fmt::format("{}: \"Mass\" and \"ColliderSize\" must be positive", _where));
    ok = false;
  }
  return ok;
}

bool ReadUnlock(const Json& _json, SO_CarModelInfoUnlock& _unlock, const std::string& _where,
                std::vector<std::string>& _errors)
{
  if (const auto type = _json.find("CarModelUnlockType"); type != _json.end())
  {
    const auto parsed =
        type->is_string() ? Platform::EnumFromName<eCarModelUnlockType>(type->get<std::string>()) : std::nullopt;
    if (!parsed)
    {
      _errors.push_back(fmt::format("{}: unknown \"CarModelUnlockType\" {}", _where, type->dump()));
      return false;
    }
    _unlock.CarModelUnlockType = *parsed;
  }
  if (const auto cost = _json.find("CoinCost"); cost != _json.end())
  {
    if (!cost->is_number_integer() || cost->get<int64_t>() < 0 || cost->get<int64_t>() > INT32_MAX)
    {
      _errors.push_back(fmt::format("{}: \"CoinCost\" must be a whole number of coins, not {}", _where, cost->dump()));
      return false;
    }
    _unlock.CoinCost = cost->get<int>();
  }
  if (_unlock.CarModelUnlockType == eCarModelUnlockType::Coins && _unlock.CoinCost <= 0)
  {
    _errors.push_back(fmt::format("{}: a model bought with coins needs a \"CoinCost\" above 0", _where));
    return false;
  }
  return true;
}

void ReadLook(const Json& _json, CarModelLook& _look)
{
  _look.Family = _json.value("Family", std::string());
  _look.BodyColor = _json.value("BodyColor", std::string());
  _look.AccentColor = _json.value("AccentColor", std::string());
  const auto variant = _json.find("Variant");
  _look.Variant = variant != _json.end() && variant->is_number_integer() ? variant->get<int>() : 0;
}
}  // namespace

std::optional<CarModelInfo> CarCatalogueJson::ParseEntry(const Json& _entry, size_t _index,
                                                         std::vector<std::string>& _errors)
{
  std::string where = fmt::format("car catalogue entry {}", _index);
  if (!_entry.is_object())
  {
    _errors.push_back(where + ": not an object");
    return std::nullopt;
  }
  const auto model = _entry.find("Model");
  const auto parsed = model != _entry.end() && model->is_string()
                          ? Platform::EnumFromName<eCarModels>(model->get<std::string>())
                          : std::nullopt;
  if (!parsed || !IsRealCarModel(*parsed))
  {
    _errors.push_back(where + ": \"Model\" must name a car model (car_01 ... racecar_8a)");
    return std::nullopt;
  }
  where += " (" + CarModelName(*parsed) + ")";
  CarModelInfo info;
  info.Model = *parsed;
  if (const auto allowed = _entry.find("Allowed"); allowed != _entry.end())
  {
    if (!allowed->is_boolean())
    {
      _errors.push_back(where + ": \"Allowed\" must be true or false");
      return std::nullopt;
    }
    info.Allowed = allowed->get<bool>();
  }
  auto unlock = std::make_shared<SO_CarModelInfoUnlock>();
  if (const auto it = _entry.find("CarModelInfoUnlock");
      it != _entry.end() && !ReadUnlock(*it, *unlock, where, _errors))
  {
    return std::nullopt;
  }
  auto settings = std::make_shared<SO_CarSettings>();
  if (const auto it = _entry.find("CarModelInfoSettings");
      it != _entry.end() && !ReadSettings(*it, settings->Configuration, where, _errors))
  {
    return std::nullopt;
  }
  if (const auto it = _entry.find("Look"); it != _entry.end() && it->is_object())
  {
    ReadLook(*it, info.Look);
  }
  info.CarModelInfoUnlock = std::move(unlock);
  info.CarModelInfoSettings = std::move(settings);
  return info;
}

std::vector<CarModelInfo> CarCatalogueJson::ParseCatalogue(const Json& _json, std::vector<std::string>& _errors)
{
  std::vector<CarModelInfo> models;
  const auto list = _json.is_object() ? _json.find("Models") : _json.end();
  if (!_json.is_object() || list == _json.end() || !list->is_array())
  {
    _errors.push_back("car catalogue: \"Models\" must be an array of car model entries");
    return models;
  }
  for (size_t i = 0; i < list->size(); ++i)
  {
    if (auto info = ParseEntry((*list)[i], i, _errors))
    {
      models.push_back(std::move(*info));
    }
  }
  return models;
}

std::optional<SO_CarInput3DAIConfiguration> CarCatalogueJson::ParseAIConfiguration(const Json& _json,
                                                                                   std::vector<std::string>& _errors)
{
  if (!_json.is_object())
  {
    _errors.push_back("computer-driver settings: not an object");
    return std::nullopt;
  }
  SO_CarInput3DAIConfiguration asset;
  CarInput3DAIConfiguration& c = asset.Configuration;
  const std::string where = "computer-driver settings";
  bool ok = ReadFloat(_json, "NewInputTime", c.NewInputTime, where, _errors, true);
  ok &= ReadFloat(_json, "LookAhead", c.LookAhead, where, _errors, true);
  ok &= ReadFloat(_json, "SteerTimePersistance", c.SteerTimePersistance, where, _errors, true);
  ok &= ReadFloat(_json, "AccelerationTimePersistance", c.AccelerationTimePersistance, where, _errors, true);
  if (!ok)
  {
    return std::nullopt;
  }
  return asset;
}
}  // namespace Morvel
