#pragma once
// AudioListener: where the game is heard from, normally on the camera. The most recently
// enabled listener is the one used; its right axis decides which ear a sound reaches.

#include "platform/runtime/Component.h"

namespace Platform
{
class AudioListener final : public Component
{
 public:
  void OnEnable() override;
  void OnDisable() override;
};
}  // namespace Platform
