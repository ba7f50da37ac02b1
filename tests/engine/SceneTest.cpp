// The scene tree: finding, parenting, activation, transforms and destruction.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Scene.h"

using namespace Engine;

namespace {
// Builds small scenes in code and checks placement through parents, lookup, activation, hook
// order, deferred destruction and update order. Each test owns its Scene and drives it by hand:
// RunPendingAwakes, then UpdateBehaviours, then FlushDestroyed where objects have to go. Counter
// and Logger record the hooks they receive, so the assertions can read back which calls came and
// in what order. ExpectNear compares per axis and leaves room for rounding in the rotation maths.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct Counter : Behaviour {
  int awakes = 0, starts = 0, updates = 0, pauses = 0;
  void Awake() override { ++awakes; }
  void Start() override { ++starts; }
  void Update() override { ++updates; }
  // A balance, not a count: a pause adds one and a resume takes one away.
  void OnApplicationPause(bool paused) override { pauses += paused ? 1 : -1; }
};
}  // namespace

TEST(SceneTransform, PointGoesThroughScaledRotatedParentAndBack) {
  Scene scene;
  GameObject& parent = scene.CreateObject("Parent");
  parent.transform.localPosition = {2, 1, 0};
  parent.transform.localRotation = 90;
  parent.transform.localScale = {2, 2, 1};
  GameObject& child = parent.CreateChild("Child");
  child.transform.localPosition = {1, 0, 0};

  // (1, 0) scaled by 2 -> (2, 0), turned 90 degrees -> (0, 2), moved -> (2, 3).
  ExpectNear(child.transform.position(), {2, 3, 0});
  ExpectNear(parent.transform.TransformPoint({1, 0, 0}), {2, 3, 0});
  // The inverse undoes the steps backwards: (2, 3) minus (2, 1) is (0, 2), turned back (2, 0),
  // halved (1, 0).
  ExpectNear(parent.transform.InverseTransformPoint({2, 3, 0}), {1, 0, 0});
  EXPECT_FLOAT_EQ(child.transform.rotation(), 90.0f);

  const Vec3 world{-3.5f, 7.25f, 0};
  ExpectNear(child.transform.TransformPoint(child.transform.InverseTransformPoint(world)), world);

  // SetPosition takes a world position. Under this parent the origin becomes local (-0.5, 1):
  // minus (2, 1) gives (-2, -1), turned back (-1, 2), then halved.
  child.transform.SetPosition({0, 0, 0});
  ExpectNear(child.transform.position(), {0, 0, 0});
}

TEST(SceneTransform, ReparentingKeepsWorldPlacementWhenAsked) {
  Scene scene;
  GameObject& a = scene.CreateObject("A");
  a.transform.localPosition = {5, 0, 0};
  a.transform.localRotation = 30;
  GameObject& b = scene.CreateObject("B");
  b.transform.localPosition = {-1, 2, 0};
  b.transform.localScale = {0.5f, 0.5f, 1};
  GameObject& item = a.CreateChild("Item");
  item.transform.localPosition = {1, 1, 0};
  const Vec3 before = item.transform.position();
  const float rotationBefore = item.transform.rotation();
  // True asks for the world placement to stay. B is elsewhere, unturned and at half scale, so the
  // item's local values have to change; its local rotation goes from 0 to 30.
  item.SetParent(&b, true);
  EXPECT_EQ(item.parent(), &b);
  ExpectNear(item.transform.position(), before);
  EXPECT_NEAR(item.transform.rotation(), rotationBefore, 1e-4f);
  EXPECT_EQ(a.childCount(), 0u);
}

TEST(SceneLookup, FindsByNameTagPathAndComponent) {
  Scene scene;
  GameObject& root = scene.CreateObject("UICanvas");
  GameObject& panel = root.CreateChild("Panel");
  GameObject& button = panel.CreateChild("Button");
  button.tag = "MainCamera";
  button.AddComponent<Counter>();
  panel.SetActive(false);

  // The panel above the button is inactive, yet name, tag and path lookups still reach it.
  EXPECT_EQ(scene.Find("Button"), &button);
  EXPECT_EQ(scene.Find("Missing"), nullptr);
  EXPECT_EQ(scene.FindWithTag("MainCamera"), &button);
  EXPECT_EQ(root.FindChild("Panel/Button"), &button);
  // A path starts at the direct children, and Button is a grandchild of root.
  EXPECT_EQ(root.FindChild("Button"), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Counter>(), nullptr) << "inactive objects are skipped by default";
  EXPECT_NE(root.GetComponentInChildren<Counter>(true), nullptr);
  // The button's own flag is still on; the inactive panel alone makes it inactive in the
  // hierarchy.
  EXPECT_FALSE(button.activeInHierarchy());
  EXPECT_TRUE(button.activeSelf());
}

