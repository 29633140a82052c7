// Car model looks: every catalogue model gets a look, four wheels and a body, and the
// four families are told apart by their shape.

#include <set>

#include <gtest/gtest.h>

#include "race/cars/CarModelShape.h"

namespace
{
using Morvel::CarLook;
using Morvel::CarModelShape;
using Morvel::CarShape;
using Morvel::eCarFamily;
using Morvel::eCarPartRole;

// Returns the first part with the Body role, or null if there is none. The pointer refers into the
// shape's own Parts, so it must not be used after the shape is gone or its parts have changed.
const Morvel::CarPart* FindBody(const CarShape& _shape)
{
  for (const auto& part : _shape.Parts)
  {
    if (part.Role == eCarPartRole::Body)
    {
      return &part;
    }
  }
  return nullptr;
}

TEST(CarModelShape, EveryCatalogueModelHasABodyAndFourWheels)
{
  std::string error;
  const auto looks = Morvel::CarLookCatalogue::Load(&error);
  EXPECT_TRUE(error.empty()) << error;
  ASSERT_EQ(looks.size(), 26U);
  // Holds one text per model; two models that look the same would give the same text and leave the
  // set smaller than the catalogue.
  std::set<std::string> distinct;
  for (const auto& [model, look] : looks)
  {
    SCOPED_TRACE(model);
    const CarShape shape = CarModelShape::Build(look);
    const Morvel::CarPart* body = FindBody(shape);
    // The test has to stop here without a body, since its colour is read in the next check and
    // again for the signature.
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Color, look.BodyColor);
    int steering = 0;
    for (const auto& wheel : shape.Wheels)
    {
      EXPECT_GT(wheel.Radius, 0.2F);
      // A centre as high as the radius puts the lowest point of the wheel at height 0.
      EXPECT_NEAR(wheel.Centre.y, wheel.Radius, 1e-6F);  // standing on the ground
      steering += wheel.IsSteeringWheel ? 1 : 0;
      if (wheel.IsSteeringWheel)
      {
        EXPECT_GT(wheel.Centre.z, 0.0F);  // the front ones steer
      }
    }
    EXPECT_EQ(steering, 2);
    EXPECT_FALSE(shape.BoostEmitters.empty());
    // Colour and shape together make every model its own.
    std::string signature = std::to_string(shape.Parts.size()) + "/" + std::to_string(body->Color.r) + "/" +
                            std::to_string(body->Color.g) + "/" + std::to_string(body->Color.b) + "/" +
                            std::to_string(shape.Height);
    // Alpha, accent colour and family are not part of the signature, so two models that differ in
    // nothing else count as equal and fail the test.
    distinct.insert(signature);
  }
  EXPECT_EQ(distinct.size(), looks.size());
}

TEST(CarModelShape, FamiliesDifferInShape)
{
  // Colours and variant are the same for the four shapes, so any difference found below comes from
  // the family alone.
  const auto shapeOf = [](eCarFamily _family) {
    return CarModelShape::Build(CarLook{_family, {1, 0, 0, 1}, {1, 1, 1, 1}, 0});
  };
  const CarShape car = shapeOf(eCarFamily::Car);
  const CarShape rally = shapeOf(eCarFamily::Rally);
  const CarShape truck = shapeOf(eCarFamily::MonsterTruck);
  const CarShape racer = shapeOf(eCarFamily::RaceCar);
  // The truck stands tallest on the biggest wheels, the race car is the lowest.
  EXPECT_GT(truck.Height, rally.Height);
  // The factor demands a clear difference and not just a larger number: for a car wheel of 0.4 the
  // truck's would have to exceed 0.6.
  EXPECT_GT(truck.Wheels[0].Radius, 1.5F * car.Wheels[0].Radius);
  EXPECT_LT(racer.Height, car.Height);
  EXPECT_GT(rally.Wheels[0].Radius, car.Wheels[0].Radius);
  const auto has = [](const CarShape& _shape, const std::string& _name)
  {
    for (const auto& part : _shape.Parts)
    {
      if (part.Name == _name)
      {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(has(racer, "FrontWing"));
  EXPECT_TRUE(has(rally, "Spoiler"));
  EXPECT_FALSE(has(car, "FrontWing"));
  EXPECT_TRUE(has(truck, "RollBar"));
}

TEST(CarLookCatalogue, LooksComeFromTheCatalogueWithDefaultsForWhatIsLeftOut)
{
  const auto catalogue = nlohmann::ordered_json::parse(R"({"Models": [
    {"Model": "car_01", "Look": {"Family": "rally", "BodyColor": "#ff0000", "AccentColor": "#ffffff", "Variant": 2}},
    {"Model": "car_02"}
  ]})");
  std::string error;
  const auto looks = Morvel::CarLookCatalogue::Parse(catalogue, &error);
  EXPECT_TRUE(error.empty()) << error;
  ASSERT_EQ(looks.size(), 2U);
  EXPECT_EQ(looks.at("car_01").Family, Morvel::eCarFamily::Rally);
  // The pair ff is 255 of 255, which gives 1.0, and a colour of six digits gets an alpha of 1.
  EXPECT_EQ(looks.at("car_01").BodyColor, Platform::Vector4(1.0F, 0.0F, 0.0F, 1.0F));
  EXPECT_EQ(looks.at("car_01").Variant, 2);
  // A default-constructed look is the reference for car_02, so the test keeps working when the
  // defaults are changed.
  const Morvel::CarLook plain;
  EXPECT_EQ(looks.at("car_02").Family, plain.Family);
  EXPECT_EQ(looks.at("car_02").BodyColor, plain.BodyColor);
}

TEST(CarLookCatalogue, BadLooksAreNamedAndTheCatalogueRefused)
{
  // The first entry is good and the other three have one fault each. The variant 1001 is the first
  // value past the upper limit of 1000.
  const auto catalogue = nlohmann::ordered_json::parse(R"({"Models": [
    {"Model": "car_01", "Look": {"Family": "car", "BodyColor": "#ff0000", "AccentColor": "#ffffff", "Variant": 2}},
    {"Model": "car_02", "Look": {"Family": "boat", "BodyColor": "#ff0000", "AccentColor": "#ffffff"}},
    {"Model": "car_03", "Look": {"Family": "car", "BodyColor": "red", "AccentColor": "#ffffff"}},
    {"Model": "car_04", "Look": {"Variant": 1001}}
  ]})");
  std::string error;
  const auto looks = Morvel::CarLookCatalogue::Parse(catalogue, &error);
  EXPECT_TRUE(looks.empty());
  // The faults arrive joined in one string, unlike the list used by CarCatalogueJson, so each is
  // searched for as a part of it.
  for (const char* fault : {"Models[1].Look.Family: unknown car family \"boat\"", "Models[2].Look.BodyColor: \"red\"",
                            "Models[3].Look.Variant: must be between 0 and 1000"})
  {
    EXPECT_NE(error.find(fault), std::string::npos) << fault << " in " << error;
  }
}
}  // namespace
