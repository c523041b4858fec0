/*
 * Keeps, for each event name, a trigger and an ordered list of subscriber callbacks, in one map
 * per event family. An event must be added before callbacks can register on it, because a
 * registration under an unknown name is reported and dropped. A trigger stores the name and a weak
 * handle to the hub, not the list, so each firing looks the event up again and sees the
 * registrations of that moment.
 */
#include "hub/events_observer.h"

#include <algorithm>
#include <utility>

#include "hub/corvo_games_loger.h"

namespace redline::toolkit {
namespace {

// Sole owner of the process-wide hub; Instance, SetInstance and ResetForTests all work on this
// pointer.
std::unique_ptr<EventsObserver>& Slot() {
  static std::unique_ptr<EventsObserver> hub;
  return hub;
}

// Searches from the back so the newest equal registration goes first. A reverse iterator's base()
// lies one past its element, so std::next(found).base() is the element itself: removing A from [A,
// B, A] erases index 2 and leaves [A, B]. An action that is not in the list changes nothing and is
// not reported.
template <class Action>
void RemoveLastEqual(std::vector<Action>& actions, const Action& action) {
  auto found = std::find(actions.rbegin(), actions.rend(), action);
  if (found != actions.rend()) actions.erase(std::next(found).base());
}

void ReportNotAdded(const std::string& eventName) {
  CorvoGamesLoger::DebugError("Event with name=" + eventName + " wasnt Added");
}

}  // namespace

// The hub keeps the lasting strong reference, so destroying the hub makes the weak handles in its
// triggers expire. The stored address stays right because the hub cannot be copied.
EventsObserver::EventsObserver() : _alive(std::make_shared<EventsObserver*>(this)) {}

EventsObserver::~EventsObserver() = default;

EventsObserver& EventsObserver::Instance() {
  if (!Slot()) Slot() = std::make_unique<EventsObserver>();
  return *Slot();
}

// Has to run before the first Instance() call, which would fill the slot. A refused hub is
// destroyed along with the parameter.
bool EventsObserver::SetInstance(std::unique_ptr<EventsObserver> hub) {
  if (Slot() || !hub) return false;
  Slot() = std::move(hub);
  return true;
}

void EventsObserver::ResetForTests() {
  Slot().reset();
}

HubAction EventsObserver::AddEvent(const std::string& eventName) {
  if (_eventsList.contains(eventName)) {
    CorvoGamesLoger::DebugError("Event with name= " + eventName + "  is already presented in observer");
    return {};
  }
  // The trigger captures this handle and the name instead of the raw hub pointer, since publishers
  // may keep it longer than the hub lives.
  std::weak_ptr<EventsObserver*> hub = _alive;
  // The captured name picks the subscriber list, and the label is merely passed on. For an event
  // "Win", trigger("Level 3", value) calls the callbacks under "Win" with ("Level 3", value).
  HubAction trigger = HubAction::Make(this, "trigger:" + eventName,
                                      [hub, eventName](const std::string& label, const EventValue& value) {
                                        if (auto alive = hub.lock())
                                          (*alive)->Invoke(eventName, label, value);
                                        else
                                          ReportNotAdded(eventName);
                                      });
  // The hub stores its own copy of the trigger so that InvokeEvent can fire the event by name and
  // RemoveEvent can hand the trigger back.
  _eventsList.emplace(eventName, EventData<HubAction>{{}, trigger});
  return trigger;
}

void EventsObserver::RegisterAction(const std::string& eventName, HubAction action) {
  auto found = _eventsList.find(eventName);
  if (found == _eventsList.end()) {
    CorvoGamesLoger::DebugError("Event with name= " + eventName + " wasnt Added");
    return;
  }
  // Duplicates are kept: an action registered twice runs twice per firing and needs two removals.
  found->second.registredActions.push_back(std::move(action));
}

void EventsObserver::RemoveAction(const std::string& eventName, const HubAction& action) {
  auto found = _eventsList.find(eventName);
  if (found == _eventsList.end()) {
    CorvoGamesLoger::DebugError("Event with name= " + eventName + " wasnt Added");
    return;
  }
  RemoveLastEqual(found->second.registredActions, action);
}

void EventsObserver::InvokeEvent(const std::string& eventName, const std::string& param1,
                                 const EventValue& param2) {
  auto found = _eventsList.find(eventName);
  if (found == _eventsList.end()) {
    CorvoGamesLoger::DebugError("Event with name= " + eventName + "  is not present in observer");
    return;
  }
  // A copy: the trigger may remove its own event while it runs.
  const HubAction trigger = found->second.connectionCallBack;
  // Leads back into Invoke, which looks the name up a second time to find the subscribers.
  trigger(param1, param2);
}

void EventsObserver::Invoke(const std::string& InvokedName, const std::string& eventName,
                            const EventValue& parametrs) {
  auto found = _eventsList.find(InvokedName);
  if (found == _eventsList.end()) {
    ReportNotAdded(InvokedName);
    return;
  }
  // Handlers may register, remove or drop events while they run; they only
  // change later calls, so call a snapshot.
  const std::vector<HubAction> actions = found->second.registredActions;
  // A callback removed by an earlier one in this loop is still called from the snapshot, so its
  // owner must stay alive until the loop ends.
  for (const HubAction& action : actions) action(eventName, parametrs);
}

HubAction EventsObserver::RemoveEvent(const std::string& eventName) {
  auto found = _eventsList.find(eventName);
  if (found == _eventsList.end()) {
    CorvoGamesLoger::DebugError("Event with name= " + eventName + "  wasnt presented for removal");
    return {};
  }
  // Moved out before the erase, which destroys the entry. The returned trigger still works by
  // name: it reports an error while the event is absent and reaches the new subscribers if the
  // name is added again.
  HubAction trigger = std::move(found->second.connectionCallBack);
  _eventsList.erase(found);
  return trigger;
}

HubAction2 EventsObserver::AddEvent2(const std::string& eventName) {
  if (_eventsList2.contains(eventName)) {
    CorvoGamesLoger::DebugError("Event with name=" + eventName + " is already presented in observer");
    return {};
  }
  std::weak_ptr<EventsObserver*> hub = _alive;
  HubAction2 trigger = HubAction2::Make(
      this, "trigger2:" + eventName,
      [hub, eventName](const std::string& label, const EventValue& value1, const EventValue& value2) {
        // Passing two values selects the Invoke overload that reads _eventsList2, so a one-value
        // event of the same name is not touched.
        if (auto alive = hub.lock())
          (*alive)->Invoke(eventName, label, value1, value2);
        else
          ReportNotAdded(eventName);
      });
  _eventsList2.emplace(eventName, EventData<HubAction2>{{}, trigger});
  return trigger;
}

void EventsObserver::RegisterAction(const std::string& eventName, HubAction2 action) {
  auto found = _eventsList2.find(eventName);
  if (found == _eventsList2.end()) {
    ReportNotAdded(eventName);
    return;
  }
  found->second.registredActions.push_back(std::move(action));
}

void EventsObserver::RemoveAction(const std::string& eventName, const HubAction2& action) {
  auto found = _eventsList2.find(eventName);
  if (found == _eventsList2.end()) {
    ReportNotAdded(eventName);
    return;
  }
  RemoveLastEqual(found->second.registredActions, action);
}

void EventsObserver::Invoke(const std::string& InvokedName, const std::string& eventName,
                            const EventValue& parametr1, const EventValue& parametr2) {
  auto found = _eventsList2.find(InvokedName);
  if (found == _eventsList2.end()) {
    ReportNotAdded(InvokedName);
    return;
  }
  // Copied for the same reason as in the one-value Invoke: a callback may change the list or erase
  // the event during the loop.
  const std::vector<HubAction2> actions = found->second.registredActions;
  for (const HubAction2& action : actions) action(eventName, parametr1, parametr2);
}

HubAction2 EventsObserver::RemoveEvent2(const std::string& eventName) {
  auto found = _eventsList2.find(eventName);
  if (found == _eventsList2.end()) {
    CorvoGamesLoger::DebugError("Event with name=" + eventName + " wasnt presented for removal");
    return {};
  }
  HubAction2 trigger = std::move(found->second.connectionCallBack);
  _eventsList2.erase(found);
  return trigger;
}

// Uses find, so asking about an unknown name does not create it. An event without subscribers also
// gives 0; HasEvent tells the two apart.
int EventsObserver::ActionCount(const std::string& eventName) const {
  auto found = _eventsList.find(eventName);
  return found == _eventsList.end() ? 0 : static_cast<int>(found->second.registredActions.size());
}

int EventsObserver::ActionCount2(const std::string& eventName) const {
  auto found = _eventsList2.find(eventName);
  return found == _eventsList2.end() ? 0 : static_cast<int>(found->second.registredActions.size());
}

}  // namespace redline::toolkit
