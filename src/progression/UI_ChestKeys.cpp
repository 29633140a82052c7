/*
 * Sets the chest up on the key count last shown, then lets the animator's end events move it on.
 * AnimateChest runs when a key is added or a screen asks for it: RefreshKeys puts the old count in
 * m_keysStart, and the new count goes to m_keysEnd. When the set-up clip ends,
 * ANIM_OnSetupComplete compares the two and either starts the key clip or stops. A full chest
 * unlocks its car straight away, but m_canOpenChest stays false until ANIM_OnCarUnlockedComplete,
 * and the inventory popup waits for that flag before it calls SelectCarModel.
 */
#include "progression/UI_ChestKeys.h"

#include "core/DebugUtils.h"
#include "core/GlobalEvents.h"
#include "data/DSGameProgress.h"
#include "data/PlayerSave.h"
#include "flow/Popup.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/CarModelUISpawner.h"

namespace Morvel
{
namespace
{
// Null when there is no PlayerSave or it holds no DSGameProgress; the callers here check for that.
DSGameProgress* Progress()
{
  PlayerSave* save = Singleton<PlayerSave>::TryGet();
  return save != nullptr && save->Has<DSGameProgress>() ? save->Get<DSGameProgress>() : nullptr;
}
}  // namespace

UI_ChestKeys* UI_ChestKeys::AddTo(const Popup& _screen)
{
  Platform::RectTransform* chestRect = _screen.Widget<Platform::RectTransform>("ChestKeys");
  if (chestRect == nullptr)
  {
    return nullptr;
  }
  Platform::GameObject& object = chestRect->gameObject();
  const bool active = object.activeSelf();
  object.SetActive(false);
  object.AddComponent<Platform::Button>();
  object.AddComponent<Platform::Animator>()->LoadController("anim/chest_keys");
  auto* chest = object.AddComponent<UI_ChestKeys>();
  chest->m_chestImage = _screen.Widget<Platform::Image>("Chest");
  if (Platform::Image* rays = _screen.Widget<Platform::Image>("Rays"))
  {
    chest->m_chestRays = &rays->gameObject();
  }
  if (Platform::RectTransform* car = _screen.Widget<Platform::RectTransform>("ChestCar"))
  {
    auto* spawner = car->gameObject().AddComponent<CarModelUISpawner>();
    spawner->m_nameLabel = _screen.Widget<Platform::Text>("ChestCarName");
    chest->m_carModelUISpawner = spawner;
  }
  object.SetActive(active);
  return chest;
}

void UI_ChestKeys::Awake()
{
  DebugUtils::VerifyNotNull(m_chestImage.Get(), this);
  DebugUtils::VerifyNotNull(m_chestRays.Get(), this);
  DebugUtils::VerifyNotNull(m_carModelUISpawner.Get(), this);
  m_button = GetComponent<Platform::Button>();
  m_animator = GetComponent<Platform::Animator>();
}

void UI_ChestKeys::Start()
{
  m_started = true;
  RefreshKeys();
}

void UI_ChestKeys::OnEnable()
{
  GlobalEvents::OnSignalKeyAdded.Register(SignalDelegate<int32_t>::Bind<&UI_ChestKeys::OnKeyAdded>(this));
  // A clip cut off by disabling may never send its end event. Were the status left at Animating,
  // SetupChest would return early every time and the chest would stay stuck.
  m_animStatus = eAnimStatus::None;
  RefreshKeys();
}

void UI_ChestKeys::OnDisable()
{
  if (CarModelUISpawner* spawner = m_carModelUISpawner.Get())
  {
    spawner->DestroyModel();
  }
  GlobalEvents::OnSignalKeyAdded.Unregister(SignalDelegate<int32_t>::Bind<&UI_ChestKeys::OnKeyAdded>(this));
}

void UI_ChestKeys::OnKeyAdded(const int32_t& /*_keys*/) { AnimateChest(); }

bool UI_ChestKeys::RefreshKeys()
{
  if (!m_started)
  {
    // OnEnable can come before Start; the false result also keeps AnimateChest from unlocking a
    // car that early.
    return false;
  }
  const DSGameProgress* progress = Progress();
  if (progress == nullptr || !progress->CanUnlockNewModels())
  {
    // The chest has nothing left to give: it is not shown at all.
    gameObject().SetActive(false);
    return false;
  }
  gameObject().SetActive(true);
  SetupChest(progress->PrevKeys());
  return true;
}

void UI_ChestKeys::SetupChest(int _keys)
{
  // A running key animation is left to finish, and a set-up already under way for the same count
  // is not restarted. A different count during Setup does start again.
  if (m_animStatus == eAnimStatus::Animating || (m_animStatus == eAnimStatus::Setup && _keys == m_keysStart))
  {
    return;
  }
  m_keysStart = _keys;
  m_keysEnd = _keys;
  if (Platform::Animator* animator = m_animator.Get())
  {
    animator->SetInteger("start", _keys);
    animator->SetTrigger("setup");
    // The set-up clip of each key count is its own state ("setup_<keys>"), reached from
    // any state; a chest set up again on the count it shows would stay where it is
    // without its end event, so that clip is played again from its start.
    const std::string state = "setup_" + std::to_string(_keys);
    if (animator->IsInState(state))
    {
      animator->ResetTrigger("setup");
      animator->Play(state);
    }
  }
  // A new set-up empties the chest, which is why AnimateChest stores a drawn car only after
  // RefreshKeys has returned.
  m_carModelInChest = eCarModels::NONE;
  m_animStatus = eAnimStatus::Setup;
  m_canOpenChest = false;
}

void UI_ChestKeys::ANIM_OnSetupComplete()
{
  if (m_animStatus != eAnimStatus::Setup)
  {
    return;
  }
  Platform::Animator* animator = m_animator.Get();
  if (animator != nullptr)
  {
    animator->ResetTrigger("setup");
  }
  // With 1 key shown and 2 held, the clip runs from 1 to 2. With 3 shown and 3 held there is
  // nothing to add, and the other branch deals with a car already drawn.
  if (m_keysStart < m_keysEnd)
  {
    if (animator != nullptr)
    {
      animator->SetInteger("end", m_keysEnd);
      animator->SetTrigger("animate");
    }
    m_animStatus = eAnimStatus::Animating;
  }
  else
  {
    m_animStatus = eAnimStatus::None;
    // Three keys already shown (the game was left before the chest opened): no clip runs
    // up to the third key, so the car is revealed at once; otherwise the screens waiting
    // for the reveal would wait for ever.
    if (m_carModelInChest != eCarModels::NONE && !m_canOpenChest)
    {
      ANIM_OnCarUnlockedComplete();
    }
  }
}

void UI_ChestKeys::ANIM_OnAnimationComplete(int _key)
{
  m_animStatus = eAnimStatus::None;
  m_keysStart = _key;
}

void UI_ChestKeys::ANIM_OnCarUnlockedComplete()
{
  if (m_carModelInChest == eCarModels::NONE)
  {
    return;
  }
  m_canOpenChest = true;
  GlobalEvents::OnSignalChestCarRevealed.Invoke(m_carModelInChest);
}

bool UI_ChestKeys::AnimateChest()
{
  DSGameProgress* progress = Progress();
  bool unlocked = false;
  // RefreshKeys must come first: through SetupChest it may clear the car and set m_keysEnd to the
  // old count, and the lines below then write the new values over both.
  if (RefreshKeys() && progress != nullptr)
  {
    const int keys = progress->Keys();
    if (keys >= DSGameProgress::MAX_KEYS)
    {
      const eCarModels model = progress->SelectRandomLockedCarModel();
      DebugUtils::Log("Unlocking [" + CarModelName(model) + "]", this);
      if (progress->UnlockCarModel_Chest(model))  // sets the keys to 0
      {
        m_carModelInChest = model;
        if (CarModelUISpawner* spawner = m_carModelUISpawner.Get())
        {
          spawner->SpawnModel(model);
        }
        unlocked = true;
      }
      else
      {
        DebugUtils::LogError("Error unlocking car [" + CarModelName(model) + "]", this);
        m_carModelInChest = eCarModels::NONE;
      }
    }
    // The count read before the unlock: the animation still runs up to the third key.
    m_keysEnd = keys;
  }
  if (progress != nullptr)
  {
    // Done after PrevKeys and Keys have both been read, since together they give the step that is
    // still to be animated.
    progress->SetKeysAnimated();
  }
  return unlocked;
}

void UI_ChestKeys::SelectCarModel()
{
  if (m_carModelInChest == eCarModels::NONE)
  {
    return;
  }
  if (DSGameProgress* progress = Progress())
  {
    progress->SetCarModel(m_carModelInChest);
  }
  m_canOpenChest = false;
  if (CarModelUISpawner* spawner = m_carModelUISpawner.Get())
  {
    spawner->DestroyModel();
  }
  m_carModelInChest = eCarModels::NONE;
  // Sets the emptied chest up for the next round, or switches it off when no model is left to
  // unlock.
  RefreshKeys();
}

bool UI_ChestKeys::ReceiveMessageWithArgument(std::string_view _message, const Platform::MessageArgument& _argument)
{
  if (_message == "ANIM_OnSetupComplete")
  {
    ANIM_OnSetupComplete();
  }
  else if (_message == "ANIM_OnChestShake")
  {
    ANIM_OnChestShake();
  }
  else if (_message == "ANIM_OnAnimationComplete")
  {
    const int* key = std::get_if<int>(&_argument);
    // An event that carries no int counts as having reached m_keysEnd.
    ANIM_OnAnimationComplete(key != nullptr ? *key : m_keysEnd);
  }
  else if (_message == "ANIM_OnCarUnlockedComplete")
  {
    ANIM_OnCarUnlockedComplete();
  }
  else
  {
    return false;
  }
  return true;
}
}  // namespace Morvel
