/*
 * Tests the consent window on a small scene with two buttons. SetUp connects the buttons to the
 * link and the accept callback, and removing the component must disconnect them. Links go to a
 * recorder instead of a browser.
 */
#include "app/toolkit_host/user_consent_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace redline::toolkit {
namespace {

class UserConsentUITest : public ::testing::Test {
 protected:
  // Members are initialized in declaration order, so the scene and window must stay declared
  // before the buttons and the component made from them.
  UserConsentUITest()
      : window_(scene_.CreateObject("ConsentWindow")),
        continueButton_(window_.CreateChild("ContinueButton").AddComponent<Button>()),
        privacyButton_(window_.CreateChild("PrivacyButton").AddComponent<Button>()),
        consent_(window_.AddComponent<UserConsentUI>()) {
    consent_._continue = continueButton_.ref();
    consent_._privacyPolicy = privacyButton_.ref();
    UserConsentUI::SetUrlOpener([this](const std::string& url) { opened_.push_back(url); });
  }
  // The opener is shared by all windows and captures this fixture, so it must be cleared before
  // the fixture goes away.
  ~UserConsentUITest() override { UserConsentUI::SetUrlOpener({}); }

  Scene scene_;
  GameObject& window_;
  Button& continueButton_;
  Button& privacyButton_;
  UserConsentUI& consent_;
  std::vector<std::string> opened_;
};

TEST_F(UserConsentUITest, AsksToSurviveSceneLoadsWhenCreated) {
  EXPECT_TRUE(consent_.survivesSceneLoads());
}

TEST_F(UserConsentUITest, PrivacyButtonOpensTheLink) {
  consent_.SetUp("https://example.com/privacy", nullptr);
  privacyButton_.Click();
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.com/privacy"});
}

TEST_F(UserConsentUITest, ContinueRunsTheCallbackThenClosesTheWindow) {
  int accepted = 0;
  consent_.SetUp("https://example.com/privacy", [&] { ++accepted; });
  // Destruction is deferred until ProcessDestroys, so a Ref is held to see the window go; the
  // plain reference must not be used after that.
  Ref<GameObject> window = window_.ref();
  continueButton_.Click();
  EXPECT_EQ(accepted, 1);
  scene_.ProcessDestroys(0.0f);
  EXPECT_TRUE(window.IsEmpty());
}

TEST_F(UserConsentUITest, DestroyedWindowDetachesItsButtonHandlers) {
  consent_.SetUp("link", [] {});
  EXPECT_EQ(continueButton_.onClick.Count(), 1u);
  Ref<Button> privacy = privacyButton_.ref();
  // Removes the component alone. The buttons stay alive, so their handler counts can still be
  // read.
  window_.RemoveComponent(consent_);
  ASSERT_FALSE(privacy.IsEmpty());
  EXPECT_EQ(continueButton_.onClick.Count(), 0u);
  EXPECT_EQ(privacyButton_.onClick.Count(), 0u);
}

}  // namespace
}  // namespace redline::toolkit
