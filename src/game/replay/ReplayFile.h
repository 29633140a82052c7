#pragma once
// ReplayFile: one recorded race, as --record writes it and --replay reads it. It holds
// what the race cannot draw again by itself: the level and the seed, the player's save as
// the race found it, every reading the run took of its clock (the engine's origin first,
// then one per frame: the frames' lengths and real times), the player's driver answers
// frame by frame, and the window's pause and focus messages. With those a replay
// plays the very same race; what the race ended as (its result line and every car's
// final position) is kept as well, so that a replay can tell that it did.
//
// The file is one JSON object:
//   {"format": "cannonhill-replay", "version": 1, "game": "0.1.0", "level": 3, "seed": 42,
//    "screen": [540, 960], "save": {...} or null, "clock": [0, 0.016, ...],
//    "inputs": [[frame, pressed 0/1, horizontal, vertical], ...],
//    "messages": [[frame, "pause" or "focus", true/false], ...],
//    "end": {"line": "...", "positions": "..."} or null, "checksum": "<sha-256>"}
// Numbers are written in their shortest exact form, so that they read back bit for bit;
// the checksum is the SHA-256 of the compact text of every other member, so that a file
// cut short or changed by hand is refused rather than played as another race. A file
// of another game version is refused too: its race would not be the one recorded.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/FileSystem.h"
#include "race/drivers/RaceInputLog.h"

namespace Morvel
{
class ReplayFile
{
 public:
  using Json = nlohmann::ordered_json;
  static constexpr const char* FORMAT = "cannonhill-replay";
  static constexpr int VERSION = 1;

  struct Message
  {
    enum class eKind
    {
      Pause,
      Focus,
    };
    int64_t frame = 0;
    eKind kind = eKind::Focus;
    bool value = false;

    bool operator==(const Message&) const = default;
  };

  struct End
  {
    std::string line;       // the race's result line
    std::string positions;  // each car's name and final position, exactly
  };

  std::string gameVersion;
  int level = 1;
  uint32_t seed = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  std::optional<Json> save;  // none: a new player
  std::vector<double> clockReadings;
  std::shared_ptr<RaceInputLog> inputs = std::make_shared<RaceInputLog>();
  std::vector<Message> messages;
  std::optional<End> end;

  // Frames the recording holds (one clock reading each, after the origin).
  int64_t FrameCount() const;

  Json ToJson() const;
  // The file's text: the JSON with its checksum.
  std::string ToText() const;
  bool Write(IFileSystem& _fs, const std::string& _path, std::string& _error) const;

  // Reads a file's text; none with the reason in _error. _expectedVersion is the game
  // version the replay must have been recorded by.
  static std::optional<ReplayFile> Parse(const std::string& _text, const std::string& _expectedVersion,
                                         std::string& _error);
  static std::optional<ReplayFile> Read(IFileSystem& _fs, const std::string& _path, const std::string& _expectedVersion,
                                        std::string& _error);

  static std::string Checksum(const Json& _withoutChecksum);
};
}  // namespace Morvel
