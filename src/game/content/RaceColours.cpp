/*
 * Each late frame the race's current player car is compared with the remembered one. A new car
 * gives its body colour to the marker and empties the list of computer cars already dealt with, so
 * they are matched afresh. The enemies are then walked in order, and a car is dealt with once its
 * model carries paint.
 */
#include "game/content/RaceColours.h"

#include <algorithm>

#include "game/content/CarPaint.h"
#include "game/content/PlayerColours.h"
#include "game/content/PlayerMarker.h"
#include "race/Player.h"
#include "race/SingletonGameManager.h"
#include "race/cars/CarModel.h"
#include "race/cars/PlayerCar.h"

namespace Morvel
{
namespace
{
CarPaint* PaintOf(const PlayerCar& _car)
{
  const CarModel* model = _car.GetCarModel();
  return model != nullptr ? model->gameObject().GetComponent<CarPaint>() : nullptr;
}
}  // namespace

void RaceColours::LateUpdate()
{
  const SingletonGameManager* race = SingletonGameManager::TryGet();
  const Player* user = race != nullptr ? race->GetPlayer() : nullptr;
  PlayerCar* userCar = user != nullptr ? user->GetPlayerCar() : nullptr;
  if (userCar == nullptr)
  {
    return;
  }
  if (m_playerCar.Get() != userCar)
  {
    TakePlayerColour(*userCar);
  }
  int turn = 0;
  for (const auto& enemy : race->Enemies())
  {
    if (PlayerCar* car = enemy != nullptr ? enemy->GetPlayerCar() : nullptr)
    {
      MatchComputerCar(*car, turn);
    }
    // Counted even for an enemy without a car, so a car's number does not depend on who has
    // already joined.
    ++turn;
  }
}

void RaceColours::TakePlayerColour(PlayerCar& _car)
{
  m_playerCar = &_car;
  m_matched.clear();  // a new player's colour: every computer car is looked at again
  if (const CarPaint* paint = PaintOf(_car))
  {
    m_playerColour = paint->BodyColor();
  }
  if (auto* marker = _car.GetComponent<PlayerMarker>())
  {
    marker->SetColor(PlayerColours::ForMarker(m_playerColour));
  }
}

void RaceColours::MatchComputerCar(PlayerCar& _car, int _turn)
{
  const bool matched = std::any_of(m_matched.begin(), m_matched.end(),
                                   [&_car](const Platform::Ref<PlayerCar>& _done) { return _done.Get() == &_car; });
  if (matched)
  {
    return;
  }
  CarPaint* paint = PaintOf(_car);
  if (paint == nullptr)
  {
    return;  // its model is not built yet
  }
  // Noted before the colours are compared, so a car that keeps its colour is not examined again
  // next frame.
  m_matched.emplace_back(&_car);
  const Platform::Vector4 wanted = PlayerColours::ForComputerCar(m_playerColour, paint->BodyColor(), _turn);
  if (wanted != paint->BodyColor())
  {
    paint->Repaint(wanted);
  }
}
}  // namespace Morvel
