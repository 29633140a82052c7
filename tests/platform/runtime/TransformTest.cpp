// Transform arithmetic: hierarchy, world and local conversions, Euler angles.

#include <functional>

#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"

using namespace Platform;

namespace
{
// Checks a transform's arithmetic by building small hierarchies, changing them and comparing the
// outcome with hand-worked vectors, each component within a tolerance. The expected values fix the
// conventions: x is right, y is up, z is forward, angles are in degrees and a positive yaw turns
// right. Several of the later tests first read world values so that they are cached, then change
// the transform, an ancestor or the parent link, and expect the next read or a registered watcher
// to notice. Tests that create objects make their Engine first.
void ExpectNear(const Vector3& _actual, const Vector3& _expected, float _tolerance = 1e-4F)
{
  EXPECT_NEAR(_actual.x, _expected.x, _tolerance);
  EXPECT_NEAR(_actual.y, _expected.y, _tolerance);
  EXPECT_NEAR(_actual.z, _expected.z, _tolerance);
}
}  // namespace

// A quarter turn about each axis pins down the sign of that rotation. With a yaw of 90, forward
// goes from (0, 0, 1) to (1, 0, 0) and right from (1, 0, 0) to (0, 0, -1), while up stays put
// because it is the axis of the turn.
TEST(TransformTest, AxesOfEulerRotations)
{
  struct Case
  {
    Vector3 euler;
    Vector3 forward;
    Vector3 up;
    Vector3 right;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},     {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},  // turn right
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},                                                    // pitch down
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},                                                    // roll left
      {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
  };
  Engine engine;
  Transform& t = GameObject::Create("T")->transform();
  // One transform takes all the cases in turn, so SetEulerAngles has to replace the previous
  // rotation. If it added to it, the pitch case would start from the yaw of 90 before it.
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    t.SetEulerAngles(c.euler);
    ExpectNear(t.forward(), c.forward);
    ExpectNear(t.up(), c.up);
    ExpectNear(t.right(), c.right);
  }
}

TEST(TransformTest, EulerAnglesRoundTrip)
{
  // The values 270, 350 and 300 require angles to come back between 0 and 360; an answer of -90
  // for 270 is the same rotation but fails here.
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {30, 0, 300}};
  for (const Vector3& euler : cases)
  {
    SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
    // The tolerance is a hundredth of a degree, looser than the default, because the angles pass
    // through float trigonometry both ways.
    ExpectNear(QuaternionToEuler(EulerToQuaternion(euler)), euler, 1e-2F);
  }
}

TEST(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues)
{
  Engine engine;
  Transform& parent = GameObject::Create("Parent")->transform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});

  Transform& kept = GameObject::Create("Kept")->transform();
  kept.SetPosition({10, 0, 4});
  // With true the world pose is kept and the local values are worked out again. The parent's right
  // axis is (0, 0, -1) after its yaw, so the world offset (0, 0, 4) is -4 along it, and the
  // parent's scale of 2 makes that -2.
  kept.SetParent(&parent, true);
  ExpectNear(kept.position(), {10, 0, 4});
  ExpectNear(kept.localPosition(), {-2, 0, 0});  // 4 m forward in the world is 2 m to the parent's left, halved
  // The world scale stays 1 under a parent scaled by 2, so the local scale has to become one half.
  ExpectNear(kept.lossyScale(), {1, 1, 1});

  Transform& local = GameObject::Create("Local")->transform();
  local.SetLocalPosition({0, 0, 1});
  // With false the local values are kept and the world pose moves. Local (0, 0, 1) is doubled by
  // the scale and turned to (2, 0, 0), which lands at (12, 0, 0) from the parent's x of 10.
  local.SetParent(&parent, false);
  ExpectNear(local.localPosition(), {0, 0, 1});
  ExpectNear(local.position(), {12, 0, 0});
  ExpectNear(parent.InverseTransformPoint(local.position()), {0, 0, 1});
  // A direction is only rotated, so its length stays 1. The vector on the next line is scaled as
  // well and comes out with length 2, and neither of them takes the parent's position.
  ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent.TransformVector({0, 0, 1}), {2, 0, 0});

  EXPECT_EQ(parent.childCount(), 2);
  EXPECT_EQ(parent.Find("Local"), &local);
  // This child was attached second, so the call has to move it from index 1 to index 0, and both
  // GetChild and GetSiblingIndex must agree on that.
  local.SetAsFirstSibling();
  EXPECT_EQ(parent.GetChild(0), &local);
  EXPECT_EQ(local.GetSiblingIndex(), 0);
}

