/*
 * Drives a Scene by hand, pass by pass, and checks which behaviour callbacks run and in what
 * order. The test behaviours append text to one shared log, and each test compares that log with
 * an exact list or searches it. Tests empty the log again after set-up, so that what remains comes
 * only from the step being tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace redline {
namespace {

std::vector<std::string> calls;
std::string nextTag;  // Awake runs inside AddComponent, so the tag is set before

struct Recorder : BehaviourOf<Recorder> {
  // Read while the component is being constructed, so the tag is already in place when Awake logs
  // it.
  std::string tag = nextTag;
  bool throwInUpdate = false;
  void Awake() override { calls.push_back(tag + ".Awake"); }
  void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
  void Start() override { calls.push_back(tag + ".Start"); }
  void Update() override {
    calls.push_back(tag + ".Update");
    // The call is logged before the throw, so a failing Update still leaves its entry.
    if (throwInUpdate) throw std::runtime_error("broken scene data");
  }
  void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

Recorder& Add(GameObject& object, std::string tag) {
  nextTag = std::move(tag);
  return object.AddComponent<Recorder>();
}

class BehaviourLifecycle : public ::testing::Test {
 protected:
  // The log outlives each test, and a Scene local to a test body still logs OnDestroy as it goes
  // out of scope. Without this, those entries would lead the next test's log.
  void SetUp() override { calls.clear(); }
  // Starts come before updates, so a waiting behaviour gets its Start ahead of its first Update in
  // the same frame.
  void Frame(Scene& scene) {
    scene.RunStarts();
    scene.RunUpdate();
    scene.ProcessDestroys(1.0f / 60);
  }
};

TEST_F(BehaviourLifecycle, StepsRunInCreationOrder) {
  Scene scene;
  GameObject& first = scene.CreateObject("first");
  GameObject& second = scene.CreateObject("second");
  // Awake and OnEnable run as the component is added to an active object.
  Add(second, "b");
  // Added in the reverse of the objects' order: the expected b before a shows that the order
  // follows the adding of components, not the creation of objects.
  Add(first, "a");
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Awake", "b.OnEnable", "a.Awake", "a.OnEnable"}));
  calls.clear();
  Frame(scene);
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Start", "a.Start", "b.Update", "a.Update"}));
}

TEST_F(BehaviourLifecycle, InactiveObjectAwakensWhenActivated) {
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  object.SetActive(false);
  Add(object, "r");
  EXPECT_TRUE(calls.empty());
  Frame(scene);
  EXPECT_TRUE(calls.empty());  // no Start or Update while inactive
  object.SetActive(true);
  Frame(scene);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
  calls.clear();
  object.SetActive(false);
  // OnDisable is logged by SetActive itself, with no frame in between.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(BehaviourLifecycle, DestroyRunsDisableThenDestroyOnce) {
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  Add(object, "r");
  calls.clear();
  scene.Destroy(object);
  scene.Destroy(object);  // twice in one frame: still destroyed once
  scene.ProcessDestroys(0.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

// Awake and OnEnable run inside the spawner's Update, but that frame's start pass is already over.
// The new behaviour therefore gets neither Start nor Update until the next frame.
TEST_F(BehaviourLifecycle, BehaviourAddedDuringUpdateStartsNextFrame) {
  struct Spawner : BehaviourOf<Spawner> {
    void Update() override {
      if (!spawned) Add(gameObject().scene().CreateObject("spawned"), "late");
      // Without this flag the second frame would add another "late" and put its Awake and OnEnable
      // in the log.
      spawned = true;
    }
    bool spawned = false;
  };
  Scene scene;
  scene.CreateObject("spawner").AddComponent<Spawner>();
  Frame(scene);
  EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  calls.clear();
  Frame(scene);
  EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "late.Update"}));
}

// A Start that wakes other waiting behaviours: one made later in the order
// starts in the same pass, one made earlier (already passed) in the next
// frame; one disabled and enabled again while waiting still starts once.
struct Waker : BehaviourOf<Waker> {
  std::vector<GameObject*> wake;
  void Start() override {
    calls.push_back("waker.Start");
    for (GameObject* object : wake) object->SetActive(true);
  }
};

TEST_F(BehaviourLifecycle, AStartThatActivatesOthersKeepsTheCreationOrder) {
  Scene scene;
  GameObject& earlier = scene.CreateObject("earlier");
  earlier.SetActive(false);
  Add(earlier, "earlier");
  Waker& waker = scene.CreateObject("waker").AddComponent<Waker>();
  GameObject& later = scene.CreateObject("later");
  later.SetActive(false);
  Add(later, "later");
  GameObject& toggled = scene.CreateObject("toggled");
  Recorder& toggledRecorder = Add(toggled, "toggled");
  toggledRecorder.SetEnabled(false);
  toggledRecorder.SetEnabled(true);
  toggledRecorder.SetEnabled(false);
  // Woken in the reverse of creation order: the Awakes follow this list, while the Starts follow
  // creation order.
  waker.wake = {&later, &earlier};
  calls.clear();
  Frame(scene);
  EXPECT_EQ(calls, (std::vector<std::string>{"waker.Start", "later.Awake", "later.OnEnable", "earlier.Awake",
                                             "earlier.OnEnable", "later.Start", "later.Update"}));
  calls.clear();
  toggledRecorder.SetEnabled(true);
  Frame(scene);
  // The first entry comes from SetEnabled, before the frame. Then earlier and toggled get the
  // Starts they were still owed, while later, started last frame, only updates.
  EXPECT_EQ(calls, (std::vector<std::string>{"toggled.OnEnable", "earlier.Start", "toggled.Start",
                                             "earlier.Update", "later.Update", "toggled.Update"}));
}

TEST_F(BehaviourLifecycle, AnErrorIsReportedAndOtherBehavioursStillRun) {
  Scene scene;
  // The throwing behaviour is created first, so y.Update can only appear if the update pass
  // carries on after the error.
  Add(scene.CreateObject("broken"), "x").throwInUpdate = true;
  Add(scene.CreateObject("fine"), "y");
  log::Capture capture;
  Frame(scene);
  EXPECT_TRUE(capture.Contains("broken: broken scene data"));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "y.Update"), calls.end());
}

TEST_F(BehaviourLifecycle, InstantiatedCopiesAwakeOnceWithTheirWholeTree) {
  struct SeesChild : BehaviourOf<SeesChild> {
    void Awake() override {
      calls.push_back(std::string("Awake children=") + std::to_string(gameObject().children().size()));
    }
  };
  Scene scene;
  GameObject& original = scene.CreateObject("template");
  original.SetActive(false);  // a template waits inactive
  original.AddComponent<SeesChild>();
  // The child is added after the component, so a count of 1 in the copy shows that Awake waited
  // until the tree was complete.
  original.CreateChild("part");
  EXPECT_TRUE(calls.empty());

  GameObject& copy = scene.Instantiate(original);
  EXPECT_TRUE(calls.empty());  // still inactive, like its template
  copy.SetActive(true);
  EXPECT_EQ(calls, std::vector<std::string>{"Awake children=1"});
}

TEST_F(BehaviourLifecycle, DisabledBehavioursSkipUpdatesAndHearEnableChanges) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  Recorder& recorder = Add(parent.CreateChild("child"), "r");
  Frame(scene);
  calls.clear();
  recorder.SetEnabled(false);
  Frame(scene);
  recorder.SetEnabled(true);
  Frame(scene);
  parent.SetActive(false);  // reaches the child's behaviour
  Frame(scene);
  // Neither frame spent disabled or inactive adds an entry, and enabling again brings OnEnable but
  // no second Start.
  EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Update", "r.OnDisable"}));
}

TEST_F(BehaviourLifecycle, SceneTeardownDestroysEverything) {
  {
    Scene scene;
    Add(scene.CreateObject("a"), "a");
    Add(scene.CreateObject("a").CreateChild("b"), "b");
    calls.clear();
  }
  // Counting leaves the order between the two objects open and checks only that each is destroyed
  // exactly once, the child included.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.OnDestroy"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.OnDestroy"), 1);
}

}  // namespace
}  // namespace redline
