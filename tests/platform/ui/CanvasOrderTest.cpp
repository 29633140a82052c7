// Which canvases the interface draws and in which order, now that they are listed as they
// are switched on and off instead of being searched for: sorting order first, then the
// persistent scene over the level, then the canvas switched on later on top; switched-off,
// inactive, destroyed and nested canvases are never roots.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UIHierarchy.h"

using namespace Platform;

namespace
{
// Creates the object without naming an engine, so it lands in whichever engine is current. A test
// must therefore construct its Engine before calling this. The order is set after the canvas is
// already switched on, so the sorting has to use the value at listing time. The returned pointer
// is not the caller's to delete.
Canvas* MakeCanvas(const std::string& _name, int _order = 0)
{
  Canvas* canvas = GameObject::Create(_name)->AddComponent<Canvas>();
  canvas->SetSortingOrder(_order);
  return canvas;
}

// Reduces the sorted roots to object names, bottom first, so a failed comparison prints readable
// names instead of addresses.
std::vector<std::string> RootNames(const Engine& _engine)
{
  std::vector<Canvas*> roots;
  UIHierarchy::SortedRootCanvases(_engine, roots);
  std::vector<std::string> names;
  for (const Canvas* canvas : roots)
  {
    names.push_back(canvas->gameObject().GetName());
  }
  return names;
}

struct OrderCase
{
  const char* name;
  // Takes the engine because some cases mark objects persistent or step a frame; the others ignore
  // it.
  std::function<void(Engine&)> arrange;
  std::vector<std::string> expected;  // bottom first
};
}  // namespace

TEST(CanvasOrderTest, RootCanvasesComeOutBottomFirst)
{
  const OrderCase cases[] = {
      {"a higher sorting order is on top whatever the creation order",
       [](Engine&)
       {
         // Created as 5, -1, 0 and expected as -1, 0, 5, so neither creation order nor its reverse
         // would pass.
         MakeCanvas("Top", 5);
         MakeCanvas("Bottom", -1);
         MakeCanvas("Middle", 0);
       },
       {"Bottom", "Middle", "Top"}},
      {"equal orders keep the order they were switched on",
       [](Engine&)
       {
         MakeCanvas("First");
         MakeCanvas("Second");
       },
       {"First", "Second"}},
      {"a screen switched off and on again comes out on top of its equals",
       [](Engine&)
       {
         // Popup is made first and by the previous case would stay below Screen. Switching it off
         // and on makes it the latest arrival, which moves it to the top.
         Canvas* popup = MakeCanvas("Popup");
         MakeCanvas("Screen");
         popup->gameObject().SetActive(false);
         popup->gameObject().SetActive(true);
       },
       {"Screen", "Popup"}},
      {"the persistent scene's canvas stays over the level's at an equal order",
       [](Engine& _engine)
       {
         // The persistent canvas is switched on first, so arrival order alone would put it at the
         // bottom. Coming out last shows that the scene is compared before arrival.
         _engine.MarkPersistent(MakeCanvas("Persistent")->gameObject());
         MakeCanvas("Level");
       },
       {"Level", "Persistent"}},
      {"a sorting order still beats the persistent scene",
       [](Engine& _engine)
       {
         // Level has order 1 against 0, so the sorting order decides before the scene is looked
         // at.
         _engine.MarkPersistent(MakeCanvas("Persistent")->gameObject());
         MakeCanvas("Level", 1);
       },
       {"Persistent", "Level"}},
      {"a switched-off canvas, an inactive object and a destroyed canvas are not drawn",
       [](Engine& _engine)
       {
         MakeCanvas("Off")->SetEnabled(false);
         MakeCanvas("Inactive")->gameObject().SetActive(false);
         // Destroy only schedules the removal, so without the frame step below this canvas would
         // still be there when the roots are listed.
         Object::Destroy(&MakeCanvas("Destroyed")->gameObject());
         MakeCanvas("Kept");
         _engine.StepFrame(1.0F / 60.0F);  // the destruction happens at the end of the frame
       },
       {"Kept"}},
      {"a canvas under an inactive parent is not drawn until the parent is active",
       [](Engine&)
       {
         // The holder is switched off before the child exists, so the canvas is added to an object
         // that is already inactive through its parent. Shown sits under an active plain object,
         // which proves that having a parent does not by itself stop a canvas from being a root.
         GameObject* holder = GameObject::Create("Holder");
         holder->SetActive(false);
         GameObject* child = GameObject::Create("Child", &holder->transform());
         child->AddComponent<Canvas>();
         GameObject* later = GameObject::Create("LaterHolder");
         GameObject::Create("Shown", &later->transform())->AddComponent<Canvas>();
       },
       {"Shown"}},
      {"a canvas inside another is part of it, also after being moved in",
       [](Engine&)
       {
         Canvas* outer = MakeCanvas("Outer");
         // Nested is a canvas added when already below Outer. Moved starts as a root of its own
         // with order 9 and is reparented afterwards, so being a root has to be judged again after
         // a move.
         RectTransform::Create("Nested", &outer->rectTransform())->gameObject().AddComponent<Canvas>();
         Canvas* moved = MakeCanvas("Moved", 9);
         moved->transform().SetParent(&outer->transform());
       },
       {"Outer"}},
  };
  for (const OrderCase& test : cases)
  {
    SCOPED_TRACE(test.name);
    // Each case gets its own engine, so canvases of an earlier case cannot show up in the next. It
    // must exist before arrange runs, since the canvases are created in the current engine.
    Engine engine;
    test.arrange(engine);
    EXPECT_EQ(RootNames(engine), test.expected);
  }
}

