// The shipped car assets and game settings load whole; a file with bad entries is refused
// whole, with every fault named.

#include <set>

#include <gtest/gtest.h>

#include "data/GAMECONSTANTS.h"
#include "platform/runtime/Resources.h"
#include "race/CarCatalogueJson.h"
#include "race/GameSettingsFields.h"

namespace
{
using namespace Morvel;
using Json = nlohmann::ordered_json;

// Loads the shipped catalogue through the real parser, then checks two things about it: no model
// is listed twice, and each of the three ways of unlocking a car is in use. Changing the number of
// shipped models means changing both 26s.
TEST(CarCatalogueJsonTest, ShippedCatalogueHasAllModelsAndAFairEconomy)
{
  const auto json = Platform::Resources::LoadJson(CarCatalogueJson::CATALOGUE_PATH);
  ASSERT_TRUE(json);
  std::vector<std::string> errors;
  const auto models = CarCatalogueJson::ParseCatalogue(*json, errors);
  // The text after << is evaluated just when the check fails, so front() is never called on an
  // empty vector here. The same pattern is used in the other tests that expect no errors.
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(models.size(), 26U);
  // A set drops duplicates, so comparing its size with the length of the list shows whether a
  // model was repeated.
  std::set<eCarModels> seen;
  int chest = 0;
  int coins = 0;
  int vip = 0;
  for (const CarModelInfo& info : models)
  {
    seen.insert(info.Model);
    // This has to be ASSERT and not EXPECT: the switch below dereferences the unlock pointer, so
    // the test must stop here if it is null.
    ASSERT_TRUE(info.CarModelInfoUnlock && info.CarModelInfoSettings);
    switch (info.CarModelInfoUnlock->CarModelUnlockType)
    {
      case eCarModelUnlockType::Chest:
        ++chest;
        break;
      case eCarModelUnlockType::Coins:
        ++coins;
        // A coin model with no price would break the rule that the parser enforces for CoinCost,
        // so the price is checked on the shipped data as well.
        EXPECT_GT(info.CarModelInfoUnlock->CoinCost, 0);
        break;
      case eCarModelUnlockType::VIP:
        ++vip;
        break;
      // A shipped model with any unlock type other than the three above, None included, fails the
      // test and is named in the message.
      default:
        ADD_FAILURE() << CarModelName(info.Model);
    }
  }
  // The list length was already fixed at 26 above, so 26 distinct models means that none appears
  // twice.
  EXPECT_EQ(seen.size(), 26U);
  EXPECT_GT(chest, 5);  // the chest draws from the first five locked ones
  EXPECT_GT(coins, 0);
  EXPECT_GT(vip, 0);
}

// The first entry gives nothing but its Model, so what is read from it afterwards is a default.
// The second changes two members, which shows that a partly filled settings object is accepted
// too.
TEST(CarCatalogueJsonTest, GoodEntriesKeepTheDefaultsOfWhatTheyLeaveOut)
{
  const auto json = Json::parse(R"({"Models": [
      {"Model": "car_01"},
      {"Model": "car_06", "Allowed": false, "CarModelInfoSettings": {"Mass": 250}}
  ]})");
  std::vector<std::string> errors;
  const auto models = CarCatalogueJson::ParseCatalogue(json, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(models.size(), 2U);
  EXPECT_EQ(models[0].Model, eCarModels::car_01);
  // car_01 has no CarModelInfoUnlock in the JSON, yet the pointer is usable: the parser supplies
  // the object, with Chest as the default type.
  EXPECT_EQ(models[0].CarModelInfoUnlock->CarModelUnlockType, eCarModelUnlockType::Chest);
  EXPECT_FLOAT_EQ(models[0].CarModelInfoSettings->Configuration.AccelerationPower, 80.0F);
  // A model that is not allowed still stays in the result. The catalogue passes because car_01
  // remains allowed; one without any allowed model is refused, as the range test below shows.
  EXPECT_FALSE(models[1].Allowed);
  EXPECT_FLOAT_EQ(models[1].CarModelInfoSettings->Configuration.Mass, 250.0F);
}

