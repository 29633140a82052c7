#pragma once
// InputField: a one-line text entry. A click gives it the keyboard focus (the event
// system's selection); typed text arrives from the input layer as UTF-8 and is added up
// to the character limit (counted in characters, 0 = no limit); Backspace removes the
// last character; Return or losing the focus ends the edit (onEndEdit). Text that is not
// valid UTF-8 and control characters are refused, so what the field holds is always
// printable. The text element shows the text (with a caret while focused); the
// placeholder shows while the field is empty and not focused.

#include <string>
#include <string_view>

#include "platform/runtime/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIKey.h"

namespace Platform
{
class InputField final : public Selectable
{
 public:
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  const std::string& text() const { return m_text; }
  // Replaces the text (cut to the limit, unprintable characters dropped); raises onValueChanged on change.
  void SetText(std::string_view _text);
  void SetTextWithoutNotify(std::string_view _text);
  int characterLimit() const { return m_characterLimit; }
  void SetCharacterLimit(int _limit);

  Text* textComponent() const { return m_textComponent.Get(); }
  void SetTextComponent(Text* _text);
  Graphic* placeholder() const { return m_placeholder.Get(); }
  void SetPlaceholder(Graphic* _placeholder);

  bool isFocused() const { return m_focused; }

  // Typed text from the input layer; true when anything was added.
  bool AppendText(std::string_view _utf8);
  void OnKey(UIKey _key);

  void OnSelect() override;
  void OnDeselect() override;
  void Update() override;

  // The number of characters (code points) in valid UTF-8.
  static int CountCharacters(std::string_view _utf8);

 private:
  // The printable characters of _utf8 that fit after _existing characters.
  std::string Filter(std::string_view _utf8, int _existing) const;
  void Refresh();

  std::string m_text;
  int m_characterLimit = 0;
  Ref<Text> m_textComponent;
  Ref<Graphic> m_placeholder;
  bool m_focused = false;
  bool m_caretVisible = false;
};
}  // namespace Platform
