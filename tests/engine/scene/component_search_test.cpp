// Finding components by type, where the answer for a type is remembered:
// a class whose component part does not sit at its start, found through a
// second base on several objects, and types that are not asked for.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene.h"

namespace redline {
namespace {

struct Labelled {
  virtual ~Labelled() = default;
  int label = 0;
};
struct Plain : ComponentOf<Plain> {};
struct PlainChild : ComponentOf<PlainChild, Plain> {};
// The component part sits after the other base.
struct LabelledPart : Labelled, ComponentOf<LabelledPart> {};
struct Other : ComponentOf<Other> {};

TEST(ComponentSearch, EachTypeFindsItsOwnComponentsOnEveryObject) {
  Scene scene;
  std::vector<GameObject*> objects;
  for (int i = 0; i < 3; ++i) {
    GameObject& object = scene.CreateObject("o");
    object.AddComponent<Other>();
    object.AddComponent<LabelledPart>().label = i + 1;
    object.AddComponent<PlainChild>();
    objects.push_back(&object);
  }
  for (int i = 0; i < 3; ++i) {
    const GameObject& object = *objects[i];
    SCOPED_TRACE(i);
    Labelled* labelled = object.GetComponent<Labelled>();
    ASSERT_NE(labelled, nullptr);
    EXPECT_EQ(labelled->label, i + 1);
    EXPECT_EQ(labelled, static_cast<Labelled*>(object.GetComponent<LabelledPart>()));
    EXPECT_EQ(object.GetComponent<Plain>(), object.GetComponent<PlainChild>());
    EXPECT_EQ(object.GetComponents<Plain>().size(), 1u);
    EXPECT_EQ(object.GetComponents<Component>().size(), 3u);
    EXPECT_EQ(object.GetComponents<Labelled>().size(), 1u);
  }
  // A plain base alone is found as itself, and not as the derived type.
  GameObject& base = scene.CreateObject("base");
  base.AddComponent<Plain>();
  EXPECT_NE(base.GetComponent<Plain>(), nullptr);
  EXPECT_EQ(base.GetComponent<PlainChild>(), nullptr);
  EXPECT_EQ(base.GetComponent<Labelled>(), nullptr);
}

}  // namespace
}  // namespace redline
