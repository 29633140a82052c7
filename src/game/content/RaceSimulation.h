#pragma once
// RaceSimulation: one whole race of a level played by the autopilot, as a player at that
// level would play it: the level's scene is booted, Play is pressed as soon as the start
// screen shows, the race starts when the countdown would end (3 s after ThreeTwoOne), and
// the player's car is driven by the autopilot until the race ends. The result is the
// RaceReport the headless run prints. The same seed gives the same race.
//
// It brings what a level scene needs from the boot scene when nothing provides it (the
// routine host, the time manager, the flow manager at the level played).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/FileSystem.h"
#include "platform/runtime/Runtime.h"
#include "race/logic/RaceReport.h"

namespace Morvel
{
class PlayerCar;
class SingletonGameManager;

class RaceSimulation
{
 public:
  struct Options
  {
    int Level = 1;
    uint32_t Seed = 0;
    float FrameSeconds = 1.0F / 60.0F;
    float CountdownSeconds = 3.0F;
    float MaxGameSeconds = 120.0F;  // a race that never ends is stopped here
    bool Autopilot = true;
    bool AutoStart = true;  // press Play and start after the countdown
    // Read and write the player's save file; otherwise a new player's record in memory.
    bool UseSaveFile = false;
    // Called once the level's objects exist and before its components start (tests
    // change the level here).
    std::function<void()> OnLevelBuilt{};
    // Called when the player's car has spawned and has its driver (the autopilot's, when
    // it drives): a recorded or replayed race puts its own driver in between here.
    std::function<void(PlayerCar&)> OnUserCarSpawned{};
    // The save the player starts from, played in memory (a replay's): none plays the
    // save file (UseSaveFile) or a new player's record.
    std::optional<nlohmann::ordered_json> StartingSave{};
  };

  RaceSimulation(Platform::Engine& _engine, Options _options);
  ~RaceSimulation();
  RaceSimulation(const RaceSimulation&) = delete;
  RaceSimulation& operator=(const RaceSimulation&) = delete;

  // Boots the level scene; false (reported) when the level has no scene, or when the
  // game's data cannot be played (DataFaults says why).
  bool Boot();
  // Why the game's data cannot be played, each naming its file and member (GameDataCheck).
  const std::vector<std::string>& DataFaults() const { return m_dataFaults; }
  // One frame of the race (the caller's loop for a windowed game).
  void Frame();
  // Frames until End (true) or the time limit (false).
  bool RunToEnd();
  bool Ended() const;
  // The game time limit of the race has passed.
  bool OutOfTime() const;
  RaceReport Report() const;
  // The result of the race the level's manager runs (no states: the caller records them).
  static RaceReport ReportOf(const SingletonGameManager& _race, int _level, int64_t _seed);
  // Writes a save still pending; why the save owner's file does not hold the race
  // (a failed or stopped write), none when it does or nothing needed writing.
  std::optional<std::string> FinishSave();
  const Options& GetOptions() const { return m_options; }
  // The save as the race found it, before the race touched it: none for a new player.
  const std::optional<nlohmann::ordered_json>& FoundSave() const { return m_foundSave; }

 private:
  class Probe;
  void BootSave(Platform::GameObject& _boot);
  void PlaceStartingSave(IFileSystem& _folder, const std::string& _path) const;
  static std::optional<nlohmann::ordered_json> ReadFoundSave(IFileSystem& _folder, const std::string& _path);

  Platform::Engine& m_engine;
  Options m_options;
  Platform::Ref<Probe> m_probe;
  std::vector<std::string> m_dataFaults;
  std::optional<nlohmann::ordered_json> m_foundSave;
};
}  // namespace Morvel
