#include "race/cars/CarLook.h"

#include "platform/runtime/DataNode.h"
#include "platform/runtime/Resources.h"

namespace Morvel
{
namespace
{
void AddError(std::string* _error, const std::string& _text)
{
  if (_error != nullptr)
  {
    *_error += (_error->empty() ? "" : "; ") + _text;
  }
}

std::optional<CarLook> ReadLook(const nlohmann::ordered_json& _look, const std::string& _model, std::string* _error)
{
  if (!_look.is_object())
  {
    AddError(_error, "model [" + _model + "] has no Look");
    return std::nullopt;
  }
  CarLook look;
  const auto family = _look.find("Family");
  const auto parsedFamily = family != _look.end() && family->is_string()
                                ? CarLookCatalogue::FamilyFromName(family->get<std::string>())
                                : std::nullopt;
  if (!parsedFamily)
  {
    AddError(_error, "model [" + _model + "] has an unknown Family");
    return std::nullopt;
  }
  look.Family = *parsedFamily;
  for (const auto& [key, target] :
       {std::pair{"BodyColor", &look.BodyColor}, std::pair{"AccentColor", &look.AccentColor}})
  {
    const auto member = _look.find(key);
    const auto color = member != _look.end() && member->is_string()
                           ? Platform::DataNode::ParseColour(member->get<std::string>())
                           : std::nullopt;
    if (!color)
    {
      AddError(_error, "model [" + _model + "] has no colour " + key);
      return std::nullopt;
    }
    *target = *color;
  }
  const auto variant = _look.find("Variant");
  if (variant != _look.end())
  {
    if (!variant->is_number_integer() || variant->get<int64_t>() < 0 || variant->get<int64_t>() > 1000)
    {
      AddError(_error, "model [" + _model + "] has a bad Variant");
      return std::nullopt;
    }
    look.Variant = variant->get<int>();
  }
  return look;
}
}  // namespace

std::optional<eCarFamily> CarLookCatalogue::FamilyFromName(std::string_view _name)
{
  if (_name == "car")
  {
    return eCarFamily::Car;
  }
  if (_name == "rally")
  {
    return eCarFamily::Rally;
  }
  if (_name == "monstertruck")
  {
    return eCarFamily::MonsterTruck;
  }
  if (_name == "racecar")
  {
    return eCarFamily::RaceCar;
  }
  return std::nullopt;
}

std::map<std::string, CarLook> CarLookCatalogue::Parse(const nlohmann::ordered_json& _catalogue, std::string* _error)
{
  std::map<std::string, CarLook> looks;
  const auto models = _catalogue.is_object() ? _catalogue.find("Models") : _catalogue.end();
  if (models == _catalogue.end() || !models->is_array())
  {
    AddError(_error, "the catalogue has no Models list");
    return looks;
  }
  for (const auto& entry : *models)
  {
    const auto model = entry.is_object() ? entry.find("Model") : entry.end();
    if (model == entry.end() || !model->is_string())
    {
      AddError(_error, "a catalogue entry has no Model name");
      continue;
    }
    const std::string name = model->get<std::string>();
    const auto lookJson = entry.find("Look");
    if (auto look = ReadLook(lookJson == entry.end() ? nlohmann::ordered_json{} : *lookJson, name, _error))
    {
      looks[name] = *look;
    }
  }
  return looks;
}

std::map<std::string, CarLook> CarLookCatalogue::Load(std::string* _error)
{
  std::string error;
  const auto json = Platform::Resources::LoadJson("cars/catalogue", &error);
  if (!json)
  {
    AddError(_error, error);
    return {};
  }
  return Parse(*json, _error);
}
}  // namespace Morvel
