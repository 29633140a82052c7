/*
 * Turns JSON, either from the resource files or already parsed, into car models and
 * computer-driver settings. Each public method makes a DataReader, hands it a callback that fills
 * a local result, and passes both to Finish. The callbacks go down the JSON through nested Read
 * functions, which check ranges and names and leave their faults in the shared reader. Finish
 * copies those faults to the caller and lets the result out only if the reader has none, so a
 * half-read result never leaves.
 */
#include "race/CarCatalogueJson.h"

#include <algorithm>
#include <set>

#include "platform/runtime/DataReader.h"

namespace Morvel
{
namespace
{
using Platform::DataNode;
using Platform::DataRange;
using Platform::DataReader;
using Platform::Presence;

// Narrows the enum lookup to real cars: a name that parses but fails IsRealCarModel gives nullopt,
// just like an unknown name, so the Model member cannot be set to a marker.
std::optional<eCarModels> RealCarModel(std::string_view _name)
{
  const auto model = Platform::EnumFromName<eCarModels>(_name);
  return model && IsRealCarModel(*model) ? model : std::nullopt;
}

// The ranges the car's physics stays sound in; generous beyond any tuning.
const DataRange ANGLE = DataRange::Between(0, 90);
const DataRange POWER = DataRange::Between(0, 1e5);
const DataRange SECONDS = DataRange::Between(0, 60);

void ReadSettings(DataNode& _node, CarSettingsConfiguration& _c)
{
  _node.Float("AccelerationPower", _c.AccelerationPower, POWER);
  _node.Float("SteeringPower", _c.SteeringPower, POWER);
  _node.Float("MaxDriveAngle", _c.MaxDriveAngle, ANGLE);
  _node.Float("WheelSteerAngle", _c.WheelSteerAngle, ANGLE);
  // Mass and ColliderSize must be above 0, whereas the other settings accept 0 as their lower
  // bound.
  _node.Float("Mass", _c.Mass, DataRange::AboveAtMost(0, 1e5));
  _node.Float("Drag", _c.Drag, DataRange::Between(0, 1000));
  _node.Float("ColliderSize", _c.ColliderSize, DataRange::AboveAtMost(0, 100));
  _node.Float("FlightDecelerationFactor", _c.FlightDecelerationFactor, DataRange::Between(0, 1000));
}

void ReadUnlock(DataNode& _node, SO_CarModelInfoUnlock& _unlock)
{
  _node.Enum("CarModelUnlockType", _unlock.CarModelUnlockType, Platform::EnumFromName<eCarModelUnlockType>,
             "unlock type", Platform::EnumNameList<eCarModelUnlockType>());
  _node.Int("CoinCost", _unlock.CoinCost, DataRange::NotNegative());
  // A rule across two members, so it comes after both are read. A CoinCost of 0 passes the range
  // check above and is fine for other unlock types, but with type Coins it is a fault.
  if (_unlock.CarModelUnlockType == eCarModelUnlockType::Coins && _unlock.CoinCost <= 0)
  {
    _node.Fault("CoinCost", "a model bought with coins needs a CoinCost above 0");
  }
}

void ReadLook(DataNode& _node, CarLook& _look)
{
  _node.Enum("Family", _look.Family, Platform::EnumFromName<eCarFamily>, "car family",
             Platform::EnumNameList<eCarFamily>());
  _node.Colour("BodyColor", _look.BodyColor);
  _node.Colour("AccentColor", _look.AccentColor);
  _node.Int("Variant", _look.Variant, DataRange::Between(0, 1000));
}

// Fills one catalogue entry in place. The unlock and settings records are made before their JSON
// objects are read, so both pointers are set whatever the entry holds.
void ReadEntry(DataNode& _node, CarModelInfo& _info)
{
  _node.Enum("Model", _info.Model, RealCarModel, "car model", "car_01 ... racecar_8a", Presence::Required);
  _node.Bool("Allowed", _info.Allowed);
  auto unlock = std::make_shared<SO_CarModelInfoUnlock>();
  _node.Object("CarModelInfoUnlock", [&](DataNode& _unlock) { ReadUnlock(_unlock, *unlock); });
  auto settings = std::make_shared<SO_CarSettings>();
  _node.Object("CarModelInfoSettings", [&](DataNode& _settings) { ReadSettings(_settings, settings->Configuration); });
  _node.Object("Look", [&](DataNode& _look) { ReadLook(_look, _info.Look); });
  // Handed over last, because CarModelInfo holds these records as pointers to const and they can
  // no longer be filled through it.
  _info.CarModelInfoUnlock = std::move(unlock);
  _info.CarModelInfoSettings = std::move(settings);
}

void ReadCatalogue(DataNode& _root, std::vector<CarModelInfo>& _models)
{
  // The fault count tells whether reading the list added any. The checks across entries below run
  // only on a list that read cleanly, since a badly read entry could set off misleading follow-up
  // faults.
  const size_t faultsBefore = _root.Owner().Faults().size();
  // The reference from emplace_back is used only while its own entry is read, so the vector may
  // move its elements when the next one is added.
  const bool listed = _root.ObjectList(
      "Models", [&](DataNode& _entry) { ReadEntry(_entry, _models.emplace_back()); }, Presence::Required);
  if (!listed || _root.Owner().Faults().size() != faultsBefore)
  {
    return;
  }
  // Without an allowed model there is no car to race or to draw for a computer driver.
  if (_models.empty())
  {
    _root.Fault("Models", "the catalogue needs at least one model");
    // Stops here because none_of is true for an empty list and would add a second fault for the
    // same cause.
    return;
  }
  if (std::none_of(_models.begin(), _models.end(), [](const CarModelInfo& _info) { return _info.Allowed; }))
  {
    _root.Fault("Models", "no model is allowed: at least one must be");
  }
  std::set<eCarModels> seen;
  for (size_t i = 0; i < _models.size(); ++i)
  {
    // insert reports false for a model already seen, so the fault names the later entry: if
    // entries 0 and 2 share a model, the path is "Models[2].Model". A third copy gets a fault of
    // its own.
    if (!seen.insert(_models[i].Model).second)
    {
      _root.Fault("Models[" + std::to_string(i) + "].Model", CarModelName(_models[i].Model) + " is listed twice");
    }
  }
}

// Every member is required here, unlike the car settings above, so a driver file cannot quietly
// fall back on a default.
void ReadAIConfiguration(DataNode& _root, CarInput3DAIConfiguration& _c)
{
  _root.Float("NewInputTime", _c.NewInputTime, SECONDS, Presence::Required);
  _root.Float("LookAhead", _c.LookAhead, DataRange::Between(0, 1000), Presence::Required);
  _root.Float("SteerTimePersistance", _c.SteerTimePersistance, SECONDS, Presence::Required);
  _root.Float("AccelerationTimePersistance", _c.AccelerationTimePersistance, SECONDS, Presence::Required);
}

// Faults are appended, so errors the caller already gathered stay in _errors. The models are moved
// out of the caller's local vector, or an empty vector is returned if there is a fault.
std::vector<CarModelInfo> Finish(const DataReader& _reader, std::vector<CarModelInfo>& _models,
                                 std::vector<std::string>& _errors)
{
  _errors.insert(_errors.end(), _reader.Faults().begin(), _reader.Faults().end());
  return _reader.Ok() ? std::move(_models) : std::vector<CarModelInfo>{};
}

// Same rule for the driver settings, with nullopt for a refused file, since a default-made asset
// could not be told from a valid one.
std::optional<SO_CarInput3DAIConfiguration> Finish(const DataReader& _reader,
                                                   const SO_CarInput3DAIConfiguration& _asset,
                                                   std::vector<std::string>& _errors)
{
  _errors.insert(_errors.end(), _reader.Faults().begin(), _reader.Faults().end());
  return _reader.Ok() ? std::optional(_asset) : std::nullopt;
}
}  // namespace

std::vector<CarModelInfo> CarCatalogueJson::LoadCatalogue(std::vector<std::string>& _errors)
{
  DataReader reader;
  std::vector<CarModelInfo> models;
  reader.Load(CATALOGUE_PATH, [&](DataNode& _root) { ReadCatalogue(_root, models); });
  return Finish(reader, models, _errors);
}

// Runs the same checks as LoadCatalogue on JSON already in memory; only the source and the name
// used in faults differ.
std::vector<CarModelInfo> CarCatalogueJson::ParseCatalogue(const nlohmann::ordered_json& _json,
                                                           std::vector<std::string>& _errors, const std::string& _file)
{
  DataReader reader(_file);
  std::vector<CarModelInfo> models;
  reader.Read(_json, [&](DataNode& _root) { ReadCatalogue(_root, models); });
  return Finish(reader, models, _errors);
}

std::optional<SO_CarInput3DAIConfiguration> CarCatalogueJson::LoadAIConfiguration(std::vector<std::string>& _errors)
{
  DataReader reader;
  SO_CarInput3DAIConfiguration asset;
  reader.Load(AI_CONFIG_PATH, [&](DataNode& _root) { ReadAIConfiguration(_root, asset.Configuration); });
  return Finish(reader, asset, _errors);
}

std::optional<SO_CarInput3DAIConfiguration> CarCatalogueJson::ParseAIConfiguration(const nlohmann::ordered_json& _json,
                                                                                   std::vector<std::string>& _errors,
                                                                                   const std::string& _file)
{
  DataReader reader(_file);
  SO_CarInput3DAIConfiguration asset;
  reader.Read(_json, [&](DataNode& _root) { ReadAIConfiguration(_root, asset.Configuration); });
  return Finish(reader, asset, _errors);
}
}  // namespace Morvel
