// Scene loading: single and additive, at once and over frames, notifications, the
// scene list, surviving objects, unloading, and template instantiation.

#include <gtest/gtest.h>

#include "support/ConsoleCapture.h"
#include "support/Recorder.h"

using namespace Platform;
using TestSupport::Log;
using TestSupport::Recorder;

namespace
{
// Loads, unloads and instantiates through the engine, and checks the outcome by scene names,
// listener events and Recorder components. The fixture registers three scenes whose builders each
// make one root named after the scene, and LoadedNames turns the scene list into text that also
// shows a load still in progress. Outside a frame a plain load completes at once, while
// asynchronous work needs StepFrame to move on. The prefab tests further down use a small car
// built in code, and the last test covers the errors for resource paths.
constexpr float FRAME = 1.0F / 60.0F;

class SceneTest : public ::testing::Test
{
 protected:
  SceneTest()
  {
    for (const char* name : {"Boot", "Level01", "Level02"})
    {
      const std::string scene = name;
      // The builder runs later, when the scene is loaded, so it copies the name rather than
      // referring to the loop's local string, which is gone by then.
      engine.Scenes().RegisterScene(scene,
                                    [this, scene](Scene& _scene)
                                    {
                                      GameObject& root = _scene.CreateGameObject(scene + "Root");
                                      root.AddComponent<Recorder>(log, scene);
                                    });
    }
    // Both listeners write to the same list, so the order of unloading against loading can be
    // checked as well as the fact of each.
    engine.Scenes().AddSceneLoadedListener([this](Scene& _scene, LoadSceneMode _mode)
                                           { events.push_back("loaded " + _scene.name() + " " + ToString(_mode)); });
    engine.Scenes().AddSceneUnloadedListener([this](const Scene& _scene)
                                             { events.push_back("unloaded " + _scene.name()); });
  }

  std::vector<std::string> LoadedNames()
  {
    std::vector<std::string> names;
    for (int i = 0; i < engine.Scenes().sceneCount(); ++i)
    {
      // A scene being loaded asynchronously is already in the list and counted by sceneCount;
      // isLoaded tells it apart from a finished one.
      const Scene* scene = engine.Scenes().GetSceneAt(i);
      names.push_back(scene->name() + (scene->isLoaded() ? "" : " (loading)"));
    }
    return names;
  }

  Engine engine;
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::vector<std::string> events;
};
}  // namespace

TEST_F(SceneTest, SingleLoadReplacesEveryLoadedSceneAdditiveAddsBeside)
{
  engine.Scenes().LoadScene("Boot");
  engine.Scenes().LoadScene("Level01", LoadSceneMode::Additive);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot", "Level01"}));
  EXPECT_EQ(engine.Scenes().GetActiveScene()->name(), "Boot") << "additive loads keep the active scene";

  // A single load takes both scenes away before the new one is announced: the events read unloaded
  // Boot, unloaded Level01, loaded Level02.
  engine.Scenes().LoadScene("Level02");
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level02"}));
  EXPECT_EQ(engine.Scenes().GetActiveScene()->name(), "Level02");
  EXPECT_EQ(events, (std::vector<std::string>{"loaded Boot Single", "loaded Level01 Additive", "unloaded Boot",
                                              "unloaded Level01", "loaded Level02 Single"}));
  EXPECT_EQ(engine.FindGameObject("BootRoot"), nullptr);
}

TEST_F(SceneTest, ALoadAskedForDuringAFrameHappensAtItsEnd)
{
  class Loader : public Component
  {
   public:
    void Update() override
    {
      // m_done takes the result of LoadScene, so the request is made once if it is accepted.
      // Reading sceneCount straight after it shows the delay: the count is still 1 inside Update
      // and the second scene appears only once the frame has ended.
      if (!m_done)
      {
        m_done = Engine::Current().Scenes().LoadScene("Level01", LoadSceneMode::Additive);
        m_sceneCountAfterRequest = Engine::Current().Scenes().sceneCount();
      }
    }
    bool m_done = false;
    int m_sceneCountAfterRequest = -1;
  };
  engine.Scenes().LoadScene("Boot");
  auto* loader = GameObject::Create("Loader")->AddComponent<Loader>();
  engine.StepFrame(FRAME);
  EXPECT_EQ(loader->m_sceneCountAfterRequest, 1);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot", "Level01"}));
}

