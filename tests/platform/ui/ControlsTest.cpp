// Toggles and text fields driven through the event system: clicks flip and focus,
// typing goes to the focused field within its limit and only as printable text.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace Platform;

namespace
{
// A toggle around (540, 1460) and a text field around (540, 460) on a 1080 x 1920 canvas.
class ControlsTest : public ::testing::Test
{
 protected:
  // Builds both controls on a canvas of the reference size, so that canvas units and pointer
  // positions match one to one. The listeners only write down what they hear, which lets the tests
  // check the number and order of events as well as the final state.
  void SetUp() override
  {
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->SetScreenSize(Canvas::REFERENCE_RESOLUTION);
    RectTransform* toggleRect = Element("Toggle", {0, 500});
    toggle = toggleRect->gameObject().AddComponent<Toggle>();
    check = RectTransform::Create("Check", toggleRect)->gameObject().AddComponent<Image>();
    toggle->SetGraphic(check);
    toggle->onValueChanged.AddListener([this](bool _on) { values.push_back(_on); });

    RectTransform* fieldRect = Element("Field", {0, -500});
    field = fieldRect->gameObject().AddComponent<InputField>();
    label = RectTransform::Create("Text", fieldRect)->gameObject().AddComponent<Text>();
    // The label and the placeholder lie over the field, so both are taken out of raycasts and a
    // tap lands on the field's own image.
    label->SetRaycastTarget(false);
    hint = RectTransform::Create("Placeholder", fieldRect)->gameObject().AddComponent<Text>();
    hint->SetRaycastTarget(false);
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    field->onValueChanged.AddListener([this](const std::string& _text) { edits.push_back(_text); });
    field->onEndEdit.AddListener([this](const std::string& _text) { ended.push_back(_text); });
  }

  // Makes a 300 x 100 element placed relative to the canvas centre. The image is what gives a
  // pointer something to hit.
  RectTransform* Element(const std::string& _name, const Vector2& _position)
  {
    RectTransform* rect = RectTransform::Create(_name, &canvas->rectTransform());
    rect->SetSizeDelta({300, 100});
    rect->SetAnchoredPosition(_position);
    rect->gameObject().AddComponent<Image>();
    return rect;
  }

  // A press and a release of the same pointer at the same spot, which is what counts as a click.
  void Tap(const Vector2& _at)
  {
    events.Process({0, PointerPhase::Down, _at});
    events.Process({0, PointerPhase::Up, _at});
  }

  Engine engine;
  // Must stay declared after the engine: members are initialised in declaration order, and this
  // one is built from the engine.
  EventSystem events{engine};
  Canvas* canvas = nullptr;
  Toggle* toggle = nullptr;
  Image* check = nullptr;
  InputField* field = nullptr;
  Text* label = nullptr;
  Text* hint = nullptr;
  std::vector<bool> values;
  std::vector<std::string> edits;
  std::vector<std::string> ended;
};

// The canvas centre is (540, 960), so the toggle's offset of 500 up gives y 1460, and the field's
// offset of 500 down gives y 460 below.
const Vector2 TOGGLE_AT{540, 1460};
const Vector2 FIELD_AT{540, 460};
}  // namespace

