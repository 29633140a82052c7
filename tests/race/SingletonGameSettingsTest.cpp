// The game settings: setting files at wake, the car catalogue and its checks, the level
// table arithmetic, coin rewards and the random compatible model.

#include <set>

#include "../data/SaveFixture.h"
#include "data/GAMECONSTANTS.h"

namespace
{
using namespace Morvel;

// Checks the game settings after the save has been booted: the loaded values, the static car
// catalogue and the arithmetic that turns a level number into a table entry. Tests that change the
// car list edit it in the settings object and then call BuildCarModelInfo, which carries the edit
// into the static catalogue that the model queries read. Refused requests are checked twice, by
// the returned value and by the line left in the log.
class GameSettingsTest : public TestSupport::SaveFixture
{
};

TEST_F(GameSettingsTest, WakesWithTheSettingFileAndEveryModelCatalogued)
{
  BootSave();
  EXPECT_EQ(Settings().GetTotNumLevels(), 12);
  EXPECT_EQ(Settings().NumLevelsForEachType(), 2);
  EXPECT_EQ(GAMECONSTANTS::SUPPORT_EMAIL, "support@cannonhill.example");
  EXPECT_EQ(Settings().GameTimeSec, 30.0F);
  EXPECT_EQ(SingletonGameSettings::CAR_MODELINFO.size(), 29U);
  // NONE and END are values of the enum but not cars that can be driven, so both must be turned
  // down.
  EXPECT_FALSE(SingletonGameSettings::IsCarAllowed(eCarModels::NONE));
  EXPECT_FALSE(SingletonGameSettings::IsCarAllowed(eCarModels::END));
  EXPECT_EQ(SingletonGameSettings::GetCarModelInfo(eCarModels::car_05)->CarModelUnlockType, eCarModelUnlockType::Coins);
  EXPECT_NE(SingletonGameSettings::GetCarModelSettings(eCarModels::racecar_8a), nullptr);
  EXPECT_FALSE(m_log->Contains("[ERR]"));
}

TEST_F(GameSettingsTest, LevelsCycleThroughTheTableInSubLevelPairs)
{
  BootSave();
  for (int level = 1; level <= 30; ++level)
  {
    SCOPED_TRACE(level);
    // Levels count from 1 and the table from 0. Level 4 has index 3: absolute number 4, type 1,
    // sub-level 1. Level 13 wraps to index 0: absolute number 1, type 0, sub-level 0. Thirty
    // levels go through the twelve entries two and a half times.
    const int index = (level - 1) % 12;
    EXPECT_EQ(Settings().GetLevelTypeDefinition(level), &Settings().m_levelTypes[static_cast<size_t>(index)]);
    EXPECT_EQ(Settings().GetAbsoluteLevelNumber(level), index + 1);
    EXPECT_EQ(Settings().GetLevelTypeNum(level), index / 2);
    EXPECT_EQ(Settings().GetSubLevelNum(level), (level - 1) % 2);
  }
  // Level 0 would lead to index -1, so it is answered with null and a log line.
  EXPECT_EQ(Settings().GetLevelTypeDefinition(0), nullptr);
  EXPECT_TRUE(m_log->Contains("Level [0] must be > 0"));
  // An empty table leaves no length to wrap by, so even a valid level gets null.
  Settings().m_levelTypes.clear();
  EXPECT_EQ(Settings().GetLevelTypeDefinition(3), nullptr);
  EXPECT_TRUE(m_log->Contains("The level table is empty"));
}

TEST_F(GameSettingsTest, CoinRewardsAreTripledOnceTheSaveIsLoaded)
{
  // Before the save is loaded the reward passes through unchanged; afterwards 50 becomes 150.
  EXPECT_EQ(SingletonGameSettings::GetCoinsReward(50), 50);
  BootSave();
  EXPECT_EQ(SingletonGameSettings::GetCoinsReward(50), 150);
}

TEST_F(GameSettingsTest, TheCompatibleModelIsAlwaysARealAllowedOne)
{
  BootSave();
  for (CarModelInfo& info : Settings().m_carModelInfo)
  {
    info.Allowed = info.Model == eCarModels::car_03 || info.Model == eCarModels::rally_2a;
  }
  Settings().BuildCarModelInfo();
  std::set<eCarModels> drawn;
  // A hundred draws make it practically certain that both allowed cars turn up, while a car that
  // is not allowed would show as an extra member of the set.
  for (int i = 0; i < 100; ++i)
  {
    drawn.insert(SingletonGameSettings::GetCarModelCompatible());
  }
  EXPECT_EQ(drawn, (std::set<eCarModels>{eCarModels::car_03, eCarModels::rally_2a}));

  for (CarModelInfo& info : Settings().m_carModelInfo)
  {
    info.Allowed = false;
  }
  // With nothing left to draw from, the answer is NONE and the draw still has to end.
  Settings().BuildCarModelInfo();
  EXPECT_EQ(SingletonGameSettings::GetCarModelCompatible(), eCarModels::NONE);
  EXPECT_TRUE(m_log->Contains("No car model is allowed"));
}

TEST_F(GameSettingsTest, CatalogueChecksNameDuplicatesAndMissingModels)
{
  BootSave();
  // Drops the lines of the boot, so that the checks below see the messages of the rebuild alone.
  m_log->Clear();
  auto& list = Settings().m_carModelInfo;
  // The list now reads car_01, car_02, car_03, car_02, car_04 and so on. Three models are in
  // before the repeat, so car_03 is not reported missing, but car_04 and the last model are.
  list.insert(list.begin() + 3, list[1]);  // car_02 twice: the catalogue stops there
  Settings().BuildCarModelInfo();
  EXPECT_TRUE(m_log->Contains("Model [car_02] already registered!"));
  EXPECT_TRUE(m_log->Contains("Model [car_04] NOT registered!"));
  EXPECT_TRUE(m_log->Contains("Model [racecar_8a] NOT registered!"));
  EXPECT_FALSE(m_log->Contains("Model [car_03] NOT registered!"));

  // An empty catalogue counts as not yet built: the query answers false and logs it.
  SingletonGameSettings::CAR_MODELINFO.clear();
  EXPECT_FALSE(SingletonGameSettings::IsCarAllowed(eCarModels::car_01));
  EXPECT_TRUE(m_log->Contains("Models Info not yet initialised!"));
}
}  // namespace
