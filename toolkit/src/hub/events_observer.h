#pragma once
// The process-wide named event hub. A publisher adds an event under a name
// and keeps the trigger it gets back; subscribers register callbacks under
// the same name; calling the trigger calls them in registration order.
// One-value and two-value events live in separate dictionaries: a name may
// exist in both, and every operation works on one of them only.
//
// Misuse (adding a name twice, registering on or firing an unknown name,
// removing an unknown event) is reported through CorvoGamesLoger::DebugError
// and otherwise ignored; nothing here throws for it. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hub/hub_action.h"
#include "toolkit/hub/event_value.h"

namespace redline::toolkit {

class EventsObserver {
 public:
  template <class Action>
  struct EventData {
    std::vector<Action> registredActions;
    Action connectionCallBack;
  };

  EventsObserver();
  ~EventsObserver();
  EventsObserver(const EventsObserver&) = delete;
  EventsObserver& operator=(const EventsObserver&) = delete;

  // The hub, created empty on first use.
  static EventsObserver& Instance();
  // Installs `hub` only while no hub exists; an existing hub is never
  // replaced. Returns whether `hub` was taken.
  static bool SetInstance(std::unique_ptr<EventsObserver> hub);
  // Tests only: forgets the process-wide hub so the next Instance() is a
  // fresh one. Triggers of the old hub then only report " wasnt Added".
  static void ResetForTests();

  // One-value family. AddEvent returns the trigger, or an empty callback when
  // the name is already present.
  HubAction AddEvent(const std::string& eventName);
  void RegisterAction(const std::string& eventName, HubAction action);
  // Removes the last registration equal to `action`.
  void RemoveAction(const std::string& eventName, const HubAction& action);
  void InvokeEvent(const std::string& eventName, const std::string& param1, const EventValue& param2);
  // Calls the subscribers of `InvokedName` with (eventName, parametrs); the
  // list is read once when the call begins.
  void Invoke(const std::string& InvokedName, const std::string& eventName, const EventValue& parametrs);
  // Returns the removed event's trigger, or an empty callback.
  HubAction RemoveEvent(const std::string& eventName);

  // Two-value family; there is no two-value InvokeEvent.
  HubAction2 AddEvent2(const std::string& eventName);
  void RegisterAction(const std::string& eventName, HubAction2 action);
  void RemoveAction(const std::string& eventName, const HubAction2& action);
  void Invoke(const std::string& InvokedName, const std::string& eventName, const EventValue& parametr1,
              const EventValue& parametr2);
  HubAction2 RemoveEvent2(const std::string& eventName);

  // Inspection for tests and the cheat panel.
  bool HasEvent(const std::string& eventName) const { return _eventsList.contains(eventName); }
  bool HasEvent2(const std::string& eventName) const { return _eventsList2.contains(eventName); }
  // Subscriber count, 0 for an unknown name.
  int ActionCount(const std::string& eventName) const;
  int ActionCount2(const std::string& eventName) const;

 private:
  std::map<std::string, EventData<HubAction>> _eventsList;
  std::map<std::string, EventData<HubAction2>> _eventsList2;
  // Triggers hold a weak handle to this, so a trigger that outlives its hub
  // cannot reach freed memory.
  std::shared_ptr<EventsObserver*> _alive;
};

}  // namespace redline::toolkit
