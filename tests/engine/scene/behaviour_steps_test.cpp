// The scene visits a behaviour only in the per-frame passes its type
// overrides; these tests check that no overriding behaviour is missed
// (however it overrides) and that creation order survives the split.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace redline {
namespace {

std::vector<std::string> calls;

struct UpdateOnly : BehaviourOf<UpdateOnly> {
  void Start() override { calls.push_back("UpdateOnly.Start"); }
  void Update() override { calls.push_back("UpdateOnly.Update"); }
};
struct LateOnly : BehaviourOf<LateOnly> {
  void LateUpdate() override { calls.push_back("LateOnly.LateUpdate"); }
};
struct FixedOnly : BehaviourOf<FixedOnly> {
  void FixedUpdate() override { calls.push_back("FixedOnly.FixedUpdate"); }
};
struct NoSteps : BehaviourOf<NoSteps> {
  void Start() override { calls.push_back("NoSteps.Start"); }
};
// Overrides it cannot see from outside the class.
class PrivateUpdate : public BehaviourOf<PrivateUpdate> {
  void Update() override { calls.push_back("PrivateUpdate.Update"); }
};
// Derived from a concrete behaviour that has no steps of its own.
struct MoreThanItsBase : NoSteps {
  void Update() override { calls.push_back("MoreThanItsBase.Update"); }
};

static_assert(behaviour_detail::StepsOverriddenBy<NoSteps>() == 0);
static_assert(behaviour_detail::StepsOverriddenBy<UpdateOnly>() == Behaviour::kUpdateStep);
static_assert(behaviour_detail::StepsOverriddenBy<PrivateUpdate>() == Behaviour::kUpdateStep);

class BehaviourSteps : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  void Frame() {
    scene.RunStarts();
    scene.RunFixedUpdate();
    scene.RunUpdate();
    scene.RunLateUpdate();
    scene.ProcessDestroys(1.0f / 60);
  }
  Scene scene;
};

TEST_F(BehaviourSteps, EveryOverriddenStepRunsHoweverItIsOverridden) {
  GameObject& object = scene.CreateObject("o");
  object.AddComponent<NoSteps>();
  object.AddComponent<UpdateOnly>();
  object.AddComponent<LateOnly>();
  object.AddComponent<FixedOnly>();
  object.AddComponent<PrivateUpdate>();
  object.AddComponent<MoreThanItsBase>();
  Frame();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"NoSteps.Start", "UpdateOnly.Start", "NoSteps.Start",
                                      "FixedOnly.FixedUpdate", "UpdateOnly.Update", "PrivateUpdate.Update",
                                      "MoreThanItsBase.Update", "LateOnly.LateUpdate"}));
}

TEST_F(BehaviourSteps, LateActivatedAndClonedBehavioursKeepCreationOrder) {
  GameObject& later = scene.CreateObject("later");
  later.SetActive(false);
  later.AddComponent<UpdateOnly>();
  GameObject& template_ = scene.CreateObject("template");
  template_.AddComponent<NoSteps>();
  Frame();
  EXPECT_EQ(calls, std::vector<std::string>{"NoSteps.Start"});
  calls.clear();
  scene.Instantiate(template_);
  later.SetActive(true);
  Frame();
  // The waiting behaviour was created first, so it starts first.
  EXPECT_EQ(calls, (std::vector<std::string>{"UpdateOnly.Start", "NoSteps.Start", "UpdateOnly.Update"}));
  calls.clear();
  Frame();
  EXPECT_EQ(calls, std::vector<std::string>{"UpdateOnly.Update"});
}

TEST_F(BehaviourSteps, DestroyedBehavioursLeaveEveryPass) {
  GameObject& object = scene.CreateObject("o");
  object.AddComponent<UpdateOnly>();
  object.AddComponent<LateOnly>();
  Frame();
  scene.Destroy(object);
  Frame();  // the destroy happens at the end of this frame
  calls.clear();
  Frame();
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace redline
