// The screen kit: the theme file, the pieces' looks following their state, the counter,
// the bar and the image box, and layouts read from data and laid out in columns.

#include <gtest/gtest.h>

#include "platform/render/TextureLibrary.h"
#include "platform/runtime/DataReader.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/kit/ScreenLayout.h"
#include "platform/ui/kit/UIButtonLook.h"
#include "platform/ui/kit/UICounter.h"
#include "platform/ui/kit/UIImageBox.h"
#include "platform/ui/kit/UIKit.h"
#include "platform/ui/kit/UIToggleSwitch.h"

using namespace Platform;

namespace
{
using Json = nlohmann::ordered_json;
// One step of a 60-frames-a-second loop, in seconds. The counter test also divides by it to turn a
// duration into a number of frames.
constexpr float FRAME = 1.0F / 60.0F;

// Reads the shipped file and compares it with the theme built in code: colours, font sizes and
// spacing whole, then three colours of each button style and two of the single values. A change to
// one side has to be made on the other too.
TEST(UIThemeTest, TheShippedThemeReadsCleanlyAndMatchesTheBuiltInOne)
{
  std::vector<std::string> faults;
  const std::optional<UITheme> theme = UITheme::Read(UITheme::RESOURCE_PATH, faults);
  // Stops here on a refused file, because the lines below dereference the optional.
  ASSERT_TRUE(theme.has_value());
  EXPECT_EQ(faults, std::vector<std::string>{});
  // The built-in theme stands in for a refused file: it must look the same.
  const UITheme defaults = UITheme::Defaults();
  EXPECT_EQ(theme->Colours, defaults.Colours);
  EXPECT_EQ(theme->FontSizes, defaults.FontSizes);
  EXPECT_EQ(theme->Spacing, defaults.Spacing);
  // The loop below looks up the built-in names only. Equal counts are what rule out an extra style
  // in the file.
  ASSERT_EQ(theme->Buttons.size(), defaults.Buttons.size());
  for (const auto& [name, style] : defaults.Buttons)
  {
    SCOPED_TRACE(name);
    const UITheme::ButtonStyle* read = theme->FindButton(name);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Face, style.Face);
    EXPECT_EQ(read->Lip, style.Lip);
    EXPECT_EQ(read->DisabledText, style.DisabledText);
  }
  EXPECT_EQ(theme->ButtonHeight, defaults.ButtonHeight);
  EXPECT_EQ(theme->CountSeconds, defaults.CountSeconds);
}

