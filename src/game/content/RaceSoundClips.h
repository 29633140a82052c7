#pragma once
// RaceSoundClips: the resource paths of the game's sounds (made by the sound generator
// into assets/audio) and the loudness each is played at, so the mix is set in one place.

#include <array>
#include <string_view>

namespace Morvel
{
class RaceSoundClips
{
 public:
  static constexpr std::string_view ENGINE = "audio/engine_loop";
  static constexpr std::string_view SKID = "audio/skid_loop";
  static constexpr std::string_view SCRAPE = "audio/scrape_loop";
  static constexpr std::string_view BOOST = "audio/boost";
  static constexpr std::string_view BUMP = "audio/bump";
  static constexpr std::string_view CANNON_SHOT = "audio/cannon_shot";
  static constexpr std::string_view BALL_IMPACT = "audio/ball_impact";
  static constexpr std::string_view SPLAT = "audio/splat";
  static constexpr std::string_view KNOCKED_OUT = "audio/knocked_out";
  static constexpr std::string_view COUNTDOWN_BEEP = "audio/countdown_beep";
  static constexpr std::string_view COUNTDOWN_GO = "audio/countdown_go";
  static constexpr std::string_view GOAL = "audio/goal";
  static constexpr std::string_view PODIUM = "audio/podium";
  static constexpr std::string_view FIREWORK_LAUNCH = "audio/firework_launch";
  static constexpr std::string_view FIREWORK_BURST = "audio/firework_burst";
  static constexpr std::string_view COIN = "audio/coin";
  static constexpr std::string_view CHEST_OPEN = "audio/chest_open";
  static constexpr std::string_view CLICK = "audio/click";
  static constexpr std::string_view MUSIC_MENU = "audio/music_menu";
  static constexpr std::string_view MUSIC_RACE = "audio/music_race";

  static constexpr std::array<std::string_view, 20> ALL = {
      ENGINE,         SKID,        SCRAPE,         BOOST,        BUMP,       CANNON_SHOT, BALL_IMPACT,
      SPLAT,          KNOCKED_OUT, COUNTDOWN_BEEP, COUNTDOWN_GO, GOAL,       PODIUM,      FIREWORK_LAUNCH,
      FIREWORK_BURST, COIN,        CHEST_OPEN,     CLICK,        MUSIC_MENU, MUSIC_RACE};

  // Seconds for one music piece to hand over to the next.
  static constexpr float MUSIC_CROSSFADE = 1.5F;
};
}  // namespace Morvel
