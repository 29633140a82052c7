#pragma once
// RaceColours: keeps the player's colour the player's own in a race. Once the player's car
// is on the road its body colour becomes the player's colour, given to the marker over it;
// each computer car, as it joins, is repainted when its colour would pass for the
// player's (PlayerColours). Drawing only: nothing of the race reads a car's paint.
//
// It lives on the level's managers object.

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class CarPaint;
class PlayerCar;

class RaceColours final : public Platform::Component
{
 public:
  bool HasPlayerColour() const { return m_playerCar.Get() != nullptr; }
  const Platform::Vector4& PlayerColour() const { return m_playerColour; }

  void LateUpdate() override;

 private:
  void TakePlayerColour(PlayerCar& _car);
  void MatchComputerCar(PlayerCar& _car, int _turn);

  Platform::Ref<PlayerCar> m_playerCar;
  Platform::Vector4 m_playerColour{1.0F};
  std::vector<Platform::Ref<PlayerCar>> m_matched;
};
}  // namespace Morvel
