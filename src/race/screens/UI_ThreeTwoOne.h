#pragma once
// UI_ThreeTwoOne: the race screen's 3-2-1 countdown. Its animator (assets/anim/countdown,
// bool "run") shows Three, Two, One and Go; the clip's end event starts the race through
// the race manager, so the race begins exactly when the player sees "Go".

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Animator;
}  // namespace Platform

namespace Morvel
{
class UI_ThreeTwoOne : public Platform::Component
{
 public:
  std::string m_anim_param_bool_run = "run";
  Platform::Ref<Platform::Animator> m_animator;

  void StartThreeTwoOne();
  void StopThreeTwoOne();
  void ANIM_OnComplete();

  void OnEnable() override;
  void OnDisable() override;
  bool ReceiveMessage(std::string_view _message) override;
};
}  // namespace Morvel