TEST(CanvasOrderTest, AnEngineWithoutCanvasesHasNothingToDraw)
{
  Engine engine;
  GameObject::Create("Plain");
  // A plain object brings no registry into being, and Find reports that with null. Listing the
  // roots and building the draw list must both cope with it and come out empty.
  EXPECT_EQ(CanvasRegistry::Find(engine), nullptr);
  EXPECT_TRUE(RootNames(engine).empty());
  UIDrawList list;
  EXPECT_TRUE(list.Build(engine).empty());
}

TEST(CanvasOrderTest, ACanvasOfAnotherEngineLeavesTheRegistryItJoined)
{
  Engine first;
  Canvas* canvas = MakeCanvas("First");
  {
    Engine second;  // current while it lives
    MakeCanvas("Second");
    // The canvas belongs to the first engine but is switched off while the second is current. It
    // has to leave the registry it joined, not the current engine's, so Second is still listed
    // there and the first engine's list is empty afterwards.
    canvas->SetEnabled(false);
    EXPECT_EQ(RootNames(second), std::vector<std::string>{"Second"});
  }
  EXPECT_TRUE(RootNames(first).empty());
  // Switched on again after the second engine is gone, the canvas goes back to its own engine's
  // list.
  canvas->SetEnabled(true);
  EXPECT_EQ(RootNames(first), std::vector<std::string>{"First"});
}

TEST(CanvasOrderTest, TheDrawListFollowsTheCanvasOrderAndReusesItsStorage)
{
  Engine engine;
  // The higher canvas is created first, so creation order and drawing order disagree.
  Canvas* top = MakeCanvas("Top", 2);
  Canvas* bottom = MakeCanvas("Bottom", 1);
  for (Canvas* canvas : {top, bottom})
  {
    // One image per canvas gives exactly one draw item each, hence the two items expected below.
    RectTransform::Create("Image", &canvas->rectTransform())->gameObject().AddComponent<Image>();
  }
  UIDrawList list;
  const std::vector<UIDrawItem>& items = list.Build(engine);
  ASSERT_EQ(items.size(), 2U);
  EXPECT_EQ(items[0].sortingOrder, 1);
  EXPECT_EQ(items[1].sortingOrder, 2);
  // The address is taken before the second Build, because that call refills the list. Going from
  // two items to one needs no more room, so the address must not change.
  const UIDrawItem* storage = items.data();
  bottom->gameObject().SetActive(false);
  const std::vector<UIDrawItem>& again = list.Build(engine);
  ASSERT_EQ(again.size(), 1U);
  EXPECT_EQ(again[0].sortingOrder, 2);
  EXPECT_EQ(again.data(), storage) << "the second frame reuses the first one's storage";
}