// With three load frames the progress reads 0.3, 0.6 and 1.0. The first two are thirds of 0.9, the
// value at which a load waits for activation; the last frame activates the scene and jumps to 1.
// The completion callback must run once, with the operation already done.
TEST_F(SceneTest, AsynchronousLoadProgressesOverFramesThenCompletes)
{
  engine.Scenes().LoadScene("Boot");
  engine.Scenes().SetAsyncLoadFrames(3);
  auto operation = engine.Scenes().LoadSceneAsync("Level01", LoadSceneMode::Additive);
  ASSERT_TRUE(operation);
  int completions = 0;
  operation->OnCompleted(
      [&](AsyncOperation& _op)
      {
        ++completions;
        EXPECT_TRUE(_op.isDone());
      });
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot", "Level01 (loading)"}));

  std::vector<float> progress;
  while (!operation->isDone())
  {
    engine.StepFrame(FRAME);
    progress.push_back(operation->progress());
    // Ends the test if the load never completes, as the loop around it would otherwise run
    // forever.
    ASSERT_LT(progress.size(), 10U);
  }
  EXPECT_EQ(progress.size(), 3U);
  EXPECT_NEAR(progress[0], 0.3F, 1e-6F);
  EXPECT_NEAR(progress[1], 0.6F, 1e-6F);
  EXPECT_FLOAT_EQ(progress[2], 1.0F);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot", "Level01"}));
  EXPECT_EQ(events.back(), "loaded Level01 Additive");
}

TEST_F(SceneTest, AsynchronousLoadWaitsWhileActivationIsHeld)
{
  engine.Scenes().LoadScene("Boot");
  auto operation = engine.Scenes().LoadSceneAsync("Level01");
  // Set before any frame is stepped, so the load cannot activate first. Ten frames leave it at
  // 0.9, and because this is a single load, Boot is replaced only after the flag is released.
  operation->allowSceneActivation = false;
  engine.StepFrames(10, FRAME);
  EXPECT_FALSE(operation->isDone());
  EXPECT_NEAR(operation->progress(), 0.9F, 1e-6F);
  operation->allowSceneActivation = true;
  engine.StepFrame(FRAME);
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level01"}));
}

TEST_F(SceneTest, SurvivingObjectsStayAcrossASingleLoad)
{
  engine.Scenes().LoadScene("Boot");
  GameObject* manager = engine.FindGameObject("BootRoot");
  GameObject* child = GameObject::Create("Child", &manager->transform());
  // Persistence belongs to a whole tree, so asking for the child carries BootRoot over too.
  engine.MarkPersistent(*child);  // marks its root, with a warning
  // A Ref tests false once its object is gone, so survival can be checked without touching a
  // pointer that may be dead.
  const Ref<GameObject> weak(manager);
  engine.Scenes().LoadScene("Level01");
  ASSERT_TRUE(weak);
  EXPECT_EQ(&weak->scene(), &engine.Scenes().PersistentScene());
  EXPECT_EQ(engine.FindGameObject("Child"), child);
  // The two are the Recorder on the surviving BootRoot and the one on the new Level01Root; Child
  // has none.
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 2U) << "found in the loaded and the persistent scene";
}

// A refused unload returns null instead of an operation, both for the only loaded scene and for a
// name that is not loaded. Once Level01 stands beside it, Boot can go, but it takes a frame.
TEST_F(SceneTest, UnloadingIsAsynchronousAndRefusesTheLastScene)
{
  TestSupport::ConsoleCapture console;
  engine.Scenes().LoadScene("Boot");
  EXPECT_EQ(engine.Scenes().UnloadSceneAsync("Boot"), nullptr);
  EXPECT_TRUE(console.Contains("last loaded scene"));
  EXPECT_EQ(engine.Scenes().UnloadSceneAsync("Nowhere"), nullptr);

  engine.Scenes().LoadScene("Level01", LoadSceneMode::Additive);
  // Boot is still the active scene here, since the additive load did not change that, so unloading
  // it also forces the choice of a new active scene.
  auto operation = engine.Scenes().UnloadSceneAsync("Boot");
  ASSERT_TRUE(operation);
  EXPECT_FALSE(operation->isDone());
  engine.StepFrame(FRAME);
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level01"}));
  EXPECT_EQ(engine.Scenes().GetActiveScene()->name(), "Level01") << "the active scene moves to a loaded one";
  EXPECT_EQ(events.back(), "unloaded Boot");
}

// Both ways of loading must refuse an unregistered name, with false or null, and leave the scene
// list empty.
TEST_F(SceneTest, UnknownScenesAreReportedNotLoaded)
{
  TestSupport::ConsoleCapture console;
  EXPECT_FALSE(engine.Scenes().LoadScene("Missing"));
  EXPECT_EQ(engine.Scenes().LoadSceneAsync("Missing"), nullptr);
  EXPECT_TRUE(console.Contains("'Missing'"));
  EXPECT_EQ(engine.Scenes().sceneCount(), 0);
}

// GameObject::Create takes no scene, so the active one decides. Boot would receive the object if
// SetActiveScene had no effect.
TEST_F(SceneTest, ActiveSceneCanBeChangedAndDecidesWhereNewObjectsGo)
{
  engine.Scenes().LoadScene("Boot");
  engine.Scenes().LoadScene("Level01", LoadSceneMode::Additive);
  Scene* level = engine.Scenes().GetSceneByName("Level01");
  ASSERT_TRUE(engine.Scenes().SetActiveScene(level));
  EXPECT_EQ(&GameObject::Create("New")->scene(), level);
}

// Templates --------------------------------------------------------------------------