// Nine entries are parsed, of which those at index 0 and 7 are good. The others yield eight
// faults, because the last entry has two: a bad colour and a misspelt member.
TEST(CarCatalogueJsonTest, EveryBadEntryIsNamedAndTheCatalogueRefused)
{
  const auto json = Json::parse(R"({"Models": [
      {"Model": "car_01"},
      {"Model": "car_99"},
      {"Model": "START"},
      {"Model": "car_02", "CarModelInfoUnlock": {"CarModelUnlockType": "Gift"}},
      {"Model": "car_03", "CarModelInfoUnlock": {"CarModelUnlockType": "Coins", "CoinCost": 0}},
      {"Model": "car_04", "CarModelInfoSettings": {"Mass": "heavy"}},
      {"Model": "car_05", "Allowed": "yes"},
      {"Model": "car_06", "Allowed": false, "CarModelInfoSettings": {"Mass": 250}},
      {"Model": "car_07", "Look": {"BodyColor": "red", "Varient": 1}}
  ]})");
  std::vector<std::string> errors;
  // The empty result is the refusal: the two good entries are not returned either.
  EXPECT_TRUE(CarCatalogueJson::ParseCatalogue(json, errors).empty());
  // Indexes in the messages count from zero and follow the order of the entries. Parsing carries
  // on after a fault, so car_99 at index 1 does not hide the faults after it.
  const std::vector<std::string> expected = {
      "car catalogue: Models[1].Model: unknown car model \"car_99\" (car_01 ... racecar_8a)",
      "car catalogue: Models[2].Model: unknown car model \"START\" (car_01 ... racecar_8a)",
      "car catalogue: Models[3].CarModelInfoUnlock.CarModelUnlockType: unknown unlock type \"Gift\" (None, Chest, "
      "Coins or VIP)",
      "car catalogue: Models[4].CarModelInfoUnlock.CoinCost: a model bought with coins needs a CoinCost above 0",
      "car catalogue: Models[5].CarModelInfoSettings.Mass: expected a number, not \"heavy\"",
      "car catalogue: Models[6].Allowed: expected true or false, not \"yes\"",
      "car catalogue: Models[8].Look.BodyColor: \"red\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"",
      "car catalogue: Models[8].Look.Varient: unknown member",
  };
  // Comparing the whole vector fixes the wording, the number and the order of the messages, so a
  // change to any message text in the parser has to be repeated here.
  EXPECT_EQ(errors, expected);
}

TEST(CarCatalogueJsonTest, ShippedAIConfiguration)
{
  const auto json = Platform::Resources::LoadJson(CarCatalogueJson::AI_CONFIG_PATH);
  ASSERT_TRUE(json);
  std::vector<std::string> errors;
  const auto asset = CarCatalogueJson::ParseAIConfiguration(*json, errors);
  ASSERT_TRUE(asset);
  EXPECT_GT(asset->Configuration.LookAhead, 0.0F);
  // A LookAhead of 2 lies inside the 0 to 1000 range, so the refusal comes from the other members
  // being absent. Unlike catalogue entries, this file gets no defaults for what it leaves out.
  EXPECT_FALSE(CarCatalogueJson::ParseAIConfiguration(Json::parse(R"({"LookAhead": 2})"), errors));
}

