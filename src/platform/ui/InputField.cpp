/*
 * Keeps an editable line of text and mirrors it into the label and placeholder elements. Outside
 * strings pass through Filter before they reach m_text, and a change of text, focus or caret ends
 * in Refresh. The selection callbacks switch focus on and off, and typing and Backspace work only
 * in between.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/render/Utf8.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Time.h"

namespace Platform
{
namespace
{
constexpr double CARET_BLINK_PERIOD = 1.0;

// Refuses the control codes below 0x20, DEL and the range 0x80 to 0x9F, so line breaks and tabs
// stay out of the text.
bool IsPrintable(std::uint32_t _code) { return _code >= 0x20 && _code != 0x7F && !(_code >= 0x80 && _code < 0xA0); }
}  // namespace

int InputField::CountCharacters(std::string_view _utf8)
{
  int count = 0;
  for (std::size_t pos = 0; pos < _utf8.size();)
  {
    const auto decoded = DecodeUtf8At(_utf8, pos);
    pos += decoded ? decoded->second : 1;
    ++count;
  }
  return count;
}

std::string InputField::Filter(std::string_view _utf8, int _existing) const
{
  std::string accepted;
  int count = _existing;
  for (std::size_t pos = 0; pos < _utf8.size();)
  {
    const auto decoded = DecodeUtf8At(_utf8, pos);
    if (!decoded)
    {
      ++pos;  // a broken byte: skip it and resynchronise on the next one
      continue;
    }
    if (IsPrintable(decoded->first))
    {
      // The limit is tested only when another printable character arrives, and _existing counts
      // towards it: with a limit of 5 and 3 present, two more fit.
      if (m_characterLimit > 0 && count >= m_characterLimit)
      {
        break;
      }
      accepted.append(_utf8.substr(pos, decoded->second));
      ++count;
    }
    pos += decoded->second;
  }
  return accepted;
}

void InputField::SetText(std::string_view _text)
{
  const std::string previous = m_text;
  SetTextWithoutNotify(_text);
  if (m_text != previous)
  {
    onValueChanged.Invoke(m_text);
  }
}

void InputField::SetTextWithoutNotify(std::string_view _text)
{
  m_text = Filter(_text, 0);
  Refresh();
}

void InputField::SetCharacterLimit(int _limit)
{
  m_characterLimit = std::max(_limit, 0);
  // Running the present text through the filter again cuts it to the new limit without raising
  // onValueChanged.
  SetTextWithoutNotify(std::string(m_text));
}

void InputField::SetTextComponent(Text* _text)
{
  m_textComponent = _text;
  Refresh();
}

void InputField::SetPlaceholder(Graphic* _placeholder)
{
  m_placeholder = _placeholder;
  Refresh();
}

bool InputField::AppendText(std::string_view _utf8)
{
  if (!m_focused || !IsInteractable())
  {
    return false;
  }
  const std::string accepted = Filter(_utf8, CountCharacters(m_text));
  if (accepted.empty())
  {
    return false;
  }
  m_text += accepted;
  Refresh();
  onValueChanged.Invoke(m_text);
  return true;
}

void InputField::OnKey(UIKey _key)
{
  if (!m_focused)
  {
    return;
  }
  if (_key == UIKey::Backspace && !m_text.empty())
  {
    std::size_t cut = m_text.size() - 1;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte: for é, stored as C3
    // A9, A9 is passed and the cut falls on C3, so both bytes go.
    while (cut > 0 && (static_cast<unsigned char>(m_text[cut]) & 0xC0) == 0x80)
    {
      --cut;
    }
    m_text.erase(cut);
    Refresh();
    onValueChanged.Invoke(m_text);
  }
}

void InputField::OnSelect()
{
  if (!IsInteractable())
  {
    return;
  }
  m_focused = true;
  m_caretVisible = true;
  Input::StartTextInput();  // where there is an on-screen keyboard, it shows now
  Refresh();
}

void InputField::OnDeselect()
{
  // A field selected while not interactable never took the focus, so it has no edit to end here.
  if (!m_focused)
  {
    return;
  }
  m_focused = false;
  m_caretVisible = false;
  Input::StopTextInput();
  Refresh();
  onEndEdit.Invoke(m_text);
}

void InputField::Update()
{
  if (!m_focused)
  {
    return;
  }
  // The caret shows for the first half of each second; the label is rebuilt only when that flips.
  const bool visible = std::fmod(Time::unscaledTime(), CARET_BLINK_PERIOD) < CARET_BLINK_PERIOD * 0.5;
  if (visible != m_caretVisible)
  {
    m_caretVisible = visible;
    Refresh();
  }
}

void InputField::Refresh()
{
  if (Text* label = m_textComponent.Get())
  {
    label->SetText(m_caretVisible ? m_text + "|" : m_text);
  }
  if (Graphic* hint = m_placeholder.Get())
  {
    hint->SetEnabled(m_text.empty() && !m_focused);
  }
}
}  // namespace Platform
