#pragma once
// DataReader: reads one hand-edited JSON data file (a level, the car catalogue, the game
// settings, an animator controller, a screen's theme) into the game's own structs. It has
// one rule for faults: every fault in the file is collected, each naming the file and the
// member path ("levels/level01.json: Road.Width: must be above 0"), and a file with any
// fault is refused whole, so nothing half-read reaches the game and whoever edits the
// file sees all of its faults at once.
//
// A reader of a data file, written with it:
//
//   std::optional<Pier> ReadPier(std::string_view _path, std::vector<std::string>& _faults)
//   {
//     Pier pier;  // its member initialisers are the defaults of the file's members
//     Platform::DataReader reader;
//     reader.Load(_path, [&](Platform::DataNode& _root) {
//       _root.String("Name", pier.Name, Platform::Presence::Required);
//       _root.Float("Length", pier.Length, Platform::DataRange::Above(0));
//       _root.Colour("Paint", pier.Paint);
//       _root.Enum("Wood", pier.Wood, WoodFromName, "wood", "Oak or Pine");
//       _root.ObjectList("Posts", [&](Platform::DataNode& _post) {
//         _post.Vector("Position", pier.Posts.emplace_back().Position, Platform::Presence::Required);
//       });
//     });
//     _faults = reader.Faults();
//     return reader.Ok() ? std::optional(pier) : std::nullopt;
//   }
//
// The member readers are on DataNode. Checks that span members (a trigger needs a
// collider) go through DataNode::Fault, so they are reported and refuse the file too.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/DataNode.h"

namespace Platform
{
class DataReader
{
 public:
  // _file names the file in every fault; Load names it after the file it finds.
  explicit DataReader(std::string _file = {});

  // Reads _json as the file's top value, which must be an object. True if the file
  // has no fault (so far).
  bool Read(const nlohmann::ordered_json& _json, const DataNode::ReadValue& _read);
  // The file at a resource path ("levels/level01" finds assets/levels/level01.json),
  // then Read. A missing or malformed file is the one fault.
  bool Load(std::string_view _resourcePath, const DataNode::ReadValue& _read);

  const std::string& File() const { return m_file; }
  bool Ok() const { return m_faults.empty(); }
  // Each fault as "<file>: <member path>: <what>".
  const std::vector<std::string>& Faults() const { return m_faults; }
  // Every fault in one line, "; " between them.
  std::string Error() const;

  void Fault(std::string_view _path, std::string_view _what);

 private:
  std::string m_file;
  std::vector<std::string> m_faults;
};
}  // namespace Platform