TEST(GameSettingsFieldsTest, ShippedSettingsApplyCleanly)
{
  const auto json = Platform::Resources::LoadJson(GameSettingsFields::RESOURCE_PATH);
  ASSERT_TRUE(json);
  GameSettingsFields fields;
  std::vector<std::string> errors;
  fields.ApplyJson(*json, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(fields.m_levelTypes.size(), 12U);
  EXPECT_EQ(fields.m_levelTypes[2].Scene, eScenes::Level02);
  EXPECT_EQ(fields.CannonBallsColors.size(), 5U);
  EXPECT_FALSE(GAMECONSTANTS::SUPPORT_EMAIL.empty());
  EXPECT_FALSE(GAMECONSTANTS::URL_TERMS.empty());
  // Defaults of fields the file does not name stay.
  EXPECT_FLOAT_EQ(fields.GameTimeSec, 30.0F);
  EXPECT_EQ(fields.OfflineEarningsMax, 180);
}

TEST(GameSettingsFieldsTest, NamedFieldsAreOverriddenAndTheRestKept)
{
  GameSettingsFields fields;
  std::vector<std::string> errors;
  // The _comment member is accepted without an error, while an unknown name such as NoSuchSetting
  // is a fault in the next test. The mask 4294967295 is 2^32 - 1, which does not fit a signed
  // 32-bit integer, so this field must be read as unsigned.
  EXPECT_TRUE(fields.ApplyJson(Json::parse(R"({"_comment": "skipped", "GameTimeSec": 45, "CarShaderStyle": "toon",
      "CannonBallExtraForceForwardDirection": [1, 0, 0], "UI3DLayerMask": 4294967295})"),
                               errors));
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_FLOAT_EQ(fields.GameTimeSec, 45.0F);
  EXPECT_EQ(fields.CarShaderStyle, eCarModelsStyle::toon);
  EXPECT_EQ(fields.CannonBallExtraForceForwardDirection, Platform::Vector3(1, 0, 0));
  EXPECT_EQ(fields.UI3DLayerMask, 0xFFFFFFFFU);
  EXPECT_EQ(fields.MaxAICars, 4);
}

