#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/runtime/Input.h"
#include "platform/runtime/Time.h"

namespace Platform
{
namespace
{
constexpr double CARET_BLINK_PERIOD = 1.0;

// The next code point of _text at _pos and its length in bytes, or none when the bytes
// there are not well-formed UTF-8 (overlong forms and surrogates included).
std::optional<std::pair<std::uint32_t, std::size_t>> DecodeOne(std::string_view _text, std::size_t _pos)
{
  const auto lead = static_cast<unsigned char>(_text[_pos]);
  std::size_t length = 0;
  std::uint32_t code = 0;
  std::uint32_t minimum = 0;
  if (lead < 0x80)
  {
    return std::make_pair(static_cast<std::uint32_t>(lead), std::size_t{1});
  }
  if ((lead & 0xE0) == 0xC0)
  {
    length = 2;
    code = lead & 0x1F;
    minimum = 0x80;
  }
  else if ((lead & 0xF0) == 0xE0)
  {
    length = 3;
    code = lead & 0x0F;
    minimum = 0x800;
  }
  else if ((lead & 0xF8) == 0xF0)
  {
    length = 4;
    code = lead & 0x07;
    minimum = 0x10000;
  }
  else
  {
    return std::nullopt;
  }
  if (_pos + length > _text.size())
  {
    return std::nullopt;
  }
  for (std::size_t i = 1; i < length; ++i)
  {
    const auto next = static_cast<unsigned char>(_text[_pos + i]);
    if ((next & 0xC0) != 0x80)
    {
      return std::nullopt;
    }
    code = (code << 6) | (next & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
  {
    return std::nullopt;
  }
  return std::make_pair(code, length);
}

bool IsPrintable(std::uint32_t _code) { return _code >= 0x20 && _code != 0x7F && !(_code >= 0x80 && _code < 0xA0); }
}  // namespace

int InputField::CountCharacters(std::string_view _utf8)
{
  int count = 0;
  for (std::size_t pos = 0; pos < _utf8.size();)
  {
    const auto decoded = DecodeOne(_utf8, pos);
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
    const auto decoded = DecodeOne(_utf8, pos);
    if (!decoded)
    {
      ++pos;  // a broken byte: skip it and resynchronise on the next one
      continue;
    }
    if (IsPrintable(decoded->first))
    {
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