TEST_F(ControlsTest, ATapFlipsTheToggleAndShowsItsCheck)
{
  EXPECT_FALSE(check->IsEnabled());
  Tap(TOGGLE_AT);
  Tap(TOGGLE_AT);
  Tap(TOGGLE_AT);
  // Starting from off, three taps give on, off, on, and each flip is reported once.
  EXPECT_EQ(values, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(check->IsEnabled());

  // The silent setter changes the state and hides the check without calling listeners. The
  // ordinary setter then finds the value already false, so the count stays at the three taps.
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(false);  // no change, no event
  EXPECT_EQ(values.size(), 3U);
  EXPECT_FALSE(check->IsEnabled());

  // Flipping does not depend on anyone listening: the toggle goes on again while the recorded
  // values stay at three.
  toggle->onValueChanged.RemoveAllListeners();
  Tap(TOGGLE_AT);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(values.size(), 3U);
}

TEST_F(ControlsTest, TypingNeedsTheFocusAndEndsWithReturnOrATapElsewhere)
{
  // Nothing is selected yet, so the text is dropped and the placeholder stays visible.
  events.ProcessText("lost");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(hint->IsEnabled());

  Tap(FIELD_AT);
  EXPECT_TRUE(field->isFocused());
  // The placeholder gives way as soon as the field has the focus, even though the text is still
  // empty.
  EXPECT_FALSE(hint->IsEnabled());
  events.ProcessText("Ana");
  events.ProcessKey(UIKey::Backspace);
  events.ProcessText("n");
  EXPECT_EQ(field->text(), "Ann");
  EXPECT_EQ(label->text(), "Ann|");  // the caret shows while focused
  // One entry per change, not per character: "Ana" arrives as a single piece, Backspace leaves
  // "An", and the last letter makes "Ann".
  EXPECT_EQ(edits, (std::vector<std::string>{"Ana", "An", "Ann"}));

  events.ProcessKey(UIKey::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(label->text(), "Ann");
  EXPECT_EQ(ended, std::vector<std::string>{"Ann"});

  // Nothing is typed during this second focus, yet losing it still reports the end of the edit, so
  // "Ann" is recorded twice.
  Tap(FIELD_AT);
  Tap(TOGGLE_AT);  // the toggle takes the focus away
  EXPECT_EQ(ended, (std::vector<std::string>{"Ann", "Ann"}));
  events.ProcessText("x");
  EXPECT_EQ(field->text(), "Ann");
}

TEST_F(ControlsTest, TypedTextIsCutToTheLimitAndCleaned)
{
  struct Case
  {
    const char* name;
    int limit;
    // Each entry is delivered by its own ProcessText call, so a case can also show how separate
    // pieces are treated.
    std::vector<std::string> typed;
    std::string expected;
  };
  // A limit of 0 means no limit. In the second case the first piece has five bytes but three
  // characters, so with a limit of 4 the "s" still fits and the "!" is cut. The emoji case must
  // stay last, because the Backspace check after the loop works on its text.
  const Case cases[] = {
      {"no limit", 0, {"hello", " ", "world"}, "hello world"},
      {"limit in characters, not bytes", 4, {"\xC3\xA9t\xC3\xA9", "s!"}, "\xC3\xA9t\xC3\xA9s"},
      {"control characters are dropped", 0, {"a\tb\nc\x7F"}, "abc"},
      {"broken UTF-8 is dropped, the rest kept", 0, {"a\xC3", "b\xFF\xFE", "\xE2\x82\xAC"}, "ab\xE2\x82\xAC"},
      {"an overlong form is refused", 0, {"\xC0\xAF", "ok"}, "ok"},
      {"emoji count as one character",
       2,
       {"\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97"},
       "\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The field still has the focus and the text of the previous case. Both are cleared before the
    // new limit is set, and the tap then gives the focus back so that typing arrives.
    events.SetSelected(nullptr);
    field->SetTextWithoutNotify("");
    field->SetCharacterLimit(c.limit);
    Tap(FIELD_AT);
    for (const std::string& text : c.typed)
    {
      events.ProcessText(text);
    }
    EXPECT_EQ(field->text(), c.expected);
  }
  // Backspace takes a whole character, never half of one.
  events.ProcessKey(UIKey::Backspace);
  // Continues from the last case: two emoji are in the still focused field, and one Backspace
  // leaves exactly one whole emoji.
  EXPECT_EQ(field->text(), "\xF0\x9F\x9A\x97");
}

TEST_F(ControlsTest, LoweringTheLimitCutsTheText)
{
  // Text set from code needs no focus. The new limit applies at once to text already there: ten
  // characters are cut to the first six.
  field->SetText("Cannonball");
  field->SetCharacterLimit(6);
  EXPECT_EQ(field->text(), "Cannon");
}

TEST_F(ControlsTest, ANonInteractableFieldTakesNoFocus)
{
  field->SetInteractable(false);
  // The tap lands on the field, but a field that is not interactable refuses the focus, so the
  // typed text has nowhere to go.
  Tap(FIELD_AT);
  EXPECT_FALSE(field->isFocused());
  events.ProcessText("x");
  EXPECT_EQ(field->text(), "");
}
