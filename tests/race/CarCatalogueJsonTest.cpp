// The shipped car assets and game settings load whole; bad entries are named and skipped.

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

TEST(CarCatalogueJsonTest, ShippedCatalogueHasAllModelsAndAFairEconomy)
{
  const auto json = Platform::Resources::LoadJson(CarCatalogueJson::CATALOGUE_PATH);
  ASSERT_TRUE(json);
  std::vector<std::string> errors;
  const auto models = CarCatalogueJson::ParseCatalogue(*json, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(models.size(), 26U);
  std::set<eCarModels> seen;
  int chest = 0;
  int coins = 0;
  int vip = 0;
  for (const CarModelInfo& info : models)
  {
    seen.insert(info.Model);
    ASSERT_TRUE(info.CarModelInfoUnlock && info.CarModelInfoSettings);
    switch (info.CarModelInfoUnlock->CarModelUnlockType)
    {
      case eCarModelUnlockType::Chest:
        ++chest;
        break;
      case eCarModelUnlockType::Coins:
        ++coins;
        EXPECT_GT(info.CarModelInfoUnlock->CoinCost, 0);
        break;
      case eCarModelUnlockType::VIP:
        ++vip;
        break;
      default:
        ADD_FAILURE() << CarModelName(info.Model);
    }
  }
  EXPECT_EQ(seen.size(), 26U);
  EXPECT_GT(chest, 5);  // the chest draws from the first five locked ones
  EXPECT_GT(coins, 0);
  EXPECT_GT(vip, 0);
}

TEST(CarCatalogueJsonTest, BadEntriesAreNamedAndSkipped)
{
  const auto json = Json::parse(R"({"Models": [
      {"Model": "car_01"},
      {"Model": "car_99"},
      {"Model": "START"},
      {"Model": "car_02", "CarModelInfoUnlock": {"CarModelUnlockType": "Gift"}},
      {"Model": "car_03", "CarModelInfoUnlock": {"CarModelUnlockType": "Coins", "CoinCost": 0}},
      {"Model": "car_04", "CarModelInfoSettings": {"Mass": "heavy"}},
      {"Model": "car_05", "Allowed": "yes"},
      {"Model": "car_06", "Allowed": false, "CarModelInfoSettings": {"Mass": 250}}
  ]})");
  std::vector<std::string> errors;
  const auto models = CarCatalogueJson::ParseCatalogue(json, errors);
  ASSERT_EQ(models.size(), 2U);
  EXPECT_EQ(models[0].Model, eCarModels::car_01);
  EXPECT_EQ(models[0].CarModelInfoUnlock->CarModelUnlockType, eCarModelUnlockType::Chest);
  EXPECT_FLOAT_EQ(models[0].CarModelInfoSettings->Configuration.AccelerationPower, 80.0F);
  EXPECT_FALSE(models[1].Allowed);
  EXPECT_FLOAT_EQ(models[1].CarModelInfoSettings->Configuration.Mass, 250.0F);
  EXPECT_EQ(errors.size(), 6U);
}

TEST(CarCatalogueJsonTest, ShippedAIConfiguration)
{
  const auto json = Platform::Resources::LoadJson(CarCatalogueJson::AI_CONFIG_PATH);
  ASSERT_TRUE(json);
  std::vector<std::string> errors;
  const auto asset = CarCatalogueJson::ParseAIConfiguration(*json, errors);
  ASSERT_TRUE(asset);
  EXPECT_GT(asset->Configuration.LookAhead, 0.0F);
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

TEST(GameSettingsFieldsTest, WrongKindsAreReportedAndChangeNothing)
{
  GameSettingsFields fields;
  std::vector<std::string> errors;
  fields.ApplyJson(Json::parse(R"({"_comment": "skipped", "GameTimeSec": 45, "MaxAICars": 2.5,
      "TagRoad": 3, "NoSuchSetting": 1, "CannonBallsColors": ["#zzzzzz"], "CarShaderStyle": "toon",
      "m_levelTypes": [{"Scene": "Nowhere"}], "CannonBallExtraForceForwardDirection": [1, 0, 0],
      "OfflineEarningsMax": 3000000000})"),
                   errors);
  EXPECT_FLOAT_EQ(fields.GameTimeSec, 45.0F);
  EXPECT_EQ(fields.MaxAICars, 4);
  EXPECT_EQ(fields.TagRoad, "Road");
  EXPECT_EQ(fields.CarShaderStyle, eCarModelsStyle::toon);
  EXPECT_TRUE(fields.m_levelTypes.empty());
  EXPECT_EQ(fields.CannonBallExtraForceForwardDirection, Platform::Vector3(1, 0, 0));
  EXPECT_EQ(fields.OfflineEarningsMax, 180);
  EXPECT_EQ(errors.size(), 6U);
}
}  // namespace
