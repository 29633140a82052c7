#pragma once
// EffectRecipes: the game's sound effects, each made from oscillators, noise, envelopes
// and filters. Every recipe seeds its own noise, so it makes the same samples each time.
// Loops (engine, skid, scrape) come out seamless: their length holds whole cycles of
// their tone and their seam is cross-faded.

#include "SoundBuffer.h"

namespace Morvel::Sounds
{
class EffectRecipes
{
 public:
  // An engine at idle-to-mid revs; the game raises its pitch with the car's speed.
  static SoundBuffer EngineLoop();
  static SoundBuffer SkidLoop();
  static SoundBuffer ScrapeLoop();
  static SoundBuffer Boost();
  static SoundBuffer Bump();
  static SoundBuffer CannonShot();
  static SoundBuffer BallImpact();
  static SoundBuffer Splat();
  static SoundBuffer KnockedOut();
  static SoundBuffer CountdownBeep();
  static SoundBuffer CountdownGo();
  static SoundBuffer Goal();
  static SoundBuffer Podium();
  static SoundBuffer FireworkLaunch();
  static SoundBuffer FireworkBurst();
  static SoundBuffer Coin();
  static SoundBuffer ChestOpen();
  static SoundBuffer Click();
};
}  // namespace Morvel::Sounds
