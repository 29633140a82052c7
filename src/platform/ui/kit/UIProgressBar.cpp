/*
 * Turns a fraction or a count into a fill amount and a label text: the setters store both forms,
 * then Write passes them to whichever of the two parts is set.
 */
#include "platform/ui/kit/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Platform
{
void UIProgressBar::SetValue(float _value)
{
  // NaN needs its own test because clamp would let it through.
  m_value = std::isnan(_value) ? 0.0F : std::clamp(_value, 0.0F, 1.0F);
  m_current = std::lround(m_value * 100.0F);
  m_total = 100;
  Write();
}

void UIProgressBar::SetProgress(int64_t _current, int64_t _total)
{
  m_current = _current;
  m_total = _total;
  // Divides as double so that large counts keep their precision. The count itself is stored
  // unclamped, so 5 of 4 fills the bar and reads "5 / 4".
  m_value = _total > 0 ? std::clamp(static_cast<float>(static_cast<double>(_current) / static_cast<double>(_total)),
                                    0.0F, 1.0F)
                       : 0.0F;
  Write();
}

void UIProgressBar::Write()
{
  if (Image* bar = fill.Get())
  {
    bar->SetFillAmount(m_value);
  }
  Text* text = label.Get();
  if (text == nullptr)
  {
    return;
  }
  switch (labelKind)
  {
    case eLabel::Percent:
      text->SetText(std::to_string(std::lround(m_value * 100.0F)) + "%");
      break;
    case eLabel::Fraction:
      text->SetText(std::to_string(m_current) + " / " + std::to_string(m_total));
      break;
    case eLabel::None:
      text->SetText({});
      break;
  }
}
}  // namespace Platform
