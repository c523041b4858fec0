/*
 * Drives the event hub through named events: AddEvent returns a trigger, RegisterAction attaches
 * callbacks to the name, and firing by trigger or by name calls them in order. One-value and
 * two-value events are separate families with matching operations. The hub is a process-wide
 * instance, so the fixture resets it before and after each test. Recorders write what they receive
 * into one shared list, while a log capture collects the misuse messages, so a test can check both
 * what was called and what was reported.
 */
#include "hub/events_observer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "hub/corvo_games_loger.h"

namespace redline::toolkit {
namespace {

using Calls = std::vector<std::string>;

// Records every call it gets as "<who>:<label>=<value text>".
struct Recorder {
  // Not owned. Both fixture recorders point at the same list, which makes the order of calls
  // between subscribers visible.
  Calls* calls;
  std::string who;
  void OnEvent(const std::string& label, const EventValue& value) {
    calls->push_back(who + ":" + label + "=" + EventValueText(value));
  }
  void OnEvent2(const std::string& label, const EventValue& a, const EventValue& b) {
    calls->push_back(who + ":" + label + "=" + EventValueText(a) + "," + EventValueText(b));
  }
  // Each call binds afresh, yet the results compare equal because the owner and handler are the
  // same. That is why a test can remove with a.Action() what an earlier a.Action() registered.
  HubAction Action() { return HubAction::Bind(this, &Recorder::OnEvent); }
  HubAction2 Action2() { return HubAction2::Bind(this, &Recorder::OnEvent2); }
};

class EventsObserverTest : public ::testing::Test {
 protected:
  // A destructor body runs before the members are destroyed, so the hub goes while the recorders
  // its callbacks point to still exist.
  ~EventsObserverTest() override { EventsObserver::ResetForTests(); }

