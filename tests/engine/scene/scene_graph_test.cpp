/*
 * Builds small scenes without an engine and checks world transforms, parenting, searching, cloning
 * and destruction. The scene and its objects hand out plain references, while Ref handles let a
 * test see that something has gone. Destroy only marks its target, so the tests call
 * ProcessDestroys themselves with the elapsed time, as a frame would.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/scene/scene.h"

namespace redline {
namespace {

struct Marker : ComponentOf<Marker> {
  int value = 0;
  // A vector, so that the cloning test can tell copied contents from shared ones.
  std::vector<int> payload;
};

bool Near(const Vector3& a, const Vector3& b) {
  // Turning by 90 degrees leaves small float errors, so positions are compared within 1e-4 on each
  // axis.
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST(SceneGraph, WorldTransformFollowsParentChain) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = parent.CreateChild("child");
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().localScale = Vector3(2.0f);
  child.transform().localPosition = {1, 0, 0};
  // Rotating +90 degrees about Y turns +X into -Z.
  EXPECT_TRUE(Near(child.transform().position(), {10, 0, -2}));

  // Takes a world position, so the parent's offset, turn and scale have to be undone to find the
  // local one.
  child.transform().SetPosition({0, 5, 0});
  EXPECT_TRUE(Near(child.transform().position(), {0, 5, 0}));
}

TEST(SceneGraph, SetParentKeepsWorldPositionOnlyWhenAsked) {
  Scene scene;
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  a.transform().localPosition = {5, 0, 0};
  b.transform().localPosition = {1, 2, 3};

  b.SetParent(&a, /*keepWorld=*/true);
  EXPECT_TRUE(Near(b.transform().position(), {1, 2, 3}));
  // Keeping the world position means the local one absorbs the parent's offset: 1 - 5 = -4.
  EXPECT_TRUE(Near(b.transform().localPosition, {-4, 2, 3}));

  // Detaching with the world position kept makes the local one (1, 2, 3) again. The next attach
  // leaves that alone, so the world x becomes 5 + 1 = 6.
  b.SetParent(nullptr, true);
  b.SetParent(&a, /*keepWorld=*/false);
  EXPECT_TRUE(Near(b.transform().position(), {6, 2, 3}));
  // b is already a child of a, so this would close a loop in the hierarchy.
  EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
}

TEST(SceneGraph, SiblingIndexReordersChildren) {
  Scene scene;
  GameObject& root = scene.CreateObject("root");
  root.CreateChild("0");
  root.CreateChild("1");
  GameObject& last = root.CreateChild("2");
  // Moving the last child to the front shifts the others back: 0, 1, 2 becomes 2, 0, 1.
  last.SetSiblingIndex(0);
  ASSERT_EQ(root.children().size(), 3u);
  EXPECT_EQ(root.children()[0]->name(), "2");
  EXPECT_EQ(root.children()[1]->name(), "0");
  EXPECT_EQ(last.GetSiblingIndex(), 0);
  EXPECT_EQ(&root.transform().GetChild(0), &last.transform());
  EXPECT_THROW(root.transform().GetChild(3), std::out_of_range);
}

TEST(SceneGraph, ActiveInHierarchyAndComponentSearch) {
  Scene scene;
  GameObject& root = scene.CreateObject("root");
  GameObject& mid = root.CreateChild("mid");
  GameObject& leaf = mid.CreateChild("leaf");
  leaf.AddComponent<Marker>().value = 7;
  EXPECT_EQ(root.GetComponentInChildren<Marker>()->value, 7);

  mid.SetActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_TRUE(leaf.activeSelf());
  // The leaf's own flag is still set, but the default search passes over anything under an
  // inactive ancestor. Scene::Find below still finds it.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_NE(root.GetComponentInChildren<Marker>(/*includeInactive=*/true), nullptr);
  EXPECT_EQ(scene.Find("leaf"), &leaf);
}

TEST(SceneGraph, InstantiateDeepCopiesTreeAndComponents) {
  Scene scene;
  GameObject& original = scene.CreateObject("bike");
  original.transform().localPosition = {1, 2, 3};
  GameObject& wheel = original.CreateChild("wheel");
  wheel.SetActive(false);
  auto& marker = wheel.AddComponent<Marker>();
  marker.payload = {1, 2, 3};
  GameObject& holder = scene.CreateObject("holder");

  GameObject& copy = scene.Instantiate(original, &holder);
  // The clone gets a suffix on its name, so a search by the original name does not match it.
  EXPECT_EQ(copy.name(), "bike(Clone)");
  EXPECT_EQ(copy.parent(), &holder);
  EXPECT_TRUE(Near(copy.transform().localPosition, {1, 2, 3}));
  ASSERT_EQ(copy.children().size(), 1u);
  GameObject& copiedWheel = *copy.children()[0];
  EXPECT_FALSE(copiedWheel.activeSelf());
  Marker* copiedMarker = copiedWheel.GetComponent<Marker>();
  ASSERT_NE(copiedMarker, nullptr);
  EXPECT_NE(copiedMarker, &marker);
  copiedMarker->payload.push_back(4);
  EXPECT_EQ(marker.payload.size(), 3u);  // a deep copy, not shared
}

TEST(SceneGraph, DestroyIsDeferredToProcessAndReferencesExpire) {
  Scene scene;
  GameObject& object = scene.CreateObject("doomed");
  GameObject& child = object.CreateChild("child");
  // The handles cover the object, its child's transform and a component on that child, so
  // destroying the parent alone must expire all three.
  Ref<GameObject> ref = object.ref();
  Ref<Transform> childTransform = child.transform().ref();
  Ref<Marker> marker = child.AddComponent<Marker>().ref();

  scene.Destroy(object);
  EXPECT_TRUE(ref);  // still there until the frame's destroys run
  EXPECT_TRUE(object.IsDestroyPending());
  scene.ProcessDestroys(1.0f / 60);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childTransform);
  EXPECT_FALSE(marker);
  EXPECT_EQ(ref.get(), nullptr);
  // get() gives null for an expired reference, while the arrow throws.
  EXPECT_THROW(ref->name(), MissingReferenceError);
}

TEST(SceneGraph, DelayedDestroyWaitsForItsTime) {
  Scene scene;
  Ref<GameObject> ref = scene.CreateObject("later").ref();
  scene.Destroy(*ref, 0.5f);
  int frames = 0;
  // The delay is counted down by the time passed to ProcessDestroys: five calls of 0.1 s reach 0.5
  // s. The limit of 100 stops the loop if the object never goes.
  while (ref && frames < 100) {
    scene.ProcessDestroys(0.1f);
    ++frames;
  }
  EXPECT_EQ(frames, 5);
}

TEST(SceneGraph, DestroyingAComponentLeavesTheObject) {
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  Ref<Marker> marker = object.AddComponent<Marker>().ref();
  scene.Destroy(*marker);
  // No time passes, yet a destroy without a delay is still carried out.
  scene.ProcessDestroys(0.0f);
  EXPECT_FALSE(marker);
  EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(scene.Find("o"), &object);
}

}  // namespace
}  // namespace redline
