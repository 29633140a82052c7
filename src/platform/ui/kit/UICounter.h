#pragma once
// UICounter: a number on a screen (coins, keys, a score), written with thousands
// separators ("12,500") after an optional prefix. A new value can be counted up or down
// to over a short time in real seconds (the count still runs while the game is paused),
// or shown at once.

#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Text;

class UICounter final : public Component
{
 public:
  Ref<Text> label;
  std::string prefix;
  float countSeconds = 0.6F;

  void SetValue(int64_t _value, bool _animate);
  int64_t value() const { return m_target; }
  int64_t shownValue() const { return m_shown; }
  bool IsCounting() const { return m_shown != m_target; }

  // "1234567" -> "1,234,567"; negative numbers keep their sign.
  static std::string Group(int64_t _value);

  void Update() override;

 private:
  void Write();

  int64_t m_target = 0;
  int64_t m_shown = 0;
  int64_t m_from = 0;
  float m_elapsed = 0.0F;
};
}  // namespace Platform
