/*
 * Pairs each clip name with a deferred recipe: the table holds function pointers wrapped in
 * lambdas, so no sound is synthesised until a caller invokes make, and each call of make runs the
 * recipe again.
 */
#include "ClipCatalogue.h"

#include "EffectRecipes.h"
#include "MusicComposer.h"

namespace Morvel::Sounds
{
namespace
{
ClipRecipe Effect(std::string _name, SoundBuffer (*_recipe)())
{
  // The function pointer is captured by value, so the lambda stays valid after this helper
  // returns.
  return {std::move(_name), 1, 3, [_recipe] { return _recipe().ToPcm16(); }};
}

ClipRecipe Music(std::string _name, StereoBuffer (*_recipe)())
{
  return {std::move(_name), 2, 4, [_recipe] { return _recipe().ToPcm16(); }};
}
}  // namespace

const std::vector<ClipRecipe>& ClipCatalogue::All()
{
  // Built once, on the first call; later calls return the same table, so a reference to it holds
  // until the program exits. Names are not checked for duplicates.
  static const std::vector<ClipRecipe> clips = {
      Effect("engine_loop", &EffectRecipes::EngineLoop),
      Effect("skid_loop", &EffectRecipes::SkidLoop),
      Effect("scrape_loop", &EffectRecipes::ScrapeLoop),
      Effect("boost", &EffectRecipes::Boost),
      Effect("bump", &EffectRecipes::Bump),
      Effect("cannon_shot", &EffectRecipes::CannonShot),
      Effect("ball_impact", &EffectRecipes::BallImpact),
      Effect("splat", &EffectRecipes::Splat),
      Effect("knocked_out", &EffectRecipes::KnockedOut),
      Effect("countdown_beep", &EffectRecipes::CountdownBeep),
      Effect("countdown_go", &EffectRecipes::CountdownGo),
      Effect("goal", &EffectRecipes::Goal),
      Effect("podium", &EffectRecipes::Podium),
      Effect("firework_launch", &EffectRecipes::FireworkLaunch),
      Effect("firework_burst", &EffectRecipes::FireworkBurst),
      Effect("coin", &EffectRecipes::Coin),
      Effect("chest_open", &EffectRecipes::ChestOpen),
      Effect("click", &EffectRecipes::Click),
      Music("music_menu", &MusicComposer::Menu),
      Music("music_race", &MusicComposer::Race),
  };
  return clips;
}
}  // namespace Morvel::Sounds