namespace
{
class Wheel : public Component
{
 public:
  float radius = 0.0F;
};

class Car : public Component
{
 public:
  // Counts the wheels at the moment of waking. The builder adds Car before it creates either
  // wheel, so a count of 2 is possible only if Awake is held back until the builder has finished;
  // waking at once would give 0.
  void Awake() override { wheelsAtAwake = static_cast<int>(gameObject().GetComponentsInChildren<Wheel>().size()); }
  int wheelsAtAwake = -1;
  int colour = 0;
  Wheel* frontWheel = nullptr;  // wired by the builder
};

// Registers the builder under its path and returns the prefab. The builder runs for each instance,
// so the values and pointers it sets belong to that instance alone.
const Prefab& CarPrefab()
{
  return Resources::RegisterPrefab("tests/prefabs/car",
                                   [](GameObject& _root)
                                   {
                                     auto* car = _root.AddComponent<Car>();
                                     car->colour = 7;
                                     for (const char* name : {"Front", "Back"})
                                     {
                                       GameObject* wheel = GameObject::Create(name, &_root.transform());
                                       // The first letter of the name picks the end of the car:
                                       // Front lies at z 1.5, Back at -1.5.
                                       wheel->transform().SetLocalPosition({0.0F, 0.0F, name[0] == 'F' ? 1.5F : -1.5F});
                                       wheel->AddComponent<Wheel>()->radius = 0.4F;
                                     }
                                     // Looked up below this instance's own root, after the loop
                                     // has created the wheel, so frontWheel never points into
                                     // another copy.
                                     car->frontWheel =
                                         _root.transform().Find("Front")->gameObject().GetComponent<Wheel>();
                                   });
}
}  // namespace

// One instance is made from the returned prefab and one by path, which must lead to the same
// template. The first stands under a parent at x 10, so its front wheel, at local z 1.5, ends up
// at (10, 0, 1.5).
TEST_F(SceneTest, InstantiateBuildsAFreshTreeWithItsConfiguredValues)
{
  const Prefab& prefab = CarPrefab();
  GameObject* parent = GameObject::Create("Garage");
  parent->transform().SetPosition({10.0F, 0.0F, 0.0F});
  GameObject* first = prefab.Instantiate(&parent->transform());
  GameObject* second = Resources::LoadPrefab("tests/prefabs/car")->Instantiate();

  auto* car = first->GetComponent<Car>();
  EXPECT_EQ(car->wheelsAtAwake, 2) << "the whole tree exists before the first component wakes";
  EXPECT_EQ(car->colour, 7);
  EXPECT_EQ(first->GetName(), "car(Clone)");
  EXPECT_EQ(first->GetPrefab(), &prefab);
  EXPECT_EQ(car->frontWheel->transform().position(), Vector3(10.0F, 0.0F, 1.5F))
      << "local values kept under the parent";

  // Changing one instance's wheel must leave the other at the 0.4 set by the builder.
  car->frontWheel->radius = 1.0F;
  EXPECT_FLOAT_EQ(second->GetComponent<Car>()->frontWheel->radius, 0.4F) << "instances share nothing";
  EXPECT_NE(second->GetComponent<Car>()->frontWheel, car->frontWheel);
}

TEST_F(SceneTest, GetComponentsInChildrenSearchesTheObjectFirstThenDepthFirst)
{
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", &root->transform());
  GameObject* a1 = GameObject::Create("A1", &a->transform());
  GameObject* b = GameObject::Create("B", &root->transform());
  // Components are added in an order unlike the tree's, so the expected Root, A, A1, B can come
  // only from walking the hierarchy. A1 before B shows that a branch is finished before the next
  // sibling.
  for (GameObject* object : {b, a1, root, a})
  {
    object->AddComponent<Recorder>(log, object->GetName());
  }
  b->SetActive(false);
  std::vector<std::string> order;
  for (Recorder* recorder : root->GetComponentsInChildren<Recorder>(true))
  {
    order.push_back(recorder->Label());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Root", "A", "A1", "B"}));
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 3U) << "inactive children skipped by default";
  // The upward search begins at the object itself, so A1 finds its own Recorder and not that of A.
  EXPECT_EQ(a1->GetComponentInParent<Recorder>()->Label(), "A1");
}

TEST(ResourcesTest, MissingAndEscapingPathsAreClearErrorsNamingThePath)
{
  Engine engine;
  TestSupport::ConsoleCapture console;
  std::string error;
  EXPECT_FALSE(Resources::LoadText("cars/ai/does_not_exist", &error));
  EXPECT_NE(error.find("cars/ai/does_not_exist"), std::string::npos);
  // The expected message concerns the form of the path, not a file that was not found: a path
  // leading out through ".." is refused as such.
  EXPECT_FALSE(Resources::LoadText("../CMakeLists.txt", &error));
  EXPECT_NE(error.find("must be relative"), std::string::npos);
  EXPECT_FALSE(Resources::LoadPrefab("cars/prefabs/none", &error));
  EXPECT_NE(error.find("cars/prefabs/none"), std::string::npos);
}
