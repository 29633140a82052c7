/*
 * Turns the menu look data into one MenuSceneLook. Read and FromJson differ only in their source:
 * both run the function made by LookReader, which passes each entry under "Scenes" through
 * ReadLook and ReadProp and keeps the one with the wanted name. Faults gather in the reader, whose
 * Ok() decides between a look and none. Load sits on top, logs the faults and turns none into the
 * defaults.
 */
#include "game/scenes/MenuSceneLook.h"

#include "core/DebugUtils.h"
#include "platform/runtime/DataReader.h"

namespace Morvel
{
namespace
{
using Platform::DataNode;
using Platform::DataRange;
using Platform::Presence;

void ReadProp(DataNode& _node, MenuSceneLook::Prop& _prop)
{
  _node.Enum("Shape", _prop.Shape, Platform::EnumFromName<MenuSceneLook::eShape>, "shape",
             Platform::EnumNameList<MenuSceneLook::eShape>(), Presence::Required);
  _node.Vector("Position", _prop.Position, Presence::Required);
  _node.Vector("Size", _prop.Size);
  // Size may be left out and then stays {1, 1, 1}, which passes. A size of {2, 0, 1} fails on y,
  // and one fault is reported however many edges are bad.
  if (_prop.Size.x <= 0.0F || _prop.Size.y <= 0.0F || _prop.Size.z <= 0.0F)
  {
    _node.Fault("Size", "every edge must be above 0");
  }
  _node.Vector("Rotation", _prop.Rotation);
  _node.Colour("Colour", _prop.Colour);
  _node.Float("Spin", _prop.Spin);
}

void ReadLook(DataNode& _node, MenuSceneLook& _look)
{
  _node.Colour("SkyTop", _look.SkyTop);
  _node.Colour("SkyHorizon", _look.SkyHorizon);
  _node.Colour("Ground", _look.Ground);
  _node.Colour("Ambient", _look.Ambient);
  _node.Object("Camera",
               [&](DataNode& _camera)
               {
                 _camera.Vector("Position", _look.CameraPosition, Presence::Required);
                 _camera.Vector("LookAt", _look.CameraLookAt, Presence::Required);
                 _camera.Float("FieldOfView", _look.FieldOfView, DataRange::Between(10.0, 120.0));
               });
  _node.Object("Stand",
               [&](DataNode& _stand)
               {
                 _stand.Colour("Colour", _look.CarStand.Colour);
                 _stand.Float("Radius", _look.CarStand.Radius, DataRange::Above(0.0));
                 _stand.Float("Height", _look.CarStand.Height, DataRange::Above(0.0));
                 _stand.Float("TurnSpeed", _look.CarStand.TurnSpeed);
               });
  // ReadProp fills the new element in place. Its reference must not be kept, because the next
  // emplace_back may move the elements.
  _node.ObjectList("Props", [&](DataNode& _prop) { ReadProp(_prop, _look.Props.emplace_back()); });
}
}  // namespace

namespace
{
// Every look of the file is read, so a fault in any of them is seen; the one asked for is kept.
Platform::DataNode::ReadValue LookReader(std::string_view _scene, MenuSceneLook& _look)
{
  // The function holds the name as a view and the look by reference, so both must outlive it. Read
  // and FromJson declare their look before the reader for this.
  return [_scene, &_look](DataNode& _root)
  {
    bool found = false;
    _root.Entries(
        "Scenes",
        [&](const std::string& _name, DataNode& _node)
        {
          // A fresh look for each entry makes fields left out fall back to the defaults, not to
          // the values of the entry before.
          MenuSceneLook read;
          ReadLook(_node, read);
          if (_name == _scene)
          {
            _look = std::move(read);
            found = true;
          }
        },
        Presence::Required);
    // The name is only missed when there is a "Scenes" section to search; its absence is left to
    // Presence::Required.
    if (!found && _root.Has("Scenes"))
    {
      _root.Fault("Scenes", "has no look named " + std::string(_scene));
    }
  };
}
}  // namespace

std::optional<MenuSceneLook> MenuSceneLook::Read(std::string_view _path, std::string_view _scene,
                                                 std::vector<std::string>& _faults)
{
  MenuSceneLook look;
  Platform::DataReader reader;
  reader.Load(_path, LookReader(_scene, look));
  // Assigned on success too, so whatever the caller had in the list is replaced.
  _faults = reader.Faults();
  return reader.Ok() ? std::optional(std::move(look)) : std::nullopt;
}

std::optional<MenuSceneLook> MenuSceneLook::FromJson(const nlohmann::ordered_json& _json, std::string_view _scene,
                                                     std::vector<std::string>& _faults)
{
  MenuSceneLook look;
  Platform::DataReader reader("menus.json");
  reader.Read(_json, LookReader(_scene, look));
  _faults = reader.Faults();
  return reader.Ok() ? std::optional(std::move(look)) : std::nullopt;
}

MenuSceneLook MenuSceneLook::Load(std::string_view _scene)
{
  std::vector<std::string> faults;
  std::optional<MenuSceneLook> look = Read(FILE, _scene, faults);
  for (const std::string& fault : faults)
  {
    DebugUtils::LogError(fault, "MenuSceneLook");
  }
  // The defaults also stand in when the file is sound but has no look of this name, since
  // LookReader makes that a fault.
  return look.value_or(MenuSceneLook{});
}
}  // namespace Morvel
