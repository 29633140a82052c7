#pragma once
// UIProgressBar: a bar that fills from the left, with an optional label on it: the
// percentage ("75%") or the count ("3 / 4").

#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/Ref.h"

namespace Platform
{
class Image;
class Text;

class UIProgressBar final : public Component
{
 public:
  enum class eLabel
  {
    None,
    Percent,
    Fraction
  };

  Ref<Image> fill;
  Ref<Text> label;
  eLabel labelKind = eLabel::None;

  // 0..1; values outside are held at the ends (NaN reads as 0).
  void SetValue(float _value);
  // _current of _total (the label shows both); a total of 0 or less shows an empty bar.
  void SetProgress(int64_t _current, int64_t _total);
  float value() const { return m_value; }

 private:
  void Write();

  float m_value = 0.0F;
  int64_t m_current = 0;
  int64_t m_total = 0;
};
// The names screen files give the bar's labels.
constexpr auto NameTable(UIProgressBar::eLabel)
{
  using enum UIProgressBar::eLabel;
  return EnumNameTable<UIProgressBar::eLabel>::Of({{None, "none"}, {Percent, "percent"}, {Fraction, "fraction"}});
}
}  // namespace Platform