TEST(SceneLifecycle, HooksRunInOrderAndOnlyWhileActive) {
  Scene scene;
  GameObject& o = scene.CreateObject("O");
  Counter& c = o.AddComponent<Counter>();
  EXPECT_EQ(c.awakes, 0) << "Awake waits until the scene is built";
  scene.RunPendingAwakes();
  EXPECT_EQ(c.awakes, 1);
  scene.UpdateBehaviours();
  scene.UpdateBehaviours();
  EXPECT_EQ(c.starts, 1);
  EXPECT_EQ(c.updates, 2);
  o.SetActive(false);
  scene.UpdateBehaviours();
  EXPECT_EQ(c.updates, 2);
  o.SetActive(true);
  scene.NotifyApplicationPause(true);
  EXPECT_EQ(c.pauses, 1);
}

TEST(SceneLifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
  Scene scene;
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = parent.CreateChild("Child");
  // A weak pointer can tell whether the child is gone without touching the freed object.
  std::weak_ptr<void> life = child.lifetime();
  scene.Destroy(&parent);
  // Destroying the parent marks the child at once, and lookups stop finding the parent before
  // FlushDestroyed releases anything.
  EXPECT_TRUE(child.isDestroyed());
  EXPECT_FALSE(life.expired()) << "still there until the frame ends";
  EXPECT_EQ(scene.Find("Parent"), nullptr);
  scene.FlushDestroyed();
  EXPECT_TRUE(life.expired());
  EXPECT_TRUE(scene.roots().empty());
}

TEST(SceneLifecycle, InstantiateBuildsTheTemplateUnderItsParentAndWakesIt) {
  Scene scene;
  GameObject& holder = scene.CreateObject("Holder");
  Prefab letter{"Letter", [](GameObject& o) {
                  o.AddComponent<Counter>();
                  o.CreateChild("Label");
                }};
  GameObject& a = scene.Instantiate(letter, &holder);
  GameObject& b = scene.Instantiate(letter, &holder);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(holder.childCount(), 2u);
  // Instantiate wakes the copy itself: RunPendingAwakes is not called in this test.
  EXPECT_EQ(a.GetComponent<Counter>()->awakes, 1);
  EXPECT_NE(a.FindChild("Label"), nullptr);
  EXPECT_EQ(b.GetSiblingIndex(), 1);
}

namespace {
// Notes the order of updates in a shared log; may change the scene from its update.
struct Logger : Behaviour {
  std::vector<std::string>* log = nullptr;
  std::function<void()> onUpdate;
  void Update() override {
    log->push_back(gameObject()->name);
    if (onUpdate) onUpdate();
  }
};
}  // namespace

TEST(SceneUpdates, TheUpdateListFollowsEveryChangeOfTheScene) {
  Scene scene;
  std::vector<std::string> log;
  auto add = [&](const std::string& name, GameObject* parent = nullptr) -> Logger& {
    Logger& logger = scene.CreateObject(name, parent).AddComponent<Logger>();
    logger.log = &log;
    return logger;
  };
  auto frame = [&] {
    log.clear();
    scene.UpdateBehaviours();
    scene.FlushDestroyed();
    return log;
  };
  using Names = std::vector<std::string>;
  add("A");
  Logger& b = add("B");
  add("B1", b.gameObject());
  scene.RunPendingAwakes();
  EXPECT_EQ(frame(), (Names{"A", "B", "B1"}));
  EXPECT_EQ(frame(), (Names{"A", "B", "B1"}));

  // Switching B off also takes its child B1 out of the updates.
  b.gameObject()->SetActive(false);
  EXPECT_EQ(frame(), (Names{"A"}));
  b.gameObject()->SetActive(true);
  b.gameObject()->SetAsFirstSibling();
  EXPECT_EQ(frame(), (Names{"B", "B1", "A"}));
  // A null parent makes B1 a root, placed after the existing ones, so it now follows A.
  scene.Find("B1")->SetParent(nullptr);
  EXPECT_EQ(frame(), (Names{"B", "A", "B1"}));

  // Made during an update: runs from the next frame. Destroyed during an
  // update: the ones after it this frame no longer run, and it is gone after.
  bool once = true;
  b.onUpdate = [&] {
    if (!once) return;
    once = false;
    add("C");
    scene.Destroy(scene.Find("A"));
  };
  // The order was B, A, B1. B destroys A before its turn and C waits a frame, which leaves B and
  // B1.
  EXPECT_EQ(frame(), (Names{"B", "B1"}));
  EXPECT_EQ(frame(), (Names{"B", "B1", "C"}));
  // Deactivated by an earlier update in the same frame.
  b.onUpdate = [&] { scene.Find("C")->SetActive(false); };
  EXPECT_EQ(frame(), (Names{"B", "B1"}));
}
