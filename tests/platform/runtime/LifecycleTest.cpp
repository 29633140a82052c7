// The component lifecycle: wake before start, start before the first frame, enabling
// with the hierarchy, deferred destruction, and what weak references read afterwards.

#include <gtest/gtest.h>

#include "support/Recorder.h"

using namespace Platform;
using TestSupport::Filter;
using TestSupport::Log;
using TestSupport::Recorder;

namespace
{
// Checks the order in which components hear their lifecycle calls: recorders append entries such
// as "A:Awake" to one shared log, which the tests compare with the expected sequence. Waking and
// enabling happen inside the call that causes them, such as AddComponent or SetActive, while
// Start, the update steps and removal wait for StepFrame. Tests that care only for later calls
// clear the log after setting up. Some components defined here switch objects off or destroy them
// in the middle of a pass, to show that the rest of the pass still goes right.
constexpr float FRAME = 1.0F / 60.0F;

class LifecycleTest : public ::testing::Test
{
 protected:
  Engine engine;
  std::shared_ptr<Log> log = std::make_shared<Log>();

  // The label tells recorders apart in the shared log. Frame steps are left out unless _frames is
  // set, as they would otherwise crowd the tests that compare the whole log.
  Recorder* AddRecorder(GameObject& _object, const std::string& _label, bool _frames = false)
  {
    auto* recorder = _object.AddComponent<Recorder>(log, _label);
    recorder->SetRecordFrames(_frames);
    return recorder;
  }
};
}  // namespace