// Each case breaks a copy of the shipped file in one way and lists the faults it must produce. The
// last case breaks two members, so the reader has to carry on after its first fault and report
// both.
TEST(UIThemeTest, AFaultyThemeIsRefusedWithEveryFaultNamed)
{
  const Json shipped = *Resources::LoadJson(UITheme::RESOURCE_PATH);
  struct Case
  {
    const char* what;
    std::function<void(Json&)> change;
    // Pieces of the expected messages, in the order the faults are reported. The count must match
    // exactly.
    std::vector<const char*> faults;
  };
  const std::vector<Case> cases = {
      {"a required colour missing",
       [](Json& _j) { _j["Colours"].erase("Panel"); },
       {"Colours: needs an entry named Panel"}},
      {"a colour that is no colour", [](Json& _j) { _j["Colours"]["Text"] = "white"; }, {"Colours.Text"}},
      {"a font too small",
       [](Json& _j) { _j["FontSizes"]["Body"] = 2; },
       {"FontSizes.Body: must be between 8 and 400"}},
      {"a misspelt button member",
       [](Json& _j) { _j["Buttons"]["Primary"]["Fase"] = "#ffffff"; },
       {"Buttons.Primary.Fase"}},
      {"a button without its lip",
       [](Json& _j) { _j["Buttons"]["Secondary"].erase("Lip"); },
       {"Buttons.Secondary.Lip"}},
      {"two faults at once",
       [](Json& _j)
       {
         _j["Sizes"]["ButtonHeight"] = 0;
         _j["Spacing"].erase("Small");
       },
       {"Sizes.ButtonHeight: must be above 0", "Spacing: needs an entry named Small"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that one case's damage is not still there in the next.
    Json file = shipped;
    c.change(file);
    std::vector<std::string> faults;
    EXPECT_FALSE(UITheme::FromJson(file, faults).has_value());
    // Has to stop the test on a mismatch: the loop below uses the index of a reported fault to
    // read the expected list.
    ASSERT_EQ(faults.size(), c.faults.size());
    for (size_t i = 0; i < faults.size(); ++i)
    {
      EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << faults[i];
    }
  }
}

TEST(UIThemeTest, ColoursAreFoundByNameOrWrittenOut)
{
  const UITheme theme = UITheme::Defaults();
  EXPECT_EQ(theme.FindColour("Gold"), theme.Colours.at("Gold"));
  // Two hex digits a channel with alpha last: ff gives 1, 00 gives 0 and 80 is 128, so alpha is
  // 128 / 255, about 0.502.
  EXPECT_EQ(theme.FindColour("#ff000080"), Vector4(1.0F, 0.0F, 0.0F, 128.0F / 255.0F));
  EXPECT_FALSE(theme.FindColour("Chartreuse").has_value());
  // Five digits do not divide into two-digit channels. Like an unknown name, this gives an empty
  // result and not a fallback colour.
  EXPECT_FALSE(theme.FindColour("#12345").has_value());
}

// Gives each test its own engine and a canvas on a 1080 x 1920 screen, with the built-in theme as
// the current one. Members are constructed before the constructor's body runs, so the engine
// already exists when the canvas is created.
class KitTest : public ::testing::Test
{
 protected:
  KitTest()
  {
    UITheme::SetCurrent(UITheme::Defaults());
    UISystem::Of(engine).SetScreenSize({1080, 1920});
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  // The current theme is set through a static call and would outlast the fixture, so it is cleared
  // for the tests that follow.
  ~KitTest() override { UITheme::SetCurrent(std::nullopt); }

  // Reads a layout as a screen file's "layout" member is read; none when it has faults.
  std::optional<LayoutNode> ReadLayout(const Json& _json, std::vector<std::string>& _faults)
  {
    LayoutNode node;
    DataReader reader("layout.json");
    // The callback fills the local node while the reader gathers faults. The node may be half read
    // when there are any, so it is handed out only if the reader is still Ok afterwards.
    reader.Read(_json, [&](DataNode& _root) { node = ScreenLayout::Read(_root, theme); });
    _faults = reader.Faults();
    return reader.Ok() ? std::optional(node) : std::nullopt;
  }

  // The rectangle's corners in window pixels: lower-left and upper-right.
  static std::pair<Vector2, Vector2> Corners(const RectTransform& _rect)
  {
    const auto corners = _rect.GetWorldCorners();
    return {Vector2(corners[0]), Vector2(corners[2])};
  }

  // Equal to the theme made current in the constructor, so expected values taken from here match
  // what the kit builds with.
  UITheme theme = UITheme::Defaults();
  Engine engine;
  Canvas* canvas = nullptr;
};

TEST_F(KitTest, AButtonLooksPressedWhileHeldAndGreyWhileDisabled)
{
  Button& button = UIKit::LabelledButton(canvas->rectTransform(), "Play", "PLAY", *theme.FindButton("Primary"), 60.0F);
  UIKit::Place(*button.GetComponent<RectTransform>(), UIKit::Anchor::Center, {0, 0}, {600, 160});
  auto* look = button.GetComponent<UIButtonLook>();
  const UITheme::ButtonStyle& style = *theme.FindButton("Primary");
  struct Case
  {
    const char* what;
    bool pressed;
    bool interactable;
    UIButtonLook::eState state;
    Vector4 face;
    Vector4 text;
    float sink;
  };
  // The cases run in this order on one button, so each starts from the state the one before left:
  // the last shows that the look recovers from being disabled.
  const Case cases[] = {
      {"resting", false, true, UIButtonLook::eState::Normal, style.Face, style.Text, 0.0F},
      {"held down", true, true, UIButtonLook::eState::Pressed, style.Pressed, style.Text, theme.LipHeight * 0.75F},
      {"disabled", false, false, UIButtonLook::eState::Disabled, style.Disabled, style.DisabledText, 0.0F},
      {"back to resting", false, true, UIButtonLook::eState::Normal, style.Face, style.Text, 0.0F},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    button.SetInteractable(c.interactable);
    PointerEventData event;
    // Only the held case sends a press. The others send a release, which also ends the press of
    // the case before.
    c.pressed ? button.OnPointerDown(event) : button.OnPointerUp(event);
    engine.StepFrame(FRAME);
    EXPECT_EQ(look->State(), c.state);
    EXPECT_EQ(look->face->color(), c.face);
    EXPECT_EQ(look->label->color(), c.text);
    // The face sinks onto its lip by moving its top edge down.
    const RectTransform& face = look->face->rectTransform();
    // The expected height is half the lip less the sink. With a lip of 16 units the face rests at
    // 8; held down it sinks by 12, giving (16 - 12 - 12) / 2 = -4.
    EXPECT_NEAR(face.anchoredPosition().y, (theme.LipHeight - c.sink - c.sink) * 0.5F, 1e-4F);
  }
  EXPECT_EQ(look->label->text(), "PLAY");
}

TEST_F(KitTest, AToggleSwitchSaysItsValueAndMovesItsKnob)
{
  Toggle& toggle = UIKit::ToggleSwitch(canvas->rectTransform(), "Vibration", "Vibration", false, 46.0F);
  auto* look = toggle.GetComponent<UIToggleSwitch>();
  // The switch is built off, so the first value is already a change, and the three together cover
  // both directions.
  for (const bool on : {true, false, true})
  {
    SCOPED_TRACE(on);
    toggle.SetIsOn(on);
    engine.StepFrame(FRAME);
    EXPECT_EQ(look->state->text(), on ? "ON" : "OFF");
    EXPECT_EQ(look->track->color(), theme.Colour(on ? "ToggleOn" : "ToggleOff"));
    // The knob is placed by its anchor, 1 being the right end of the track and 0 the left. The
    // comparison is exact, so one frame after the change it has to be at its end already.
    EXPECT_EQ(look->knob->anchorMin().x, on ? 1.0F : 0.0F);
  }
}

TEST_F(KitTest, ACounterGroupsThousandsAndCountsInRealSeconds)
{
  struct Case
  {
    int64_t value;
    const char* text;
  };
  // 999 and 1000 lie on either side of the first comma, and the minus sign must not count as a
  // digit. INT64_MIN has no positive counterpart in int64_t, so grouping cannot rely on negating
  // the value.
  const Case cases[] = {{0, "0"},
                        {999, "999"},
                        {1000, "1,000"},
                        {-12500, "-12,500"},
                        {2147483647, "2,147,483,647"},
                        {INT64_MIN, "-9,223,372,036,854,775,808"}};
  for (const Case& c : cases)
  {
    EXPECT_EQ(UICounter::Group(c.value), c.text);
  }
  UICounter& counter = UIKit::Counter(canvas->rectTransform(), "Coins", 100, "", 64.0F);
  counter.prefix = "x";
  // The prefix was set after the counter was built. Setting the same value again, without
  // counting, must still bring it into the label.
  counter.SetValue(100, false);
  EXPECT_EQ(counter.label->text(), "x100");
  Time::SetTimeScale(0.0F);  // a paused game still counts
  counter.SetValue(1100, true);
  engine.StepFrame(FRAME);
  // One frame into the count the number shown must have left 100 without having reached 1100,
  // which tells counting from a jump.
  EXPECT_GT(counter.shownValue(), 100);
  EXPECT_LT(counter.shownValue(), 1100);
  // The cast drops a part frame, and the two extra frames cover that and rounding: a count of 0.5
  // seconds would get 30 + 2 = 32 frames.
  engine.StepFrames(static_cast<int>(theme.CountSeconds / FRAME) + 2, FRAME);
  EXPECT_EQ(counter.label->text(), "x1,100");
  EXPECT_FALSE(counter.IsCounting());
  // The time scale is static too. Left at zero, it would pause the tests that run after this one.
  Time::SetTimeScale(1.0F);
}

TEST_F(KitTest, AProgressBarHoldsItsValueInRangeAndLabelsIt)
{
  UIProgressBar& bar =
      UIKit::ProgressBar(canvas->rectTransform(), "Bar", 0.0F, UIProgressBar::eLabel::Percent, Vector4{1.0F});
  struct Case
  {
    float value;
    float fill;
    const char* label;
  };
  // The label follows the value after it is limited, so 1.7 reads 100% and not 170%. NaN compares
  // false with everything and can slip through an ordinary clamp; here it must count as empty.
  const Case cases[] = {{0.5F, 0.5F, "50%"}, {1.7F, 1.0F, "100%"}, {-3.0F, 0.0F, "0%"}, {std::nanf(""), 0.0F, "0%"}};
  for (const Case& c : cases)
  {
    bar.SetValue(c.value);
    EXPECT_EQ(bar.fill->fillAmount(), c.fill);
    EXPECT_EQ(bar.label->text(), c.label);
  }
  bar.labelKind = UIProgressBar::eLabel::Fraction;
  bar.SetProgress(3, 4);
  EXPECT_EQ(bar.fill->fillAmount(), 0.75F);
  EXPECT_EQ(bar.label->text(), "3 / 4");
  bar.SetProgress(5, 0);  // nothing to count towards: empty, not a division by zero
  EXPECT_EQ(bar.fill->fillAmount(), 0.0F);
}

TEST_F(KitTest, AnImageBoxKeepsThePictureWholeInsideItsRectangle)
{
  // A picture twice as wide as high, so that fitting it leaves room on a different side in each of
  // the first two boxes.
  TextureLibrary::Register("tests/wide", std::make_shared<Texture>(PixelImage(200, 100, {255, 255, 255, 255})));
  struct Case
  {
    const char* what;
    Vector2 box;
    Vector2 image;
  };
  // The scale is the smaller of the two ratios. In the 400 x 400 box that is min(400 / 200, 400 /
  // 100) = 2, giving 400 x 200; in the 900 x 300 box it is min(4.5, 3) = 3, giving 600 x 300.
  const Case cases[] = {{"a tall box", {400, 400}, {400, 200}},
                        {"a wide box", {900, 300}, {600, 300}},
                        {"a picture that does not load fills the box", {300, 300}, {300, 300}}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // The case's description picks the texture: rewording "not load" would make that case use the
    // registered picture.
    const bool missing = std::string(c.what).find("not load") != std::string::npos;
    UIImageBox& box = UIKit::ImageBox(canvas->rectTransform(), "Picture", Sprite{missing ? "tests/none" : "tests/wide"},
                                      Vector4{1.0F});
    box.GetComponent<RectTransform>()->SetSizeDelta(c.box);
    // The box gets its size only after it was built, so the picture has to be fitted again before
    // it is measured.
    box.Fit();
    EXPECT_EQ(box.image->rectTransform().sizeDelta(), c.image);
  }
}

TEST_F(KitTest, AColumnStacksItsPiecesFromTheTopWithTheThemesSpacing)
{
  // A width of 0, or no size at all, means filling the line. The button and the toggle leave out
  // their height as well and take it from the theme.
  const Json layout = Json::parse(R"({
    "type": "column", "anchor": "center", "size": [800, 1000], "padding": "Padding", "spacing": "Medium",
    "children": [
      {"type": "label", "name": "Title", "text": "Title", "font": "Title", "size": [0, 120]},
      {"type": "button", "name": "Play", "text": "PLAY"},
      {"type": "toggle", "name": "Sound", "text": "Sound", "active": false},
      {"type": "bar", "name": "Progress", "size": [400, 56]}
    ]})");
  std::vector<std::string> faults;
  const std::optional<LayoutNode> node = ReadLayout(layout, faults);
  ASSERT_TRUE(node.has_value()) << (faults.empty() ? "" : faults[0]);
  RectTransform& column = ScreenLayout::Build(*node, canvas->rectTransform(), theme);
  // The pieces are measured only after a frame has run on the new column.
  engine.StepFrame(FRAME);
  const float padding = theme.Space("Padding");
  const float spacing = theme.Space("Medium");
  const auto piece = [&](const char* _name)
  { return column.transform().Find(_name)->gameObject().GetComponent<RectTransform>(); };
  // The canvas is 1080 x 1920 pixels here: one unit is one pixel; the column's top is at 960 + 500.
  float top = 1460.0F - padding;
  for (const auto& [name, height] : std::vector<std::pair<const char*, float>>{
           {"Title", 120.0F}, {"Play", theme.ButtonHeight}, {"Sound", theme.ToggleHeight}, {"Progress", 56.0F}})
  {
    SCOPED_TRACE(name);
    const auto [low, high] = Corners(*piece(name));
    EXPECT_NEAR(high.y, top, 1e-3F);
    EXPECT_NEAR(high.y - low.y, height, 1e-3F);
    // The next piece starts one spacing below this one. The switched-off toggle is counted like
    // the rest, so the bar must not move up into its place.
    top -= height + spacing;
  }
  // Across the column: pieces without a width fill it inside the padding, others are centred.
  EXPECT_NEAR(Corners(*piece("Play")).first.x, 140.0F + padding, 1e-3F);
  // The column is 800 wide around x = 540, so it spans 140 to 940. The bar is 400 wide and starts
  // at 540 - 200 = 340.
  EXPECT_NEAR(Corners(*piece("Progress")).first.x, 340.0F, 1e-3F);
  EXPECT_FALSE(piece("Sound")->gameObject().activeSelf()) << "built switched off, its place kept";
  // A switch fills the line too: its track sits at the right edge, its caption ends before it.
  piece("Sound")->gameObject().SetActive(true);
  // The switch has just been turned on, so it gets a frame as an active piece before its parts are
  // measured.
  engine.StepFrame(FRAME);
  const RectTransform* track = piece("Sound")->transform().Find("Track")->gameObject().GetComponent<RectTransform>();
  const RectTransform* caption =
      piece("Sound")->transform().Find("Caption")->gameObject().GetComponent<RectTransform>();
  EXPECT_NEAR(Corners(*piece("Sound")).second.x, 940.0F - padding, 1e-3F);
  EXPECT_NEAR(Corners(*track).second.x, 940.0F - padding, 1e-3F);
  EXPECT_LT(Corners(*caption).second.x, Corners(*track).first.x);
  EXPECT_NEAR(Corners(*caption).first.x, 140.0F + padding, 1e-3F);
}

TEST_F(KitTest, LayoutFaultsAreNamedWithTheirPlace)
{
  struct Case
  {
    const char* what;
    const char* json;
    const char* fault;
  };
  // Each message starts with the path to the member: a piece inside a group is named by its index,
  // as in children[1].name, while the outermost piece has no prefix.
  const Case cases[] = {
      {"unknown piece", R"({"type": "slider"})", "type: unknown piece \"slider\""},
      {"a button without a name", R"({"type": "group", "children": [{"type": "button", "text": "Go"}]})",
       "children[0].name: a button needs a name"},
      {"two pieces of one name",
       R"({"type": "group", "children": [{"type": "label", "name": "A"}, {"type": "panel", "name": "A"}]})",
       "children[1].name: \"A\" is the name of another piece"},
      {"a colour the theme lacks", R"({"type": "panel", "colour": "Chartreuse"})",
       "colour: unknown colour \"Chartreuse\""},
      {"a font size the theme lacks", R"({"type": "label", "font": "Huge"})", "font: unknown font size \"Huge\""},
      {"a button style the theme lacks", R"({"type": "button", "name": "B", "style": "Shiny"})",
       "style: unknown button style \"Shiny\""},
      {"an anchor that is none", R"({"type": "panel", "anchor": "middle"})", "anchor: unknown anchor \"middle\""},
      {"a member of another kind of piece", R"({"type": "panel", "text": "Hi"})", "text"},
      {"a misspelt member", R"({"type": "label", "allign": "left"})", "allign"},
      {"a fraction past the end", R"({"type": "bar", "fraction": 1.5})", "fraction: must be between 0 and 1"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    std::vector<std::string> faults;
    EXPECT_FALSE(ReadLayout(Json::parse(c.json), faults).has_value());
    // Guards the access to the first fault below. Only that one is compared, and as a part of the
    // message.
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
  }
}
}  // namespace
