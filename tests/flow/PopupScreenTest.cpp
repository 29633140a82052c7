// Screen files: every shipped one reads cleanly, the popup settings reach the popup, a
// close button must be a button of the layout, and the kit's sample screen fits and stays
// readable in a portrait phone window and a landscape desktop window.

#include <filesystem>

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "flow/PopupScreen.h"
#include "flow/PopupTemplates.h"
#include "flow/UI_PopupBasic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace
{
using namespace PopupTest;
using Json = nlohmann::ordered_json;
using Morvel::PopupScreen;
using Morvel::PopupTemplates;

TEST(PopupScreenTest, EveryShippedScreenFileReadsWithoutFaults)
{
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Platform::Resources::Root() / "screens"))
  {
    // Other files may lie in the folder; subfolders are not searched.
    if (entry.path().extension() != ".json")
    {
      continue;
    }
    ++files;
    // Read takes the path without its extension: kit_sample.json becomes "screens/kit_sample".
    const std::string path = "screens/" + entry.path().stem().string();
    SCOPED_TRACE(path);
    std::vector<std::string> faults;
    EXPECT_TRUE(PopupScreen::Read(path, Platform::UITheme::Defaults(), faults).has_value());
    // Comparing with an empty list, not just testing for emptiness, prints the faults when this
    // fails.
    EXPECT_EQ(faults, std::vector<std::string>{});
  }
  // Guards against passing with nothing read, for example when the folder is empty.
  EXPECT_GE(files, 2);
}

TEST(PopupScreenTest, ThePopupSettingsAndTheirFaults)
{
  // A valid screen that each case below copies and spoils in one place, so a fault can only come
  // from that change.
  const Json screen = Json::parse(R"({
    "popup": {"clone": false, "dismissable": "NO", "modal": true, "darkened": true, "show": "FadeIn",
              "hide": "SlideOutToBottom", "speed": 2, "closeButton": "Close", "backKeyCloses": true},
    "layout": {"type": "group", "children": [{"type": "button", "name": "Close", "text": "X"},
                                             {"type": "label", "name": "Title"}]}})");
  std::vector<std::string> faults;
  const std::optional<PopupScreen> read = PopupScreen::FromJson(screen, Platform::UITheme::Defaults(), faults);
  // The message looks at the first fault only if there is one, as the read could fail with an
  // empty list.
  ASSERT_TRUE(read.has_value()) << (faults.empty() ? "" : faults[0]);
  EXPECT_FALSE(read->Popup.Clone);
  EXPECT_EQ(read->Popup.Dismissable, ePopupDismissableType::NO);
  EXPECT_EQ(read->Popup.Show, Popup::PopupShowAnims::FadeIn);
  EXPECT_EQ(read->Popup.Hide, Popup::PopupHideAnims::SlideOutToBottom);
  EXPECT_EQ(read->Popup.AnimationSpeed, 2.0F);

  struct Case
  {
    const char* what;
    const char* pointer;
    Json value;
    const char* fault;
  };
  const std::vector<Case> cases = {
      {"a close button that is a label", "/popup/closeButton", "Title",
       "popup.closeButton: the layout has no button named \"Title\""},
      {"a back button that is not there", "/popup/backButton", "Back",
       "popup.backButton: the layout has no button named \"Back\""},
      {"a style that is none", "/popup/show", "SpinIn", "popup.show: unknown show style \"SpinIn\""},
      {"a dismissable type that is none", "/popup/dismissable", "MAYBE", "unknown dismissable type \"MAYBE\""},
      {"no layout", "/layout", nullptr, "layout"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // A fresh copy each time keeps one case's change out of the next.
    Json changed = screen;
    // A null value means the layout is removed; any other value is written at the pointer, which
    // also creates a key the screen lacks, such as backButton.
    if (c.value.is_null())
    {
      changed.erase("layout");
    }
    else
    {
      changed[Json::json_pointer(c.pointer)] = c.value;
    }
    // The same list is passed each time without being cleared and its first entry is then checked,
    // so this relies on FromJson starting the list afresh.
    EXPECT_FALSE(PopupScreen::FromJson(changed, Platform::UITheme::Defaults(), faults).has_value());
    ASSERT_FALSE(faults.empty());
    // Only part of the message is compared, so the wording around it can change.
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
  }
}