TEST_F(LifecycleTest, AllComponentsOfALoadedSceneWakeBeforeAnyStarts)
{
  engine.Scenes().RegisterScene("Two",
                                [this](Scene& _scene)
                                {
                                  AddRecorder(_scene.CreateGameObject("A"), "A");
                                  AddRecorder(_scene.CreateGameObject("B"), "B");
                                });
  // The callback registered above runs in here, and both objects wake before the call returns.
  // Start waits for the next frame, so the Start of A can already rely on the Awake of B.
  ASSERT_TRUE(engine.Scenes().LoadScene("Two"));
  EXPECT_EQ(*log, (Log{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}));
  engine.StepFrame(FRAME);
  EXPECT_EQ(*log, (Log{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "A:Start", "B:Start"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstFixedUpdateAndUpdate)
{
  GameObject* object = GameObject::Create("Car");
  AddRecorder(*object, "C", true);
  // A frame of 0.02 s brings one FixedUpdate, so the second frame repeats the first without Start.
  engine.StepFrame(0.02F);
  engine.StepFrame(0.02F);
  EXPECT_EQ(*log, (Log{"C:Awake", "C:OnEnable", "C:Start", "C:FixedUpdate", "C:Update", "C:LateUpdate", "C:FixedUpdate",
                       "C:Update", "C:LateUpdate"}));
}

TEST_F(LifecycleTest, AddComponentWakesInsideTheCall)
{
  GameObject* object = GameObject::Create("Manager");
  AddRecorder(*object, "M");
  EXPECT_EQ(*log, (Log{"M:Awake", "M:OnEnable"}));
}

// Two switches are at work: the object's active state decides on Awake, and the component's own
// flag then decides on OnEnable and Start.
TEST_F(LifecycleTest, ADisabledComponentWakesButStartsOnlyWhenEnabled)
{
  GameObject* object = GameObject::Create("Object");
  object->SetActive(false);
  Recorder* recorder = AddRecorder(*object, "R");
  recorder->SetEnabled(false);
  EXPECT_TRUE(log->empty()) << "nothing wakes on an inactive object";
  object->SetActive(true);
  engine.StepFrame(FRAME);
  EXPECT_EQ(*log, (Log{"R:Awake"}));
  recorder->SetEnabled(true);
  engine.StepFrame(FRAME);
  EXPECT_EQ(*log, (Log{"R:Awake", "R:OnEnable", "R:Start"}));
}

// OnEnable and OnDisable mark changes of the combined state of the object and its parents, not of
// a single flag. Two objects are switched off here, yet the log holds one OnDisable.
TEST_F(LifecycleTest, EnablingFollowsTheActiveStateInTheHierarchy)
{
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", &parent->transform());
  Recorder* recorder = AddRecorder(*child, "C");
  engine.StepFrame(FRAME);
  log->clear();

  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(recorder->IsActiveAndEnabled());
  child->SetActive(false);  // already inactive in the hierarchy: no second OnDisable
  parent->SetActive(true);  // the child itself is still off
  EXPECT_EQ(*log, (Log{"C:OnDisable"}));
  child->SetActive(true);
  EXPECT_EQ(*log, (Log{"C:OnDisable", "C:OnEnable"}));
  engine.StepFrame(FRAME);
  EXPECT_EQ(Filter(*log, "C:Start").size(), 0U) << "Start runs only once";
}

// The child's own flag is on throughout, but waking waits until it is active in the hierarchy,
// that is, until the parent comes on.
TEST_F(LifecycleTest, AChildOfAnInactiveParentWakesWhenActivated)
{
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("Child", &parent->transform());
  AddRecorder(*child, "C");
  EXPECT_TRUE(log->empty());
  parent->SetActive(true);
  EXPECT_EQ(*log, (Log{"C:Awake", "C:OnEnable"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables)
{
  GameObject* inactive = GameObject::Create("Inactive");
  inactive->SetActive(false);
  GameObject* object = GameObject::Create("Object");
  AddRecorder(*object, "O");
  log->clear();
  // The object's own flag does not change; its new parent makes it inactive in the hierarchy, and
  // OnDisable comes inside the call.
  object->transform().SetParent(&inactive->transform());
  EXPECT_EQ(*log, (Log{"O:OnDisable"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame)
{
  class SelfDestroying : public Recorder
  {
   public:
    using Recorder::Recorder;
    void Update() override
    {
      Recorder::Update();
      // Asks for the whole object to go, not just this component. Both stay alive until the end of
      // the frame, so the rest of this Update and the LateUpdate can still use them.
      Object::Destroy(&gameObject());
    }
  };
  GameObject* object = GameObject::Create("Doomed");
  // Added without AddRecorder, which would have switched the recording of frame steps off.
  auto* recorder = object->AddComponent<SelfDestroying>(log, "D");
  const Ref<Recorder> weak(recorder);
  const Ref<GameObject> weakObject(object);
  engine.StepFrame(0.02F);  // Start, Update (asks for removal), LateUpdate still runs, then removal
  EXPECT_EQ(Filter(*log, "D:"), (Log{"D:Awake", "D:OnEnable", "D:Start", "D:FixedUpdate", "D:Update", "D:LateUpdate",
                                     "D:OnDisable", "D:OnDestroy"}));
  EXPECT_FALSE(weak);
  EXPECT_FALSE(weakObject);
  EXPECT_EQ(weak.Get(), nullptr);
  // Stays true after the object is gone, so a reference that lost its target can be told from one
  // that was never set.
  EXPECT_TRUE(weak.WasSet());
  EXPECT_EQ(engine.FindGameObject("Doomed"), nullptr);
}

TEST_F(LifecycleTest, DestroyWithADelayWaitsForGameTime)
{
  GameObject* object = GameObject::Create("Later");
  AddRecorder(*object, "L");
  const Ref<GameObject> weak(object);
  Object::Destroy(object, 0.5F);
  engine.StepFrames(25, 0.01F);  // 0.25 s
  EXPECT_TRUE(weak);
  // Brings the total to 0.55 s. Both checks keep 0.05 s or more away from the delay, so rounding
  // in the summed steps cannot decide them.
  engine.StepFrames(30, 0.01F);
  EXPECT_FALSE(weak);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenAndOnlyAwokenComponentsHearOnDestroy)
{
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", &parent->transform());
  GameObject* sleeping = GameObject::Create("Sleeping", &parent->transform());
  sleeping->SetActive(false);
  AddRecorder(*parent, "P");
  AddRecorder(*child, "C");
  AddRecorder(*sleeping, "S");
  const Ref<GameObject> weakChild(child);
  log->clear();
  // Asked for before the first frame, yet both Starts still come, as removal waits for the frame's
  // end. Then each object gets OnDisable and OnDestroy, the parent first. S never woke, so it
  // hears neither.
  Object::Destroy(parent);
  engine.StepFrame(FRAME);
  EXPECT_EQ(*log, (Log{"P:Start", "C:Start", "P:OnDisable", "P:OnDestroy", "C:OnDisable", "C:OnDestroy"}));
  EXPECT_FALSE(weakChild);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsItsObject)
{
  GameObject* object = GameObject::Create("Object");
  Recorder* first = AddRecorder(*object, "A");
  AddRecorder(*object, "B");
  // Given a component, Destroy removes that alone; given a GameObject, as in the tests above, it
  // takes the object with all its components.
  Object::Destroy(first);
  engine.StepFrame(FRAME);
  ASSERT_EQ(object->GetComponents<Recorder>().size(), 1U);
  EXPECT_EQ(object->GetComponent<Recorder>()->Label(), "B");
}

TEST_F(LifecycleTest, QuitPauseAndFocusReachActiveComponents)
{
  GameObject* active = GameObject::Create("Active");
  GameObject* inactive = GameObject::Create("Inactive");
  AddRecorder(*active, "A");
  AddRecorder(*inactive, "I");
  inactive->SetActive(false);
  // Drops the wake entries of both and the OnDisable of I, so that only the messages are compared.
  log->clear();
  engine.SendApplicationPause(true);
  engine.SendApplicationFocus(false);
  engine.Quit();
  engine.Quit();  // heard once
  EXPECT_EQ(*log, (Log{"A:Pause(true)", "A:Focus(false)", "A:OnApplicationQuit"}));
  EXPECT_TRUE(engine.QuitRequested());
}

// A component that switches its own object off the first time it hears _step.
class SwitchesItselfOff : public Recorder
{
 public:
  SwitchesItselfOff(std::shared_ptr<Log> _log, std::string _label, std::string _step)
      : Recorder(std::move(_log), std::move(_label)), m_step(std::move(_step))
  {
  }
  void Awake() override
  {
    // The base class records first, so this entry stands before any OnDisable that the switch
    // below causes.
    Recorder::Awake();
    SwitchOffOn("Awake");
  }
  void OnEnable() override
  {
    Recorder::OnEnable();
    SwitchOffOn("OnEnable");
  }

 private:
  void SwitchOffOn(const std::string& _step)
  {
    if (_step == m_step && !m_done)
    {
      // Set before SetActive, which calls back into components, and never cleared: the OnEnable of
      // a later activation must not switch the object off again.
      m_done = true;
      gameObject().SetActive(false);
    }
  }
  std::string m_step;
  bool m_done = false;
};

// Activation takes components in the order they were added and has to stop once A switches the
// object off, or B would wake on an inactive object. Switched off in Awake, A gets no OnEnable in
// that pass; switched off in OnEnable, it gets the matching OnDisable. The second activation
// brings A no second Awake, and B wakes for the first time.
TEST_F(LifecycleTest, AComponentThatSwitchesItsObjectOffHoldsBackTheOthersUntilItIsBack)
{
  struct Case
  {
    const char* step;
    Log firstActivation;
  };
  const Case cases[] = {
      {"Awake", {"A:Awake"}},
      {"OnEnable", {"A:Awake", "A:OnEnable", "A:OnDisable"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.step);
    log->clear();
    // Objects from an earlier round stay in the engine, but no frame is stepped here, so they add
    // nothing to the log.
    GameObject* object = GameObject::Create(std::string("Switch") + c.step);
    object->SetActive(false);
    object->AddComponent<SwitchesItselfOff>(log, "A", c.step);
    AddRecorder(*object, "B");
    object->SetActive(true);
    EXPECT_EQ(*log, c.firstActivation);
    EXPECT_FALSE(object->activeSelf());
    log->clear();
    object->SetActive(true);
    EXPECT_EQ(*log, (Log{"A:OnEnable", "B:Awake", "B:OnEnable"}));
  }
}

TEST_F(LifecycleTest, AnApplicationMessageSkipsObjectsSwitchedOffByAnEarlierHandler)
{
  class SwitchesOtherOffOnPause : public Recorder
  {
   public:
    using Recorder::Recorder;
    GameObject* other = nullptr;
    void OnApplicationPause(bool _paused) override
    {
      Recorder::OnApplicationPause(_paused);
      other->SetActive(false);
    }
  };
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  first->AddComponent<SwitchesOtherOffOnPause>(log, "F")->other = second;
  AddRecorder(*second, "S");
  log->clear();
  // First switches Second off while the message is still going round, so the active state has to
  // be checked at each delivery, not once when the pass begins.
  engine.SendApplicationPause(true);
  EXPECT_EQ(*log, (Log{"F:Pause(true)", "S:OnDisable"}));
}

TEST_F(LifecycleTest, FindObjectsOfTypeSkipsInactiveObjectsUnlessAsked)
{
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  AddRecorder(*a, "A");
  AddRecorder(*b, "B");
  b->SetActive(false);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1U);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 2U);
}

TEST_F(LifecycleTest, LayersOutsideTheRangeAreRefused)
{
  GameObject* object = GameObject::Create("Object");
  object->SetLayer(31);
  object->SetLayer(32);
  // A refused call leaves the old value alone. Clamping would have ended at 0 here, and 31 is the
  // highest layer accepted.
  object->SetLayer(-1);
  EXPECT_EQ(object->GetLayer(), 31);
}

namespace
{
// Counts its Update only: FixedUpdate and LateUpdate are left to the defaults.
class UpdateCounter final : public Component
{
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// Counts its LateUpdate; on its second, it destroys the counter before it in the list.
class LateDestroyer final : public Component
{
 public:
  int lates = 0;
  Component* victim = nullptr;
  void LateUpdate() override
  {
    // Equality makes the request happen once. By the second LateUpdate, steps left to the defaults
    // have had their single call, so the removal meets a list where skipping is already in effect.
    if (++lates == 2 && victim != nullptr)
    {
      Destroy(victim);
    }
  }
};
}  // namespace

// A step a component does not override is called once, then skipped; the steps it does
// override keep coming every frame, through removals, re-enabling and the list's compaction.
TEST_F(LifecycleTest, TheStepsAComponentOverridesKeepComingWhenTheOthersAreSkipped)
{
  GameObject* first = GameObject::Create("First");
  auto* doomed = first->AddComponent<UpdateCounter>();
  GameObject* second = GameObject::Create("Second");
  auto* counter = second->AddComponent<UpdateCounter>();
  auto* destroyer = second->AddComponent<LateDestroyer>();
  // doomed was added first, so its removal moves the entries of counter and destroyer, and each
  // must keep its own record of which steps to skip.
  destroyer->victim = doomed;
  engine.StepFrames(5, FRAME);
  EXPECT_EQ(counter->updates, 5);
  EXPECT_EQ(destroyer->lates, 5);
  // Disabling costs counter the next two frames, 5 + 0 + 3 = 8, while destroyer on the same object
  // misses none, 5 + 2 + 3 = 10.
  counter->SetEnabled(false);
  engine.StepFrames(2, FRAME);
  counter->SetEnabled(true);
  engine.StepFrames(3, FRAME);
  EXPECT_EQ(counter->updates, 8) << "re-enabled, it takes its Update again";
  EXPECT_EQ(destroyer->lates, 10) << "the entries after a removed one keep their steps";
}
