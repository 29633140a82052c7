#pragma once
// ClipCatalogue: every clip the game plays, by the name of its file in assets/audio,
// with the recipe that makes it. The game names the same clips as resource paths
// ("audio/cannon_shot"); a clip missing here is reported by the game when it loads it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Morvel::Sounds
{
struct ClipRecipe
{
  std::string name;
  int channels = 1;
  // The encoder's quality (Vorbis -q): effects are short, music is heard longest.
  int quality = 3;
  std::function<std::vector<int16_t>()> make;
};

class ClipCatalogue
{
 public:
  static const std::vector<ClipRecipe>& All();
};
}  // namespace Morvel::Sounds
