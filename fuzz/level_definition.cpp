// Level files: any text either reads as a level or is refused with a message; the road
// of a level that reads can be built.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "race/level/LevelDefinitionReader.h"
#include "race/road/RoadGeometry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size)
{
  const auto json = nlohmann::ordered_json::parse(_data, _data + _size, nullptr, false);
  if (json.is_discarded())
  {
    return 0;
  }
  std::string error;
  const auto level = Morvel::LevelDefinitionReader::Parse(json, &error);
  if (!level)
  {
    if (error.empty())
    {
      __builtin_trap();
    }
    return 0;
  }
  const Platform::Spline road(level->Road.ControlPoints);
  // Keep the work bounded: a fuzzed road can be thousands of kilometres long.
  if (road.Length() < 5000.0F)
  {
    const auto sections = Morvel::RoadGeometry::Sections(road, std::max(level->Road.SampleSpacing, 1.0F));
    Morvel::RoadGeometry::Surface(sections, level->Road.Width, level->Road.Thickness);
  }
  return 0;
}