TEST(GameSettingsFieldsTest, AFileWithWrongKindsIsRefusedWholeWithEveryFaultNamed)
{
  GameSettingsFields fields;
  std::vector<std::string> errors;
  // The address is static and shared between tests, so it is copied before the call and compared
  // afterwards instead of being checked against a fixed text.
  const std::string supportEmail = GAMECONSTANTS::SUPPORT_EMAIL;
  EXPECT_FALSE(fields.ApplyJson(Json::parse(R"({"_comment": "skipped", "SupportEmail": "elsewhere@example.org",
      "GameTimeSec": 45, "MaxAICars": 2.5, "TagRoad": 3, "NoSuchSetting": 1, "CannonBallsColors": ["#zzzzzz"],
      "CarShaderStyle": "toon", "m_levelTypes": [{"Scene": "Nowhere"}], "m_numLevelsForEachType": 0,
      "CannonBallExtraForceForwardDirection": [1, 0, 0], "OfflineEarningsMax": 3000000000})"),
                                errors));
  // Nothing of a refused file is applied, not even its good members.
  EXPECT_FLOAT_EQ(fields.GameTimeSec, 30.0F);
  EXPECT_EQ(fields.MaxAICars, 4);
  EXPECT_EQ(fields.TagRoad, "Road");
  EXPECT_EQ(fields.CarShaderStyle, eCarModelsStyle::normal);
  EXPECT_TRUE(fields.m_levelTypes.empty());
  EXPECT_EQ(fields.m_numLevelsForEachType, 2);
  EXPECT_EQ(fields.CannonBallExtraForceForwardDirection, Platform::Vector3(0, 0, -1));
  EXPECT_EQ(fields.OfflineEarningsMax, 180);
  EXPECT_EQ(GAMECONSTANTS::SUPPORT_EMAIL, supportEmail);
  // The faults do not come in the order of the file: OfflineEarningsMax is last in the JSON but
  // third here, and the unknown member is reported at the end. The order is that in which
  // ApplyJson checks its fields.
  const std::vector<std::string> expected = {
      "game settings: MaxAICars: expected a 32-bit integer, not 2.5",
      "game settings: TagRoad: expected a string, not 3",
      "game settings: OfflineEarningsMax: expected a 32-bit integer, not 3000000000",
      "game settings: CannonBallsColors[0]: \"#zzzzzz\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"",
      "game settings: m_numLevelsForEachType: must be at least 1",
      "game settings: m_levelTypes[0].Scene: unknown scene \"Nowhere\"",
      "game settings: NoSuchSetting: unknown member",
  };
  EXPECT_EQ(errors, expected);
}
// Each data file's numbers have ranges; a value outside them, or a list that leaves the
// game nothing to play with, refuses the file with the member named.
TEST(DataFileRangesTest, ValuesOutsideTheirRangesAreRefusedWithTheMemberNamed)
{
  enum class eFile
  {
    Settings,
    Catalogue,
    AIConfiguration,
  };
  // One row is one input with exactly one fault. For the AI configuration, json holds just the
  // value of LookAhead and not a whole document.
  struct Case
  {
    eFile file;
    const char* json;
    const char* fault;
  };
  // The other three members, all with acceptable values, so that LookAhead is the one thing that
  // can be refused.
  const char* const AI = R"("NewInputTime": 0.5, "SteerTimePersistance": 0.6, "AccelerationTimePersistance": 1.2)";
  // Two rows look alike but fail differently. A Mass of 1e30 still fits a float, so it reaches the
  // range check and exceeds 100000; a LookAhead of -1e308 is a valid double but beyond the float
  // range of about 3.4e38, so it is refused as not finite.
  const Case cases[] = {
      {eFile::Settings, R"({"ProbRateLevel": 1.5})", "game settings: ProbRateLevel: must be between 0 and 1"},
      {eFile::Settings, R"({"GameTimeSec": 0})", "game settings: GameTimeSec: must be above 0"},
      {eFile::Settings, R"({"MaxAICars": -1})", "game settings: MaxAICars: must be between 0 and 64"},
      {eFile::Settings, R"({"CoinRewardHitCar": 900000000})",
       "game settings: CoinRewardHitCar: must be between 0 and 1000000"},
      {eFile::Settings, R"({"CannonBallsColors": []})",
       "game settings: CannonBallsColors: the cannon needs at least one ball colour"},
      {eFile::Settings, R"({"m_levelTypes": []})",
       "game settings: m_levelTypes: the level table needs at least one level"},
      {eFile::Catalogue, R"({"Models": []})", "car catalogue: Models: the catalogue needs at least one model"},
      {eFile::Catalogue,
       R"({"Models": [{"Model": "car_01", "Allowed": false}, {"Model": "car_02", "Allowed": false}]})",
       "car catalogue: Models: no model is allowed: at least one must be"},
      {eFile::Catalogue, R"({"Models": [{"Model": "car_01"}, {"Model": "car_01"}]})",
       "car catalogue: Models[1].Model: car_01 is listed twice"},
      {eFile::Catalogue, R"({"Models": [{"Model": "car_01", "CarModelInfoSettings": {"Mass": 1e30}}]})",
       "car catalogue: Models[0].CarModelInfoSettings.Mass: must be at most 100000"},
      {eFile::Catalogue, R"({"Models": [{"Model": "car_01", "CarModelInfoSettings": {"MaxDriveAngle": 400}}]})",
       "car catalogue: Models[0].CarModelInfoSettings.MaxDriveAngle: must be between 0 and 90"},
      {eFile::AIConfiguration, "-1e308", "computer-driver settings: LookAhead: expected a finite number"},
      {eFile::AIConfiguration, "-1", "computer-driver settings: LookAhead: must be between 0 and 1000"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.json);
    // A new list for each row keeps the faults of earlier rows out of the comparison at the end of
    // the loop.
    std::vector<std::string> errors;
    switch (c.file)
    {
      case eFile::Settings:
      {
        GameSettingsFields fields;
        EXPECT_FALSE(fields.ApplyJson(Json::parse(c.json), errors));
        break;
      }
      case eFile::Catalogue:
        EXPECT_TRUE(CarCatalogueJson::ParseCatalogue(Json::parse(c.json), errors).empty());
        break;
      case eFile::AIConfiguration:
        // For the value -1 the text becomes an object with the three good members followed by
        // "LookAhead": -1.
        EXPECT_FALSE(CarCatalogueJson::ParseAIConfiguration(
            Json::parse("{" + std::string(AI) + R"(, "LookAhead": )" + c.json + "}"), errors));
        break;
    }
    // The list must hold this one message, so a second, follow-on fault would fail the row too.
    EXPECT_EQ(errors, std::vector<std::string>{c.fault});
  }
}
}  // namespace
