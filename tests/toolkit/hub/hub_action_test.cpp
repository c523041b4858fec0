/*
 * Pins down the identity and call rules of hub callbacks, which removal from a list relies on.
 * Bind identifies a callback by owner and member function, Make by owner and tag, and the body
 * takes no part in the comparison. One-value and two-value callbacks are both called like plain
 * functions.
 */
#include "hub/hub_action.h"

#include <gtest/gtest.h>

#include <vector>

namespace redline::toolkit {
namespace {

struct Subscriber {
  std::vector<std::string> calls;
  void OnFirst(const std::string& label, const EventValue& value) {
    calls.push_back(label + EventValueText(value));
  }
  void OnSecond(const std::string& label, const EventValue&) { calls.push_back("second " + label); }
  void OnConst(const std::string&, const EventValue&) const {}
  void OnTwo(const std::string& label, const EventValue& a, const EventValue& b) {
    calls.push_back(label + EventValueText(a) + EventValueText(b));
  }
};

TEST(HubAction, BoundCallbacksAreEqualForSameHandlerOnSameOwner) {
  Subscriber a, b;
  const HubAction first = HubAction::Bind(&a, &Subscriber::OnFirst);
  EXPECT_EQ(first, HubAction::Bind(&a, &Subscriber::OnFirst));
  EXPECT_NE(first, HubAction::Bind(&b, &Subscriber::OnFirst));
  EXPECT_NE(first, HubAction::Bind(&a, &Subscriber::OnSecond));
  // Const handlers can be bound as well, and differ from the others on the same owner.
  EXPECT_NE(first, HubAction::Bind(&a, &Subscriber::OnConst));
  EXPECT_NE(first, HubAction{});
  EXPECT_EQ(HubAction{}, HubAction{});
}

TEST(HubAction, TaggedCallbacksCompareByOwnerAndTag) {
  int owner = 0, other = 0;
  const HubAction tagged = HubAction::Make(&owner, "close", [](const std::string&, const EventValue&) {});
  // A null body still compares equal, so a caller can build a key for removal without repeating
  // the body.
  EXPECT_EQ(tagged, HubAction::Make(&owner, "close", nullptr));
  EXPECT_NE(tagged, HubAction::Make(&owner, "open", nullptr));
  EXPECT_NE(tagged, HubAction::Make(&other, "close", nullptr));
}

TEST(HubAction, CallsTheBoundHandlerAndEmptyCallbacksDoNothing) {
  Subscriber subscriber;
  HubAction::Bind(&subscriber, &Subscriber::OnFirst)("level ", 3);
  // The literal and the number both convert to event values, whose texts join to "two a1".
  HubAction2::Bind(&subscriber, &Subscriber::OnTwo)("two ", "a", 1);
  EXPECT_EQ(subscriber.calls, (std::vector<std::string>{"level 3", "two a1"}));

  const HubAction empty;
  EXPECT_FALSE(empty);
  // Calling an empty callback is allowed and does nothing, whereas an empty std::function would
  // throw.
  empty("ignored", 1);
}

}  // namespace
}  // namespace redline::toolkit