TEST(TransformTest, AnObjectCannotBecomeItsOwnAncestor)
{
  Engine engine;
  Transform& a = GameObject::Create("A")->transform();
  Transform& b = GameObject::Create("B", &a)->transform();
  // A is already above B, so this link would close a loop and any walk up the parents would never
  // end. The call is expected to change nothing: A stays a root and B stays its child.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget)
{
  Engine engine;
  Transform& camera = GameObject::Create("Camera")->transform();
  camera.SetPosition({0, 5, -10});
  camera.LookAt({0, 5, 10});
  ExpectNear(camera.forward(), {0, 0, 1});
  // The target is now straight along x from the camera at (0, 5, -10), so the second call must
  // replace the first direction. The height is equal, so up stays vertical.
  camera.LookAt({10, 5, -10});
  ExpectNear(camera.forward(), {1, 0, 0});
  ExpectNear(camera.up(), {0, 1, 0});
}

namespace
{
// World values read once are kept; each case changes something above or at the leaf and
// expects the leaf's world values to follow, as a fresh computation would.
struct HierarchyChange
{
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing and get
  // the three transforms as arguments.
  void (*change)(Transform& _root, Transform& _middle, Transform& _leaf);
  Vector3 position;
};

}  // namespace

// Scaling the root by 2 doubles the leaf's offset from 2 to 4 and leaves the root at x 1. The two
// re-parenting cases pass false, so local values survive: a middle without a parent sits at (0, 0,
// 1) with the leaf at (0, 0, 2), and a leaf directly under the root sits at (1, 0, 1).
TEST(TransformTest, CachedWorldValuesFollowEveryChangeAboveThem)
{
  // Root at (1, 0, 0), middle 1 ahead of it, leaf 1 ahead of the middle: the leaf starts at (1, 0, 2).
  const HierarchyChange cases[] = {
      {"root moves",
       [](Transform& _r, Transform&, Transform&) {
         _r.SetPosition({10, 0, 0});
       },
       {10, 0, 2}},
      {"root turns",
       [](Transform& _r, Transform&, Transform&) {
         // The leaf's offset from the root turns from (0, 0, 2) to (2, 0, 0), and the root's own x
         // of 1 makes it 3.
         _r.SetEulerAngles({0, 90, 0});
       },
       {3, 0, 0}},
      {"root scales", [](Transform& _r, Transform&, Transform&) { _r.SetLocalScale(Vector3(2.0F)); }, {1, 0, 4}},
      {"middle moves",
       [](Transform&, Transform& _m, Transform&) {
         _m.SetLocalPosition({0, 3, 0});
       },
       {1, 3, 1}},
      {"middle rotates",
       [](Transform&, Transform& _m, Transform&) {
         // The middle stays at (1, 0, 1) and only the leaf's last step turns, from one along z to
         // one along x.
         _m.Rotate({0, 90, 0});
       },
       {2, 0, 1}},
      {"middle leaves", [](Transform&, Transform& _m, Transform&) { _m.SetParent(nullptr, false); }, {0, 0, 2}},
      {"leaf to root", [](Transform& _r, Transform&, Transform& _l) { _l.SetParent(&_r, false); }, {1, 0, 1}},
  };
  for (const HierarchyChange& testCase : cases)
  {
    SCOPED_TRACE(testCase.name);
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", &root->transform());
    GameObject* leaf = GameObject::Create("Leaf", &middle->transform());
    root->transform().SetPosition({1, 0, 0});
    middle->transform().SetLocalPosition({0, 0, 1});
    leaf->transform().SetLocalPosition({0, 0, 1});
    // Read everything once so that every value is cached.
    ExpectNear(leaf->transform().position(), {1, 0, 2});
    (void)leaf->transform().rotation();
    (void)leaf->transform().lossyScale();
    (void)leaf->transform().localToWorldMatrix();
    testCase.change(root->transform(), middle->transform(), leaf->transform());
    // The same point is asked for in three ways, because position, matrix and TransformPoint could
    // each be served from a stale value.
    ExpectNear(leaf->transform().position(), testCase.position);
    // Element 3 of the matrix is its translation column, and the conversion to Vector3 drops the
    // fourth component.
    ExpectNear(Vector3(leaf->transform().localToWorldMatrix()[3]), testCase.position);
    ExpectNear(leaf->transform().TransformPoint(Vector3(0.0F)), testCase.position);
  }
}

TEST(TransformTest, ChildrenOfADestroyedParentKeepFreshWorldValues)
{
  Engine engine;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", &parent->transform());
  parent->transform().SetPosition({5, 0, 0});
  child->transform().SetLocalPosition({1, 0, 0});
  ExpectNear(child->transform().position(), {6, 0, 0});
  // With false the child keeps its local (1, 0, 0), which becomes its world position once the
  // parent's x of 5 no longer counts.
  child->transform().SetParent(nullptr, false);
  ExpectNear(child->transform().position(), {1, 0, 0});
  Object::Destroy(parent);
  // The frame step comes between Destroy and the next use of the child, so the child is moved and
  // read after the parent has been disposed of and must not depend on it.
  engine.StepFrame(0.0F);
  child->transform().SetLocalPosition({2, 0, 0});
  ExpectNear(child->transform().position(), {2, 0, 0});
}

TEST(TransformTest, AChildReadOnlyForItsPositionFollowsItsParent)
{
  // Reading a child's position alone caches it without reading the parent's own values;
  // the parent's next move must still reach the child.
  Engine engine;
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  parent->transform().SetPosition({5, 0, 0});
  ExpectNear(child->transform().position(), {6, 0, 0});
  parent->transform().SetPosition({10, 0, 0});
  ExpectNear(child->transform().position(), {11, 0, 0});
}

namespace
{
// Counts the notifications it gets and unregisters itself when it goes out of scope. Registration
// goes by reference, so copying and moving are deleted: a second object at another address would
// not be the one the transform knows.
class CountingWatcher final : public PoseWatcher
{
 public:
  CountingWatcher() = default;
  ~CountingWatcher()
  {
    // The transform may have gone first, in which case watched() is null and there is nothing to
    // unregister from.
    if (watched() != nullptr)
    {
      watched()->RemoveWatcher(*this);
    }
  }
  CountingWatcher(const CountingWatcher&) = delete;
  CountingWatcher& operator=(const CountingWatcher&) = delete;
  CountingWatcher(CountingWatcher&&) = delete;
  CountingWatcher& operator=(CountingWatcher&&) = delete;
  void OnPoseChanged() override { ++calls; }
  int calls = 0;
};

struct WatchCase
{
  const char* name;
  std::function<void(GameObject& _parent, GameObject& _leaf)> change;
  bool heard;
};
}  // namespace

// A watcher on the leaf hears of every change that can move it, after its pose was read,
// and of nothing that cannot.
TEST(TransformTest, WatchersHearOfEveryChangeThatCanMoveTheirTransform)
{
  const WatchCase cases[] = {
      {"the leaf moved",
       [](GameObject&, GameObject& _l) {
         _l.transform().SetLocalPosition({0, 1, 0});
       },
       true},
      {"the leaf scaled", [](GameObject&, GameObject& _l) { _l.transform().SetLocalScale(Vector3(2)); }, true},
      {"its parent turned",
       [](GameObject& _p, GameObject&) {
         _p.transform().Rotate({0, 90, 0});
       },
       true},
      {"re-parented", [](GameObject&, GameObject& _l) { _l.transform().SetParent(nullptr); }, true},
      {"its layer changed", [](GameObject&, GameObject& _l) { _l.SetLayer(4); }, true},
      {"the same layer again", [](GameObject&, GameObject& _l) { _l.SetLayer(0); }, false},
      {"a sibling moved",
       [](GameObject& _p, GameObject&)
       {
         GameObject* sibling = GameObject::Create("Sibling", &_p.transform());
         sibling->transform().SetLocalPosition({3, 0, 0});
       },
       false},
      {"its parent moved, the leaf read for its position alone, and the parent moved again",
       [](GameObject& _p, GameObject& _l)
       {
         _p.transform().SetPosition({1, 0, 0});
         (void)_l.transform().position();
         _p.transform().SetPosition({2, 0, 0});
       },
       true},
  };
  for (const WatchCase& testCase : cases)
  {
    SCOPED_TRACE(testCase.name);
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* leaf = GameObject::Create("Leaf", &parent->transform());
    // Declared after the engine, so it is destroyed first and can still unregister from a living
    // transform.
    CountingWatcher watcher;
    leaf->transform().AddWatcher(watcher);
    (void)leaf->transform().position();
    (void)leaf->transform().rotation();
    testCase.change(*parent, *leaf);
    // Only silence or sound is compared, so one change may notify more than once.
    EXPECT_EQ(watcher.calls > 0, testCase.heard);
  }
}

TEST(TransformTest, AWatcherOutlivesItsTransformAndMovesBetweenTransforms)
{
  Engine engine;
  CountingWatcher watcher;
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  first->transform().AddWatcher(watcher);
  second->transform().AddWatcher(watcher);  // watches one transform at a time
  EXPECT_EQ(watcher.watched(), &second->transform());
  (void)first->transform().position();
  first->transform().SetPosition({1, 0, 0});
  // Adding the watcher to the second transform took it off the first, so the first may be read and
  // moved without a call.
  EXPECT_EQ(watcher.calls, 0);
  Object::Destroy(second);
  engine.StepFrame(0.0F);
  EXPECT_EQ(watcher.watched(), nullptr);  // the transform went first and let go of it
}
