// Data the game cannot be played with: a level without the player's spawn point, a level
// table that is empty or names a scene that is no race, a catalogue that allows no car,
// computer-driver settings out of range.
// Each stops a race before it touches the player's save, with the file and member named.

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <unistd.h>

#include "data/DataFolder.h"
#include "data/SaveFileCodec.h"
#include "game/GameDataCheck.h"
#include "game/content/RaceSimulation.h"
#include "platform/runtime/Resources.h"
#include "race/SingletonGameSettings.h"
#include "support/ScopedStaticState.h"

namespace
{
using namespace Morvel;
using Json = nlohmann::ordered_json;

// Each test works on a private copy of the shipped assets: Edit breaks a file in the copy, Check
// builds the settings component in the fixture's engine and returns the list of faults, and the
// shipped folder is only read. The resource root, the data folder and the settings statics are
// process-wide, so the constructor points them at the copy and the destructor puts them back. A
// second Check in one test needs a fresh engine and an emptied singleton slot first, as the table
// test does.
class GameDataCheckTest : public ::testing::Test
{
 protected:
  GameDataCheckTest()
  {
    m_dir = std::filesystem::temp_directory_path() / ("cannonhill-data-check-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    // Kept before the root is redirected: it is the source of every copy and what the destructor
    // restores.
    m_shipped = Platform::Resources::Root();
    std::filesystem::copy(m_shipped, m_dir / "assets", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(m_dir / "save");
    Platform::Resources::SetRoot(m_dir / "assets");
    DataFolder::SetOverride((m_dir / "save").string());
    TestSupport::ScopedStaticState<SingletonGameSettings>::Reset();
  }
  ~GameDataCheckTest() override
  {
    // The engine goes first, while the root and the folder its objects were made with still exist.
    engine.reset();
    TestSupport::ScopedStaticState<SingletonGameSettings>::Reset();
    Platform::Resources::SetRoot(m_shipped);
    DataFolder::SetOverride(std::nullopt);
    std::filesystem::remove_all(m_dir);
  }

  // Rewrites one asset file of the copy.
  void Edit(const std::string& _file, const std::function<void(Json&)>& _change)
  {
    const std::filesystem::path path = m_dir / "assets" / _file;
    // The temporary stream closes at the end of this statement, so the file can be truncated and
    // rewritten below.
    Json json = Json::parse(std::ifstream(path));
    _change(json);
    std::ofstream(path) << json.dump(2);
  }
  std::vector<std::string> Check()
  {
    Platform::GameObject* holder = Platform::GameObject::Create("Settings");
    auto* settings = holder->AddComponent<SingletonGameSettings>();
    return GameDataCheck::Faults(*settings);
  }

  std::filesystem::path m_dir;
  std::filesystem::path m_shipped;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

// The whole list is compared, so a fault in the shipped data fails here with its text printed.
TEST_F(GameDataCheckTest, TheShippedDataCanBePlayed) { EXPECT_EQ(Check(), std::vector<std::string>{}); }

TEST_F(GameDataCheckTest, DataThatCannotBePlayedIsNamedByFileAndMember)
{
  // The faults are the complete list in order, so an extra message fails a case just as a missing
  // one does.
  struct Case
  {
    const char* file;
    std::function<void(Json&)> change;
    std::vector<std::string> faults;
  };
  // The empty level table must give two messages, one for its length and one for having nothing to
  // play. The index in m_levelTypes[1] counts from zero. -1e308 is finite as a double, so JSON can
  // hold it, but it lies far beyond a float's largest magnitude of about 3.4e38.
  const Case cases[] = {
      {"levels/level03.json",
       [](Json& _j) { _j["SpawnPoints"] = Json::array(); },
       {"levels/level03.json: SpawnPoints: the level needs a PlayerCar spawn point for the player's car"}},
      {"settings/game_settings.json",
       [](Json& _j) { _j["m_levelTypes"] = Json::array(); },
       {"settings/game_settings.json: m_levelTypes: the level table needs at least one level",
        "settings/game_settings.json: m_levelTypes: the level table is empty, so there is no level to play"}},
      {"settings/game_settings.json",
       [](Json& _j) { _j["m_levelTypes"][1]["Scene"] = "Store"; },
       {"settings/game_settings.json: m_levelTypes[1].Scene: [Store] is not a race level"}},
      {"cars/catalogue.json",
       [](Json& _j)
       {
         for (Json& model : _j["Models"])
         {
           model["Allowed"] = false;
         }
       },
       {"cars/catalogue.json: Models: no model is allowed: at least one must be"}},
      {"cars/ai/aiconfig01.json",
       [](Json& _j) { _j["LookAhead"] = -1e308; },
       {"cars/ai/aiconfig01.json: LookAhead: expected a finite number"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.file);
    // Starting again from the shipped files keeps one case's edit out of the next; copying over
    // existing files without an overwrite option would throw.
    std::filesystem::remove_all(m_dir / "assets");
    std::filesystem::copy(m_shipped, m_dir / "assets", std::filesystem::copy_options::recursive);
    Edit(c.file, c.change);
    // Destroyed explicitly, because the assignment alone would build the new engine while the old
    // one still lived.
    engine.reset();
    engine = std::make_unique<Platform::Engine>();
    Singleton<SingletonGameSettings>::ResetSlotForTests();
    EXPECT_EQ(Check(), c.faults);
  }
}

TEST_F(GameDataCheckTest, ARaceOnUnplayableDataStopsBeforeTheSaveIsTouched)
{
  // A player at level 1 with 42 coins; the race asks for level 5.
  const std::string save = *SaveFileCodec::Encode(Json::parse(R"({"PROGRESS":{"v":1,"d":{"cl":1,"co":42}}})"));
  std::ofstream(m_dir / "save" / "info.dat", std::ios::binary) << save;
  Edit("levels/level01.json", [](Json& _j) { _j["SpawnPoints"] = Json::array(); });
  RaceSimulation::Options options;
  options.Level = 5;
  options.UseSaveFile = true;
  // Declared after the fixture's engine and local to the test, so it is gone before the engine it
  // refers to.
  RaceSimulation simulation(*engine, options);
  EXPECT_FALSE(simulation.Boot());
  EXPECT_EQ(simulation.DataFaults(),
            std::vector<std::string>{
                "levels/level01.json: SpawnPoints: the level needs a PlayerCar spawn point for the player's car"});
  // Compared byte for byte, so a raised level, changed coins or even a re-encoding of the same
  // values would show.
  std::ifstream in(m_dir / "save" / "info.dat", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), save);
}
}  // namespace
