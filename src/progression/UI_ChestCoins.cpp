/*
 * Holds the opened state in m_isOpened and copies it to the animator's "open" bool, so the picture
 * can be restored from the flag at Start and on each later enable. Open stores its callback before
 * it sets the bool. The clip's end event comes back by name through ReceiveMessage to
 * ANIM_OnOpenComplete, which uses the callback up. Reset closes the chest again and drops a
 * callback that has not run.
 */
#include "progression/UI_ChestCoins.h"

#include "core/DebugUtils.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "race/SingletonVibrationManager.h"

namespace Morvel
{
void UI_ChestCoins::Awake()
{
  DebugUtils::VerifyNotNull(m_chestImage.Get(), this);
  DebugUtils::VerifyNotNull(m_textContainer.Get(), this);
  DebugUtils::VerifyNotNull(m_chestClosed.Get(), this);
  DebugUtils::VerifyNotNull(m_chestOpen.Get(), this);
  m_button = GetComponent<Platform::Button>();
  m_animator = GetComponent<Platform::Animator>();
}

void UI_ChestCoins::Start()
{
  m_started = true;
  ApplyOpen();
}

void UI_ChestCoins::OnEnable()
{
  if (m_started)
  {
    ApplyOpen();
  }
}

void UI_ChestCoins::ApplyOpen()
{
  if (Platform::Animator* animator = m_animator.Get())
  {
    animator->SetBool("open", m_isOpened);
  }
}

void UI_ChestCoins::Open(std::function<void()> _onOpenedCallback)
{
  if (m_isOpened)
  {
    return;
  }
  m_isOpened = true;
  m_onOpenedCallback = std::move(_onOpenedCallback);
  if (m_started)
  {
    ApplyOpen();
  }
  if (SingletonVibrationManager* vibration = Singleton<SingletonVibrationManager>::TryGet())
  {
    vibration->Vibrate();
  }
}

void UI_ChestCoins::ANIM_OnOpenComplete()
{
  if (m_onOpenedCallback)
  {
    // Once: the chest stays open and its clip may pass the event again.
    std::function<void()> callback = std::move(m_onOpenedCallback);
    // Emptied before the call, so that a callback which resets and opens the chest again keeps the
    // new callback it stored.
    m_onOpenedCallback = nullptr;
    callback();
  }
}

void UI_ChestCoins::Reset()
{
  m_isOpened = false;
  m_onOpenedCallback = nullptr;
  if (m_started)
  {
    ApplyOpen();
  }
}

bool UI_ChestCoins::ReceiveMessage(std::string_view _message)
{
  if (_message == "ANIM_OnOpenComplete")
  {
    ANIM_OnOpenComplete();
    return true;
  }
  return false;
}
}  // namespace Morvel
