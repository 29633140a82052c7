#pragma once
// GAMECONSTANTS: the fixed numbers of the economy and the vocabulary of analytics events.
// The support address and the terms page are settings (assets/settings/game_settings.json):
// the game settings fill them in when they load.

#include <string>

namespace Morvel
{
class GAMECONSTANTS
{
 public:
  static inline std::string SUPPORT_EMAIL;
  static inline const std::string APP_ID;
  static inline std::string URL_TERMS;
  // "market://details?id=" + the package identifier.
  static const std::string& URL_STORE();

  static constexpr int INITIAL_COINS = 10;
  static constexpr int COINS_COST_KEY = 150;
  static constexpr const char* VIRTUAL_CURRENCY_NAME = "coins";
  static constexpr const char* ITEM_NAME_KEY = "key";
  static constexpr const char* ITEM_NAME_INCREASE_CAR_SPEED = "car_speed";
  static constexpr const char* ITEM_NAME_INCREASE_BOOST_SPEED = "boost_speed";
  static constexpr const char* ITEM_NAME_INCREASE_CANNON_BALL_SIZE = "cannonball_size";
  static constexpr const char* COINSSOURCE_NAME_OFFLINEEARNINGS = "offline_earnings";
  static constexpr const char* CONTENT_TYPE_CAR = "car";
  static constexpr const char* CONTENT_UNLOCK_CHEST = "chest";
  static constexpr const char* CONTENT_UNLOCK_COINS = "coins";
  static constexpr const char* CONTENT_UNLOCK_VIP = "vip";
};
}  // namespace Morvel
