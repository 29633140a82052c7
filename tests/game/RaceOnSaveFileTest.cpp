// A race played on the player's own save file (the --data-dir run): the level it asks for
// is written in one save, the dates it stores are today's although the manual clock
// drives the race, and a save that could not be written is reported when it finishes.

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/GlobalEvents.h"
#include "data/DSGameProgress.h"
#include "data/DataFolder.h"
#include "data/PlayerSave.h"
#include "data/SaveFileCodec.h"
#include "game/content/RaceSimulation.h"
#include "support/ScopedStaticState.h"

namespace
{
using namespace Morvel;

class RaceOnSaveFile : public ::testing::Test
{
 protected:
  RaceOnSaveFile()
  {
    m_dir = std::filesystem::temp_directory_path() / ("cannonhill-race-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    DataFolder::SetOverride(m_dir.string());
    TestSupport::ScopedStaticState<>::Reset();
  }
  ~RaceOnSaveFile() override
  {
    simulation.reset();
    engine.reset();
    TestSupport::ScopedStaticState<>::Reset();
    DataFolder::SetOverride(std::nullopt);
    std::filesystem::remove_all(m_dir);
  }

  void Boot(int _level)
  {
    RaceSimulation::Options options;
    options.Level = _level;
    options.Seed = 3;
    options.UseSaveFile = true;
    simulation = std::make_unique<RaceSimulation>(*engine, options);
    ASSERT_TRUE(simulation->Boot());
  }
  nlohmann::ordered_json StoredProgress() const
  {
    std::ifstream in(m_dir / "info.dat", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const SaveFileCodec::Decoded decoded = SaveFileCodec::Decode(bytes);
    EXPECT_EQ(decoded.status, SaveFileCodec::eDecodeStatus::Ok) << decoded.error;
    return decoded.save.at("PROGRESS").at("d");
  }

  std::filesystem::path m_dir;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  std::unique_ptr<RaceSimulation> simulation;
};

// Counts the saves the record asks for from the moment it is made.
struct SaveCounter
{
  int count = 0;
  SaveCounter()
  {
    GlobalEvents::OnPlayerSaved.Register(
        SignalDelegate<PlayerSave*>::FromFunction(this, "count", [this](PlayerSave* const&) { ++count; }));
  }
};

TEST_F(RaceOnSaveFile, ALevelFarAboveTheSaveIsWrittenInOneSave)
{
  SaveCounter saves;
  Boot(1000);
  EXPECT_EQ(saves.count, 1);
  EXPECT_EQ(StoredProgress().at("cl"), 1000);
  EXPECT_EQ(Singleton<PlayerSave>::Get(false)->Get<DSGameProgress>()->Level(), 1000);
}

TEST_F(RaceOnSaveFile, StoredDatesAreTodaysWhileTheManualClockDrivesTheRace)
{
  const DateTime before = DateTime::FromTimePoint(std::chrono::system_clock::now());
  Boot(2);
  ASSERT_TRUE(simulation->RunToEnd());
  EXPECT_EQ(simulation->FinishSave(), std::nullopt);
  const DateTime after = DateTime::FromTimePoint(std::chrono::system_clock::now());
  // The race itself still ran on manual seconds.
  EXPECT_GT(Platform::Time::time(), 30.0);
  const nlohmann::ordered_json stored = StoredProgress();
  for (const char* key : {"lp", "ldr"})
  {
    SCOPED_TRACE(key);
    const std::optional<DateTime> date = DateTime::FromBinary(stored.at(key).get<int64_t>());
    ASSERT_TRUE(date.has_value());
    EXPECT_GE(date->Ticks(), before.Ticks());
    EXPECT_LE(date->Ticks(), after.Ticks());
  }
}

TEST_F(RaceOnSaveFile, ASaveThatCouldNotBeWrittenIsReportedAtTheEnd)
{
  // A folder where the save file should be: every rename onto it fails.
  std::filesystem::create_directories(m_dir / "info.dat" / "in-the-way");
  Boot(2);
  ASSERT_TRUE(simulation->RunToEnd());
  const std::optional<std::string> problem = simulation->FinishSave();
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("rename"), std::string::npos) << *problem;
}
}  // namespace