TEST_F(PopupFixture, AScreenFileBecomesAPopupWithItsButtonsWired)
{
  // The theme is global and is set before the screen is registered; the last line of the test
  // takes it away again for later tests.
  Platform::UITheme::SetCurrent(Platform::UITheme::Defaults());
  const Platform::Prefab* sample = PopupTemplates::Register<Morvel::UI_PopupBasic>("screens/kit_sample");
  ASSERT_NE(sample, nullptr);
  Boot({}, false);
  // Added after the manager has woken, unlike the definitions Boot makes, and still usable at
  // once.
  Popup* source = Manager().AddDefinition(ePopup::Store, *sample);
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->HasDarkeningPanel());
  Popup* shown = Manager().Show(source, false);
  Seconds(0.5F);  // it slides in
  ASSERT_EQ(shown->GetStatus(), Popup::eStatus::Shown);
  ASSERT_NE(shown->m_closeButton.Get(), nullptr);
  EXPECT_EQ(shown->m_closeButton->GetName(), "Close");
  EXPECT_NE(shown->Widget<Platform::Toggle>("Vibration"), nullptr);
  // Two ways to get null: "Play" exists but is no toggle, "Nothing" does not exist. The log
  // separates them.
  EXPECT_EQ(shown->Widget<Platform::Toggle>("Play"), nullptr);
  EXPECT_TRUE(log->Contains("The widget 'Play' has no Toggle"));
  EXPECT_EQ(shown->Widget<Platform::Button>("Nothing"), nullptr);
  EXPECT_TRUE(log->Contains("The screen has no widget 'Nothing' (Button)"));
  PressKey(SDL_SCANCODE_ESCAPE);  // the back key closes it through its close button
  Frames(1);
  // Still hiding after one frame, so the popup exists and its status can be read.
  EXPECT_EQ(shown->GetStatus(), Popup::eStatus::Hiding);
  Platform::UITheme::SetCurrent(std::nullopt);
}

// The sample screen holds every kind of piece; laid out in each window, everything is
// inside the window, no two things the player presses overlap, and every text is tall
// enough to read.
TEST_F(PopupFixture, TheSampleScreenFitsAndReadsInAPhoneWindowAndADesktopWindow)
{
  Platform::UITheme::SetCurrent(Platform::UITheme::Defaults());
  const Platform::Prefab* sample = PopupTemplates::Register<Morvel::UI_PopupBasic>("screens/kit_sample");
  ASSERT_NE(sample, nullptr);
  struct Case
  {
    const char* what;
    Platform::Vector2 window;
    float smallestText;  // pixels
  };
  const Case cases[] = {{"portrait phone", {540, 960}, 16.0F}, {"landscape desktop", {1920, 1080}, 18.0F}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // Each window gets its own engine and manager, while the registered template is shared by
    // both.
    engine.reset();
    engine = std::make_unique<Platform::Engine>();
    Platform::UISystem& system = Platform::UISystem::Of(*engine);
    // Set before Boot, so the popup is laid out for this window from its first frame.
    system.SetScreenSize(c.window);
    std::vector<Platform::UIDrawItem> drawn;
    // Each call replaces the list, so the checks see the last frame drawn.
    system.SetDrawSink([&drawn](const std::vector<Platform::UIDrawItem>& _items) { drawn = _items; });
    Boot({}, false);
    Popup* shown = Manager().Show(Manager().AddDefinition(ePopup::Store, *sample), false);
    // 36 frames let the slide finish; a popup still moving could lie partly outside the window and
    // fail the checks.
    Seconds(0.6F);
    ASSERT_EQ(shown->GetStatus(), Popup::eStatus::Shown);
    ASSERT_FALSE(drawn.empty());
    for (const Platform::UIDrawItem& item : drawn)
    {
      // Skips what cannot be seen: fully transparent items and those whose opposite corners
      // coincide.
      if (item.color.a <= 0.0F || item.corners[0] == item.corners[2])
      {
        continue;
      }
      // Half a pixel of slack absorbs rounding: in the 540 wide window an item may reach 540.5.
      if (item.corners[0].x < -0.5F || item.corners[2].x > c.window.x + 0.5F || item.corners[0].y < -0.5F ||
          item.corners[2].y > c.window.y + 0.5F)
      {
        // The darkening panel covers the canvas, which is the window: nothing else may leave it.
        ADD_FAILURE() << "drawn outside the window: " << (item.text.empty() ? "a quad" : item.text) << " "
                      << item.corners[0].x << "," << item.corners[0].y << " - " << item.corners[2].x << ","
                      << item.corners[2].y;
      }
      if (item.kind == Platform::UIDrawItem::Kind::Text)
      {
        EXPECT_GE(item.fontSizePixels, c.smallestText) << item.text;
      }
    }
    std::vector<std::pair<std::string, std::array<Platform::Vector3, 4>>> pressable;
    // Searching for the base class gathers buttons, toggles and any other pressable piece in one
    // list.
    for (Platform::Selectable* selectable : shown->gameObject().GetComponentsInChildren<Platform::Selectable>())
    {
      pressable.emplace_back(selectable->GetName(),
                             selectable->GetComponent<Platform::RectTransform>()->GetWorldCorners());
    }
    // Without a minimum the overlap check below would pass on an empty list.
    ASSERT_GE(pressable.size(), 6U);
    for (size_t a = 0; a < pressable.size(); ++a)
    {
      // Starting after a compares each pair once: six pieces make 15 pairs.
      for (size_t b = a + 1; b < pressable.size(); ++b)
      {
        const auto& ra = pressable[a].second;
        const auto& rb = pressable[b].second;
        // Two boxes are apart if one ends before the other begins on either axis. Touching edges
        // count as apart: x from 0 to 100 beside 100 to 200 passes.
        const bool apart = ra[2].x <= rb[0].x || rb[2].x <= ra[0].x || ra[2].y <= rb[0].y || rb[2].y <= ra[0].y;
        EXPECT_TRUE(apart) << pressable[a].first << " overlaps " << pressable[b].first;
      }
    }
  }
  Platform::UITheme::SetCurrent(std::nullopt);
}
}  // namespace