  // Reset before taking the hub, so each test starts from an empty one.
  bool fresh_ = (EventsObserver::ResetForTests(), true);
  // Members initialise in declaration order. Declared above fresh_, this reference would bind to a
  // hub that the reset then drops.
  EventsObserver& hub = EventsObserver::Instance();
  Calls calls;
  Recorder a{&calls, "a"};
  Recorder b{&calls, "b"};
  CorvoGamesLoger::Capture log;
};

TEST_F(EventsObserverTest, TriggerCallsSubscribersInRegistrationOrder) {
  HubAction trigger = hub.AddEvent("Win");
  ASSERT_TRUE(trigger);
  // b goes first on purpose, so the expected order can only come from registration and not from
  // the order in which the recorders were declared.
  hub.RegisterAction("Win", b.Action());
  hub.RegisterAction("Win", a.Action());
  trigger("LevelComplete", std::string("4"));
  hub.InvokeEvent("Win", "again", 5);
  EXPECT_EQ(calls, (Calls{"b:LevelComplete=4", "a:LevelComplete=4", "b:again=5", "a:again=5"}));
  EXPECT_TRUE(log.Empty());
}

TEST_F(EventsObserverTest, InvokePassesTheGivenLabelToSubscribersOfTheInvokedName) {
  hub.AddEvent("Start");
  hub.RegisterAction("Start", a.Action());
  // The first argument picks the subscriber list and the second is handed on untouched, so the
  // subscriber sees "LevelStart" and not "Start".
  hub.Invoke("Start", "LevelStart", EventValue{"7"});
  EXPECT_EQ(calls, (Calls{"a:LevelStart=7"}));
}

TEST_F(EventsObserverTest, AddingANameTwiceKeepsTheFirstEvent) {
  HubAction first = hub.AddEvent("Win");
  hub.RegisterAction("Win", a.Action());
  HubAction second = hub.AddEvent("Win");
  // An empty trigger is how the caller learns that the name was taken. The first trigger and its
  // subscriber carry on as before.
  EXPECT_FALSE(second);
  EXPECT_EQ(log.Errors(), Calls{"Event with name= Win  is already presented in observer"});
  first("LevelComplete", 1);
  EXPECT_EQ(calls, (Calls{"a:LevelComplete=1"}));
}

TEST_F(EventsObserverTest, RegisteringBeforeAddingIsRefused) {
  hub.RegisterAction("Win", a.Action());
  EXPECT_EQ(log.Errors(), Calls{"Event with name= Win wasnt Added"});
  HubAction trigger = hub.AddEvent("Win");
  // The refused registration was not kept for later: the event added afterwards starts with no
  // subscribers.
  trigger("LevelComplete", 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventsObserverTest, DoubleRegistrationIsCalledTwiceAndOneRemovalLeavesOne) {
  HubAction trigger = hub.AddEvent("Win");
  hub.RegisterAction("Win", a.Action());
  hub.RegisterAction("Win", a.Action());
  trigger("x", 1);
  EXPECT_EQ(calls.size(), 2u);
  // Removes one entry per call, not every equal one: two registrations give two calls, and after
  // this removal one.
  hub.RemoveAction("Win", a.Action());
  calls.clear();
  trigger("x", 1);
  EXPECT_EQ(calls, (Calls{"a:x=1"}));
}

TEST_F(EventsObserverTest, RemoveActionRemovesTheLastEqualEntry) {
  // Equal identity, different bodies: shows which of the two entries went.
  int owner = 0;
  // Equality looks at the owner and the tag only, so callbacks made here are equal to each other
  // whatever text they push.
  auto tagged = [&](const char* body) {
    return HubAction::Make(&owner, "close",
                           [this, body](const std::string&, const EventValue&) { calls.push_back(body); });
  };
  HubAction trigger = hub.AddEvent("RewardedHiden");
  hub.RegisterAction("RewardedHiden", tagged("first"));
  hub.RegisterAction("RewardedHiden", b.Action());
  hub.RegisterAction("RewardedHiden", tagged("last"));
  // This body never runs; the callback serves only as a key. The list first, b, last becomes
  // first, b.
  hub.RemoveAction("RewardedHiden", tagged("any"));
  // The empty value has empty text, hence "b:x=" with nothing after the sign.
  trigger("x", {});
  EXPECT_EQ(calls, (Calls{"first", "b:x="}));
}

TEST_F(EventsObserverTest, RemovingACallbackNeverRegisteredChangesNothing) {
  HubAction trigger = hub.AddEvent("Win");
  hub.RegisterAction("Win", a.Action());
  hub.RemoveAction("Win", b.Action());
  // Same owner and a tag spelled like the handler, but a tagged callback does not equal one bound
  // to a member function, so a stays registered.
  hub.RemoveAction("Win", HubAction::Make(&a, "OnEvent", nullptr));
  trigger("x", 1);
  EXPECT_EQ(calls, (Calls{"a:x=1"}));
  EXPECT_TRUE(log.Empty());
}

TEST_F(EventsObserverTest, FiringWithoutSubscribersDoesNothingAndLogsNothing) {
  HubAction trigger = hub.AddEvent("Fail");
  trigger("LevelFail", 2);
  hub.InvokeEvent("Fail", "LevelFail", 2);
  HubAction2 trigger2 = hub.AddEvent2("RewardedFailed");
  // An event that exists but has no subscribers is a normal state in both families, unlike a name
  // that was never added.
  trigger2("unit", AdErrorInfo{}, AdInfo{});
  EXPECT_TRUE(log.Empty());
}

TEST_F(EventsObserverTest, OldTriggerAfterRemoveEventReportsNotAdded) {
  HubAction trigger = hub.AddEvent("InterstitialHiden");
  hub.RegisterAction("InterstitialHiden", a.Action());
  HubAction removed = hub.RemoveEvent("InterstitialHiden");
  EXPECT_EQ(removed, trigger);
  // A trigger stays callable after its event is removed. The call reports the missing name and
  // reaches no former subscriber.
  trigger("unit", 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(log.Errors(), Calls{"Event with name=InterstitialHiden wasnt Added"});
  // Adding the name again starts with no subscribers.
  hub.AddEvent("InterstitialHiden");
  EXPECT_EQ(hub.ActionCount("InterstitialHiden"), 0);
}

// Every misuse message, exactly (one space or two, with or without a space
// after '=' as each operation writes it).
TEST_F(EventsObserverTest, MisuseMessages) {
  struct Case {
    const char* what;
    // Takes the hub as a parameter because every case runs on a new instance; the fixture's hub
    // reference is out of date after the first reset in the loop.
    std::function<void(EventsObserver&)> misuse;
    const char* message;
  };
  const HubAction one = a.Action();
  // RegisterAction and RemoveAction are overloaded, and the callback's type alone selects the
  // one-value or the two-value family.
  const HubAction2 two = a.Action2();
  const Case cases[] = {
      {"AddEvent twice",
       [](EventsObserver& h) {
         // The first add logs nothing, so the single expected error comes from the second.
         h.AddEvent("Dup");
         h.AddEvent("Dup");
       },
       "Event with name= Dup  is already presented in observer"},
      {"RegisterAction", [&](EventsObserver& h) { h.RegisterAction("Nope", one); },
       "Event with name= Nope wasnt Added"},
      {"RemoveAction", [&](EventsObserver& h) { h.RemoveAction("Nope", one); },
       "Event with name= Nope wasnt Added"},
      {"Invoke", [](EventsObserver& h) { h.Invoke("Nope", "label", 1); }, "Event with name=Nope wasnt Added"},
      {"InvokeEvent", [](EventsObserver& h) { h.InvokeEvent("Nope", "label", 1); },
       "Event with name= Nope  is not present in observer"},
      {"RemoveEvent", [](EventsObserver& h) { EXPECT_FALSE(h.RemoveEvent("Nope")); },
       "Event with name= Nope  wasnt presented for removal"},
      {"AddEvent2 twice",
       [](EventsObserver& h) {
         h.AddEvent2("Dup");
         h.AddEvent2("Dup");
       },
       "Event with name=Dup is already presented in observer"},
      {"RegisterAction2", [&](EventsObserver& h) { h.RegisterAction("Nope", two); },
       "Event with name=Nope wasnt Added"},
      {"RemoveAction2", [&](EventsObserver& h) { h.RemoveAction("Nope", two); },
       "Event with name=Nope wasnt Added"},
      {"Invoke2", [](EventsObserver& h) { h.Invoke("Nope", "label", 1, 2); },
       "Event with name=Nope wasnt Added"},
      {"RemoveEvent2", [](EventsObserver& h) { EXPECT_FALSE(h.RemoveEvent2("Nope")); },
       "Event with name=Nope wasnt presented for removal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventsObserver::ResetForTests();
    // Errors are compared as a whole list, so a message left from the previous case would fail
    // this one.
    log.Clear();
    c.misuse(EventsObserver::Instance());
    EXPECT_EQ(log.Errors(), Calls{c.message});
  }
}

TEST_F(EventsObserverTest, HandlerListIsReadOnceWhenTheCallBegins) {
  HubAction trigger = hub.AddEvent("Win");
  // a registers b and removes c during the call: neither change shows until
  // the next call.
  Recorder c{&calls, "c"};
  int owner = 0;
  hub.RegisterAction("Win", HubAction::Make(&owner, "mutator", [&](const std::string&, const EventValue&) {
                       calls.push_back("mutator");
                       hub.RegisterAction("Win", b.Action());
                       // Runs while c is still waiting for its turn in the same call. The call
                       // works on the list it read at its start, mutator then c, so c is still
                       // called and b is not.
                       hub.RemoveAction("Win", c.Action());
                     }));
  hub.RegisterAction("Win", c.Action());
  trigger("x", 1);
  EXPECT_EQ(calls, (Calls{"mutator", "c:x=1"}));
  calls.clear();
  // By now the list is mutator, b. Owner and tag are enough to match, so no body is needed, and b
  // alone is left for the next call.
  hub.RemoveAction("Win", HubAction::Make(&owner, "mutator", nullptr));
  trigger("x", 2);
  EXPECT_EQ(calls, (Calls{"b:x=2"}));
}

TEST_F(EventsObserverTest, OneShotHandlerRemovesItselfDuringItsCall) {
  HubAction trigger = hub.AddEvent("RewardedHiden");
  struct OneShot {
    EventsObserver* hub;
    int closes = 0;
    void OnAdClose(const std::string&, const EventValue&) {
      ++closes;
      // Binding again from inside the handler gives a callback equal to the registered one, so the
      // handler needs no stored handle to remove itself. The second trigger then finds an empty
      // list and closes stays at 1.
      hub->RemoveAction("RewardedHiden", HubAction::Bind(this, &OneShot::OnAdClose));
    }
  } oneShot{&hub};
  hub.RegisterAction("RewardedHiden", HubAction::Bind(&oneShot, &OneShot::OnAdClose));
  trigger("x", 1);
  trigger("x", 1);
  EXPECT_EQ(oneShot.closes, 1);
  EXPECT_TRUE(log.Empty());
}

TEST_F(EventsObserverTest, HandlerMayRemoveItsOwnEventDuringTheCall) {
  HubAction trigger = hub.AddEvent("Win");
  int owner = 0;
  hub.RegisterAction("Win", HubAction::Make(&owner, "drop", [&](const std::string&, const EventValue&) {
                       // The running call keeps its own list of handlers, so a is still called
                       // after the event itself is gone.
                       hub.RemoveEvent("Win");
                     }));
  hub.RegisterAction("Win", a.Action());
  hub.InvokeEvent("Win", "x", 1);
  EXPECT_EQ(calls, (Calls{"a:x=1"}));
  EXPECT_FALSE(hub.HasEvent("Win"));
}

TEST_F(EventsObserverTest, OneAndTwoValueFamiliesAreIndependent) {
  HubAction one = hub.AddEvent("Shared");
  HubAction2 two = hub.AddEvent2("Shared");
  ASSERT_TRUE(one);
  ASSERT_TRUE(two);
  hub.RegisterAction("Shared", a.Action());
  // The same name exists once in each family, and each keeps its own subscribers. Removing the
  // one-value event below leaves this registration in place.
  hub.RegisterAction("Shared", b.Action2());
  one("one", 1);
  two("two", 1, 2);
  EXPECT_EQ(calls, (Calls{"a:one=1", "b:two=1,2"}));

  hub.RemoveEvent("Shared");
  EXPECT_FALSE(hub.HasEvent("Shared"));
  EXPECT_TRUE(hub.HasEvent2("Shared"));
  EXPECT_EQ(hub.ActionCount2("Shared"), 1);
  calls.clear();
  // A structured value is recorded by its type name, not its fields, so "coins" and 5 do not
  // appear in the text.
  two("two", {}, AdReward{"coins", 5});
  EXPECT_EQ(calls, (Calls{"b:two=,AdReward"}));
}

TEST_F(EventsObserverTest, TwoValueRemoveActionRemovesTheLastEqualEntry) {
  HubAction2 trigger = hub.AddEvent2("InterstitialFailed");
  hub.RegisterAction("InterstitialFailed", a.Action2());
  hub.RegisterAction("InterstitialFailed", b.Action2());
  hub.RegisterAction("InterstitialFailed", a.Action2());
  // From a, b, a the last entry goes, leaving a, b. Had the first one gone, b would be called
  // before a.
  hub.RemoveAction("InterstitialFailed", a.Action2());
  trigger("unit", AdErrorInfo{1, "x"}, AdInfo{});
  EXPECT_EQ(calls, (Calls{"a:unit=AdErrorInfo,AdInfo", "b:unit=AdErrorInfo,AdInfo"}));
  EXPECT_EQ(hub.RemoveEvent2("InterstitialFailed"), trigger);
  trigger("unit", {}, {});
  EXPECT_EQ(log.Errors(), Calls{"Event with name=InterstitialFailed wasnt Added"});
}

TEST_F(EventsObserverTest, InstanceIsNeverReplaced) {
  EventsObserver& first = EventsObserver::Instance();
  EXPECT_EQ(&first, &EventsObserver::Instance());
  // The fixture has already created an instance, so the offer is refused and references held
  // elsewhere stay valid.
  EXPECT_FALSE(EventsObserver::SetInstance(std::make_unique<EventsObserver>()));
  EXPECT_EQ(&first, &EventsObserver::Instance());

  EventsObserver::ResetForTests();
  auto own = std::make_unique<EventsObserver>();
  // Ownership moves into the hub's static slot, so the address is kept here for the comparison.
  EventsObserver* raw = own.get();
  EXPECT_TRUE(EventsObserver::SetInstance(std::move(own)));
  EXPECT_EQ(raw, &EventsObserver::Instance());
}

TEST_F(EventsObserverTest, TriggerThatOutlivesItsHubOnlyReports) {
  HubAction trigger = hub.AddEvent("Win");
  hub.RegisterAction("Win", a.Action());
  // Destroys the hub that the trigger came from. The fixture's hub reference must not be used from
  // here on; the trigger may still be called and reports the name as not added.
  EventsObserver::ResetForTests();
  trigger("x", 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(log.Errors(), Calls{"Event with name=Win wasnt Added"});
}

}  // namespace
}  // namespace redline::toolkit
