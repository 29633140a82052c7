#pragma once
// UI_ChestKeys: the key chest: three key slots that fill as keys are earned and, at the
// third key, open and reveal a newly unlocked car model, which the player then takes
// with the chest's button. It sits on the start screen and in the garage.
//
// The pictures move through its animator (assets/anim/chest_keys.json: ints "start" and
// "end", triggers "setup" and "animate"); the clips call back when the set-up key count
// shows, when the keys have animated to their end, and when the car has been revealed.
// Status: None -> Setup (SetupChest) -> Animating (set-up shown with keys to add) ->
// None (keys animated). The car drawn at three keys is unlocked and saved at once; the
// animation only shows it.

#include <cstdint>

#include "data/eCarModels.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Animator;
class Button;
class GameObject;
class Image;
}  // namespace Platform

namespace Morvel
{
class CarModelUISpawner;
class Popup;

class UI_ChestKeys : public Platform::Component
{
 public:
  enum class eAnimStatus : int32_t
  {
    None = 0,
    Setup = 1,
    Animating = 2
  };

  Platform::Ref<Platform::Image> m_chestImage;
  Platform::Ref<Platform::GameObject> m_chestRays;
  Platform::Ref<CarModelUISpawner> m_carModelUISpawner;

  // Builds the key chest on _screen's "ChestKeys" widget (its button, animator, chest and
  // the preview of the won car under "ChestCar"), with the object off while its
  // references are set; none when the screen has no chest.
  static UI_ChestKeys* AddTo(const Popup& _screen);

  // Brings the chest up to the key count; true when this call unlocked a car model.
  bool AnimateChest();
  void SelectCarModel();
  bool ContainsCarModel() const { return m_carModelInChest != eCarModels::NONE; }
  bool CanSelectRevealedCarModel() const { return m_canOpenChest; }
  Platform::Button* Button() const { return m_button.Get(); }
  eAnimStatus AnimStatus() const { return m_animStatus; }
  eCarModels CarModelInChest() const { return m_carModelInChest; }

  void ANIM_OnSetupComplete();
  void ANIM_OnChestShake() {}
  void ANIM_OnAnimationComplete(int _key);
  void ANIM_OnCarUnlockedComplete();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  bool ReceiveMessageWithArgument(std::string_view _message, const Platform::MessageArgument& _argument) override;

 private:
  bool RefreshKeys();
  void SetupChest(int _keys);
  void OnKeyAdded(const int32_t& _keys);

  Platform::Ref<Platform::Button> m_button;
  Platform::Ref<Platform::Animator> m_animator;
  bool m_started = false;
  eCarModels m_carModelInChest = eCarModels::NONE;
  bool m_canOpenChest = false;
  int m_keysStart = 0;
  int m_keysEnd = 0;
  eAnimStatus m_animStatus = eAnimStatus::None;
};
}  // namespace Morvel
