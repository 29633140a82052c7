// The kept list of components of a type answers as the full search does, in the same
// order, through every change a frame can bring: objects made, switched off and on,
// given a component, destroyed, moved to the persistent scene, a scene loaded beside.

#include <functional>

#include <gtest/gtest.h>

#include "platform/runtime/ObjectsOfType.h"
#include "support/Recorder.h"

using namespace Platform;
using TestSupport::Log;
using TestSupport::Recorder;

namespace
{
// Runs a kept ObjectsOfType<Recorder> list and Engine::FindObjectsOfType side by side and expects
// the same pointers in the same order. The scene builders and the Make helpers attach a Recorder
// to what they create, so both have something to find. One test takes a single list through a
// chain of changes that build on each other; the other asks one list about two engines in turn.
constexpr float FRAME = 1.0F / 60.0F;

class ObjectsOfTypeTest : public ::testing::Test
{
 protected:
  ObjectsOfTypeTest()
  {
    engine.Scenes().RegisterScene("Level", [this](Scene& _scene) { Make(_scene, "LevelRoot"); });
    engine.Scenes().RegisterScene("Extra", [this](Scene& _scene) { Make(_scene, "ExtraRoot"); });
    engine.Scenes().LoadScene("Level");
  }
  GameObject& Make(Scene& _scene, const std::string& _name)
  {
    GameObject& object = _scene.CreateGameObject(_name);
    object.AddComponent<Recorder>(log, _name);
    return object;
  }
  GameObject& Make(const std::string& _name) { return Make(*engine.Scenes().GetActiveScene(), _name); }

  Engine engine;
  std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(ObjectsOfTypeTest, AnswersAsTheSearchDoesThroughEveryChange)
{
  // One list serves the whole chain; a fresh one for each change would hold no outdated answer to
  // catch.
  ObjectsOfType<Recorder> kept;
  GameObject* second = nullptr;
  GameObject* third = nullptr;
  struct Change
  {
    const char* what;
    std::function<void()> apply;
  };
  // The order of the entries matters. They capture by reference, so second and third are null
  // until "objects made" has run, and Second stays switched off from the child entry onward. At
  // the sibling move the roots are LevelRoot, Second and Third, so index 5 lies past the last one,
  // 2.
  const std::vector<Change> changes = {
      {"nothing yet", [] {}},
      {"objects made", [&] { second = &Make("Second"), third = &Make("Third"); }},
      {"one switched off", [&] { second->SetActive(false); }},
      {"switched on again", [&] { second->SetActive(true); }},
      {"a second component on an object", [&] { third->AddComponent<Recorder>(log, "ThirdAgain"); }},
      {"a child under an inactive parent",
       [&]
       {
         // Created while Second is still on, so Child is switched off through its parent alone.
         GameObject* child = GameObject::Create("Child", &second->transform());
         child->AddComponent<Recorder>(log, "Child");
         second->SetActive(false);
       }},
      {"the first root moved last", [&] { engine.FindGameObject("LevelRoot")->transform().SetSiblingIndex(5); }},
      {"one destroyed at the frame's end",
       [&]
       {
         Object::Destroy(third);
         engine.StepFrame(FRAME);
       }},
      {"one kept across scenes", [&] { engine.MarkPersistent(*engine.FindGameObject("LevelRoot")); }},
      {"a scene loaded beside", [&] { engine.Scenes().LoadScene("Extra", LoadSceneMode::Additive); }},
      {"a single load replacing both", [&] { engine.Scenes().LoadScene("Level"); }},
  };
  for (const Change& change : changes)
  {
    SCOPED_TRACE(change.what);
    change.apply();
    EXPECT_EQ(kept.Find(engine), engine.FindObjectsOfType<Recorder>());
    EXPECT_EQ(kept.Find(engine), engine.FindObjectsOfType<Recorder>()) << "asked again without a change";
  }
}

TEST_F(ObjectsOfTypeTest, AnotherEngineIsSearchedAfresh)
{
  ObjectsOfType<Recorder> kept;
  EXPECT_EQ(kept.Find(engine).size(), 1U);
  {
    // This engine is gone before the last Find, so the list must give up its empty answer and
    // return to the first engine's Recorder.
    Engine other;
    other.Scenes().CreateScene("Empty");
    EXPECT_TRUE(kept.Find(other).empty());
  }
  EXPECT_EQ(kept.Find(engine), engine.FindObjectsOfType<Recorder>());
}
}  // namespace
