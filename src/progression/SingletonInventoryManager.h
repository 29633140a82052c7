#pragma once
// SingletonInventoryManager: the garage scene's manager. It keeps the model the player is
// browsing (not the player's selected car until the player selects it) and shows it as a
// full car on the garage's stand, made by the car factory. It lives and dies with the
// garage scene; each visit starts at the player's selected model.
//
// Browsing walks car_01..racecar_8a with wrapping and skips the models the catalogue does
// not allow. A catalogue that allows none of them cannot be browsed: the walk stops after
// one lap, the browsed model stays as it was, and the fault is reported once.

#include <functional>
#include <optional>

#include "core/Signal.h"
#include "core/Singleton.h"
#include "data/eCarModelUnlockType.h"
#include "data/eCarModels.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class DSGameProgress;
class PlayerCar;
class SpawnPoint;

class SingletonInventoryManager : public Singleton<SingletonInventoryManager>
{
 public:
  Platform::Ref<SpawnPoint> m_playerSpawnPoint;  // where the browsed car stands

  Instantiation GetDefaultInstantiationType() const override { return Instantiation::Volatile; }

  eCarModels SelectedCarModel() const { return m_selectedCarModel; }
  // The car on the stand, or none.
  PlayerCar* ShownCar() const { return m_player.Get(); }

  // Browse to the next or previous allowed model and show it.
  void Next();
  void Prev();
  // Shows _model on the stand in place of the car there.
  void SpawnCar(eCarModels _model);

  bool HasUnlockedCurrentCar() const;
  eCarModelUnlockType GetCurrentCarModelUnlockType() const;
  int GetCurrentCarModelCoinCost() const;
  // Selects the browsed model when the player owns it, buys it when it is sold for coins
  // (without selecting it); a chest model only comes from the key chest (true, nothing
  // changes); anything else fails.
  bool SelectCurrent();

  // The allowed model one lap step from _from (+1 or -1) in car_01..racecar_8a, wrapping;
  // none when no model of the range is allowed.
  static std::optional<eCarModels> StepAllowed(eCarModels _from, int _direction,
                                               const std::function<bool(eCarModels)>& _allowed);
  // Each model shows at its spawn point plus this offset (zero for every model).
  static Platform::Vector3 GetCarModelOffset(eCarModels _model);

  // Raised with the browsed model each time browsing moves to another one (by the
  // buttons, the keys or a swipe), so the garage's screen can follow.
  Signal<eCarModels> OnSignalBrowsed;

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  void Browse(int _direction);
  void ShowBrowsedModel();
  DSGameProgress* Progress() const;

  eCarModels m_selectedCarModel = eCarModels::car_01;
  Platform::Ref<PlayerCar> m_player;
  Platform::Vector3 m_currOffset{0.0F};
  Platform::Vector3 m_targetOffset{0.0F};
  bool m_reportedNoAllowedModel = false;
};
}  // namespace Morvel
