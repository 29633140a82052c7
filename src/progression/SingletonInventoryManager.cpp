/*
 * Steps through the allowed car models, swaps the car on the stand and tells listeners about the
 * move. Next and Prev go through Browse, which gets a model from StepAllowed, stores it in
 * m_selectedCarModel, has ShowBrowsedModel replace the car and raises the signal last. The
 * ownership, unlock and price queries read the same field, so they answer for the browsed model.
 * SelectCurrent is where the player's progress is asked to change; browsing leaves it alone.
 */
#include "progression/SingletonInventoryManager.h"

#include <algorithm>

#include "core/DebugUtils.h"
#include "data/DSGameProgress.h"
#include "data/PlayerSave.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "race/SingletonCarFactory.h"
#include "race/SingletonGameSettings.h"
#include "race/SpawnPoint.h"
#include "race/cars/PlayerCar.h"
#include "race/cars/PlayerCarSphere.h"

namespace Morvel
{
namespace
{
// Plain integers, so a step may go past an end of the range before Wrap brings it back.
constexpr int FIRST = static_cast<int>(FIRST_REAL_CAR_MODEL);
constexpr int LAST = static_cast<int>(LAST_REAL_CAR_MODEL);
// Relies on the enum values from FIRST to LAST being contiguous, since each integer between them
// is cast back to a model.
constexpr int MODEL_COUNT = LAST - FIRST + 1;

// The model _steps away from _value inside car_01..racecar_8a, wrapping at both ends; a
// value outside the range counts as its nearest end.
eCarModels Wrap(int _value)
{
  // The remainder of a negative number is negative in C++, hence the second round: FIRST - 1 gives
  // offset -1, then MODEL_COUNT - 1, which is LAST.
  const int offset = ((_value - FIRST) % MODEL_COUNT + MODEL_COUNT) % MODEL_COUNT;
  return static_cast<eCarModels>(FIRST + offset);
}
}  // namespace

std::optional<eCarModels> SingletonInventoryManager::StepAllowed(eCarModels _from, int _direction,
                                                                 const std::function<bool(eCarModels)>& _allowed)
{
  const int step = _direction >= 0 ? 1 : -1;
  // Held to one place outside the range, so stepping inward lands on the near end: FIRST - 1
  // forward gives FIRST, LAST + 1 backward gives LAST.
  int value = std::clamp(static_cast<int>(_from), FIRST - 1, LAST + 1);
  // One lap visits every model once; a second would find nothing new.
  for (int tries = 0; tries < MODEL_COUNT; ++tries)
  {
    value = static_cast<int>(Wrap(value + step));
    // For a start inside the range the last try is the start itself, so a sole allowed model is
    // returned as its own neighbour.
    if (_allowed(static_cast<eCarModels>(value)))
    {
      return static_cast<eCarModels>(value);
    }
  }
  return std::nullopt;
}

Platform::Vector3 SingletonInventoryManager::GetCarModelOffset(eCarModels /*_model*/)
{
  return Platform::Vector3(0.0F);
}

void SingletonInventoryManager::OnAwake() { DebugUtils::VerifyNotNull(m_playerSpawnPoint.Get(), this); }

void SingletonInventoryManager::OnStart()
{
  // Without progress data the member's default model is shown instead.
  if (const DSGameProgress* progress = Progress())
  {
    m_selectedCarModel = progress->SelectedCarModel();
  }
  ShowBrowsedModel();
  m_currOffset = GetCarModelOffset(m_selectedCarModel);
}

// Looked up at each use, not cached. The result may be null after the check has reported it, so
// callers test it themselves.
DSGameProgress* SingletonInventoryManager::Progress() const
{
  const PlayerSave* save = Singleton<PlayerSave>::TryGet();
  DSGameProgress* progress = save != nullptr ? save->Get<DSGameProgress>() : nullptr;
  DebugUtils::VerifyNotNull(progress, this);
  return progress;
}

void SingletonInventoryManager::Next() { Browse(+1); }

void SingletonInventoryManager::Prev() { Browse(-1); }

void SingletonInventoryManager::Browse(int _direction)
{
  const std::optional<eCarModels> next = StepAllowed(
      m_selectedCarModel, _direction, [](eCarModels _model) { return SingletonGameSettings::IsCarAllowed(_model); });
  if (!next)
  {
    if (!m_reportedNoAllowedModel)
    {
      m_reportedNoAllowedModel = true;
      DebugUtils::LogError("No car model from " + CarModelName(FIRST_REAL_CAR_MODEL) + " to " +
                               CarModelName(LAST_REAL_CAR_MODEL) + " is allowed: the garage stays on [" +
                               CarModelName(m_selectedCarModel) + "]",
                           this);
    }
    return;
  }
  // Stored before ShowBrowsedModel, which spawns from this field; the signal follows, so listeners
  // already see the new model.
  m_selectedCarModel = *next;
  m_targetOffset = GetCarModelOffset(m_selectedCarModel);
  ShowBrowsedModel();
  OnSignalBrowsed.Invoke(m_selectedCarModel);
}

void SingletonInventoryManager::ShowBrowsedModel()
{
  if (PlayerCar* shown = m_player.Get())
  {
    // The object goes at the end of the frame; until then it must not be seen.
    shown->gameObject().SetActive(false);
    Platform::Object::Destroy(&shown->gameObject());
  }
  // Cleared before the spawn because SpawnCar can return early without setting it, and ShownCar
  // must then give none.
  m_player = nullptr;
  SpawnCar(m_selectedCarModel);
}

void SingletonInventoryManager::SpawnCar(eCarModels _model)
{
  SingletonCarFactory* factory = Singleton<SingletonCarFactory>::TryGet();
  SpawnPoint* point = m_playerSpawnPoint.Get();
  if (!DebugUtils::VerifyNotNull(factory, this) || !DebugUtils::VerifyNotNull(point, this))
  {
    return;
  }
  Platform::Transform& stand = point->transform();
  PlayerCarSphere* car =
      factory->CreateCar(_model, Platform::Vector3(0.0F), Platform::Quaternion(1.0F, 0.0F, 0.0F, 0.0F), false, &stand);
  if (car == nullptr)
  {
    return;
  }
  car->ShowName(false, false);
  // Added to the position the car already has under the stand, so any placement made by the
  // factory is kept.
  car->transform().SetLocalPosition(car->transform().localPosition() + GetCarModelOffset(_model));
  m_player = car;
}

bool SingletonInventoryManager::HasUnlockedCurrentCar() const
{
  const DSGameProgress* progress = Progress();
  return progress != nullptr && progress->HasUnlockedCarModel(m_selectedCarModel);
}

eCarModelUnlockType SingletonInventoryManager::GetCurrentCarModelUnlockType() const
{
  const auto info = SingletonGameSettings::GetCarModelInfo(m_selectedCarModel);
  // A model without a catalogue entry counts as None, so SelectCurrent refuses it unless the
  // player owns it.
  return info != nullptr ? info->CarModelUnlockType : eCarModelUnlockType::None;
}

int SingletonInventoryManager::GetCurrentCarModelCoinCost() const
{
  const eCarModelUnlockType kind = GetCurrentCarModelUnlockType();
  // A price is meaningful just for models sold for coins; SelectCurrent asks for it in its Coins
  // case alone.
  DebugUtils::Assert(kind == eCarModelUnlockType::Coins,
                     "No Coins should be asked for Unlock Type [" + Platform::EnumNameOrNumber(kind) + "]", this);
  const auto info = SingletonGameSettings::GetCarModelInfo(m_selectedCarModel);
  return info != nullptr ? info->CoinCost : 0;
}

bool SingletonInventoryManager::SelectCurrent()
{
  DSGameProgress* progress = Progress();
  if (progress == nullptr)
  {
    return false;
  }
  // Tested before the unlock kind, so an owned model can be selected however it was obtained.
  if (progress->HasUnlockedCarModel(m_selectedCarModel))
  {
    return progress->SetCarModel(m_selectedCarModel);
  }
  switch (GetCurrentCarModelUnlockType())
  {
    case eCarModelUnlockType::Chest:
      return true;
    case eCarModelUnlockType::Coins:
      // SetCarModel is not called on this path; a later call that finds the model owned does that.
      return progress->UnlockCarModel_Buy(m_selectedCarModel, GetCurrentCarModelCoinCost());
    case eCarModelUnlockType::VIP:
    case eCarModelUnlockType::None:
    default:
      return false;
  }
}
}  // namespace Morvel
