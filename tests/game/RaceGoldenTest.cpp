// Whole headless races, one on each look of each of the six level scenes, played as
// `cannonhill --headless --level N --race --seed S` plays them, with the result line hashed
// and compared with the hash stored here. Two runs agreeing is not enough: any change in
// the physics, the drivers, the rules or the random draws shows up here as a changed hash,
// so a change in results is always one somebody meant.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "game/GameApp.h"
#include "game/content/RaceSimulation.h"
#include "platform/runtime/Runtime.h"
#include "support/ScopedStaticState.h"

namespace
{
using namespace Morvel;

struct GoldenRace
{
  int level;  // progress level: odd levels play a scene's first look, even ones its second
  uint32_t seed;
  uint64_t lineHash;
};

// FNV-1a, 64 bits: small, stable, and the same on every machine.
uint64_t Fnv1a(std::string_view _text)
{
  uint64_t hash = 14695981039346656037ULL;
  for (const char c : _text)
  {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string Hex(uint64_t _value)
{
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(_value));
  return text;
}

const GoldenRace GOLDEN_RACES[] = {
    {1, 42, 0x1045c0c56aad914eULL},   // Level01, first look
    {2, 42, 0x3ac5689399335e1dULL},   // Level01, second look
    {3, 42, 0x42870c7fa86cfafbULL},   // Level02, first look
    {4, 42, 0xf3934a1412886e68ULL},   // Level02, second look
    {5, 42, 0xa64e6adaa8cb871cULL},   // Level03, first look
    {6, 42, 0xd4b16c4f581005b3ULL},   // Level03, second look
    {7, 42, 0x23b323ed8c9f2103ULL},   // Level04, first look
    {8, 42, 0x954afb16e5b8ae52ULL},   // Level04, second look
    {9, 42, 0x9859e07689ee4e8cULL},   // Level05, first look
    {10, 42, 0xfae777de06e5591aULL},  // Level05, second look
    {11, 42, 0xde8287d05584b175ULL},  // Level06, first look
    {12, 42, 0x2156b5576f19bae2ULL},  // Level06, second look
};

class RaceGolden : public testing::TestWithParam<GoldenRace>
{
 protected:
  TestSupport::ScopedStaticState<> state;
};

TEST_P(RaceGolden, TheResultLineIsTheStoredOne)
{
  const GoldenRace& golden = GetParam();
  std::string line;
  {
    Platform::Engine engine;
    AddHeadlessSystems(engine);
    RaceSimulation::Options options;
    options.Level = golden.level;
    options.Seed = golden.seed;
    RaceSimulation simulation(engine, options);
    ASSERT_TRUE(simulation.Boot());
    ASSERT_TRUE(simulation.RunToEnd()) << "the race did not reach its end";
    line = simulation.Report().ToJsonLine();
  }
  EXPECT_EQ(Hex(Fnv1a(line)), Hex(golden.lineHash))
      << "The race of level " << golden.level << " with seed " << golden.seed << " has a new result:\n"
      << line << "\nIf the change is meant, check the line against `build/cannonhill --headless --level "
      << golden.level << " --race --seed " << golden.seed << "`, then store " << Hex(Fnv1a(line)) << " for level "
      << golden.level << " in GOLDEN_RACES (tests/game/RaceGoldenTest.cpp).";
}

INSTANTIATE_TEST_SUITE_P(EveryLook, RaceGolden, testing::ValuesIn(GOLDEN_RACES),
                         [](const testing::TestParamInfo<GoldenRace>& _info)
                         { return "Level" + std::to_string(_info.param.level); });
}  // namespace
