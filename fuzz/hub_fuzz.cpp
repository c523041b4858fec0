// Fuzzes the event hub with operation sequences over a few names in both
// families, against a small reference model of the same rules. Handlers 0-2
// only record their calls; handler 3 registers handler 0 and removes
// handler 1 on its own event while it runs; handler 4 removes its own event.
// The calls made and every DebugError message must match the model exactly.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "hub/corvo_games_loger.h"
#include "hub/events_observer.h"

namespace {

using namespace redline::toolkit;

// Ids run from 0 to 4 and index Harness::handlers. Ids 3 and 4 have special branches in both
// Handler::On and Model::Invoke, so a lower count would leave those branches unreached.
constexpr int kHandlers = 5;
const std::array<std::string, 3> kNames = {"A", "B", "Win"};

struct Harness;

struct Handler {
  Harness* harness;
  int id;
  void On(const std::string& label, const EventValue& value);
  // Drops the second value and shares On, so both families record a call in the same form.
  void On2(const std::string& label, const EventValue& value, const EventValue&) { On(label, value); }
};

// The expected behaviour, written as plainly as possible.
struct Model {
  // Indexed by family: 0 takes one value, 1 takes two. Each list holds handler ids in registration
  // order, duplicates included.
  std::map<std::string, std::vector<int>> events[2];
  std::vector<std::string> calls;
  std::vector<std::string> errors;

  // The families differ by one space: "Event with name= A wasnt Added" for 0, "Event with name=A
  // wasnt Added" for 1. Messages are compared verbatim, so the spacing matters.
  static std::string Prefix(int family) { return family == 0 ? "Event with name= " : "Event with name="; }

  // Adding a name twice reports an error and leaves the handlers already registered in place.
  void Add(int family, const std::string& name) {
    if (events[family].contains(name))
      errors.push_back(Prefix(family) + name + (family == 0 ? "  " : " ") +
                       "is already presented in observer");
    else
      events[family][name] = {};
  }
  void Register(int family, const std::string& name, int id) {
    auto found = events[family].find(name);
    if (found == events[family].end()) return errors.push_back(Prefix(family) + name + " wasnt Added");
    found->second.push_back(id);
  }
  void Remove(int family, const std::string& name, int id) {
    auto found = events[family].find(name);
    if (found == events[family].end()) return errors.push_back(Prefix(family) + name + " wasnt Added");
    auto& list = found->second;
    // Searches from the back, so the latest registration goes first: removing 0 from [0, 1, 0]
    // leaves [0, 1]. The test precedes the decrement, which keeps the unsigned index valid and
    // skips an empty list. An id that isn't found is no error.
    for (auto i = list.size(); i-- > 0;)
      if (list[i] == id) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
  void RemoveEvent(int family, const std::string& name) {
    if (events[family].erase(name) == 0)
      errors.push_back(Prefix(family) + name + (family == 0 ? "  " : " ") + "wasnt presented for removal");
  }
  void Invoke(int family, const std::string& name) {
    auto found = events[family].find(name);
    // This message has no space after "=" in either family, so Prefix is not used here.
    if (found == events[family].end()) return errors.push_back("Event with name=" + name + " wasnt Added");
    // The loop runs over a copy because handlers change the list, and handler 4 erases it
    // altogether. With [3, 1], handler 1 is still called after 3 removes it, and the list ends as
    // [3, 0]. With [4, 3], handler 3 still runs and adds two "wasnt Added" errors.
    const std::vector<int> snapshot = found->second;
    for (int id : snapshot) {
      calls.push_back(std::to_string(family) + name + std::to_string(id));
      if (id == 3) {
        Register(family, name, 0);
        Remove(family, name, 1);
      } else if (id == 4) {
        RemoveEvent(family, name);
      }
    }
  }
  // An unknown name gets its own message and stops here, so Invoke doesn't add a second error.
  void InvokeEvent(const std::string& name) {
    if (!events[0].contains(name))
      return errors.push_back("Event with name= " + name + "  is not present in observer");
    Invoke(0, name);
  }
};

struct Harness {
  EventsObserver hub;
  std::vector<std::string> calls;
  // Each handler points back to this harness, and the hub's actions are bound to addresses in this
  // array, so a harness must stay where it was built.
  std::array<Handler, kHandlers> handlers;
  // Triggers stay here after their event is removed, so a later operation can fire one whose event
  // is gone.
  std::map<std::string, HubAction> triggers;
  std::map<std::string, HubAction2> triggers2;
  int family = 0;  // of the call in progress

  Harness() {
    for (int i = 0; i < kHandlers; ++i) handlers[static_cast<std::size_t>(i)] = {this, i};
  }
  // Builds a new action each time; removal therefore depends on the hub matching it to an earlier
  // one bound to the same handler and method.
  HubAction One(int id) { return HubAction::Bind(&handlers[static_cast<std::size_t>(id)], &Handler::On); }
  HubAction2 Two(int id) { return HubAction2::Bind(&handlers[static_cast<std::size_t>(id)], &Handler::On2); }
};

void Handler::On(const std::string& label, const EventValue& value) {
  // The label is the event's name, the value its family.
  const int family = std::get<int>(value);
  // Recorded before the hub is re-entered, in the form Model::Invoke uses: "0A3" is family 0,
  // event A, handler 3.
  harness->calls.push_back(std::to_string(family) + label + std::to_string(id));
  EventsObserver& hub = harness->hub;
  if (id == 3) {
    if (family == 0) {
      hub.RegisterAction(label, harness->One(0));
      hub.RemoveAction(label, harness->One(1));
    } else {
      hub.RegisterAction(label, harness->Two(0));
      hub.RemoveAction(label, harness->Two(1));
    }
  } else if (id == 4) {
    if (family == 0)
      hub.RemoveEvent(label);
    else
      hub.RemoveEvent2(label);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CorvoGamesLoger::Capture capture;
  Harness real;
  Model model;
  // Each operation takes two bytes; an odd last byte is ignored.
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    // The first byte holds operation and family: 10 gives operation 3, family 1. The second holds
    // name and handler: 14 gives "Win" and handler 4.
    const int op = data[i] % 7;
    const int family = (data[i] / 7) % 2;
    const std::string& name = kNames[data[i + 1] % kNames.size()];
    const int id = (data[i + 1] / 3) % kHandlers;
    EventsObserver& hub = real.hub;
    switch (op) {
      case 0:
        if (family == 0) {
          // A trigger that tests false is not stored, so a trigger kept earlier for that name
          // survives.
          if (HubAction trigger = hub.AddEvent(name)) real.triggers[name] = trigger;
        } else if (HubAction2 trigger = hub.AddEvent2(name)) {
          real.triggers2[name] = trigger;
        }
        model.Add(family, name);
        break;
      case 1:
        family == 0 ? hub.RegisterAction(name, real.One(id)) : hub.RegisterAction(name, real.Two(id));
        model.Register(family, name, id);
        break;
      case 2:
        family == 0 ? hub.RemoveAction(name, real.One(id)) : hub.RemoveAction(name, real.Two(id));
        model.Remove(family, name, id);
        break;
      case 3:
        // The arguments carry the name and the family number, which is how Handler::On knows which
        // event it is serving.
        family == 0 ? hub.Invoke(name, name, 0) : hub.Invoke(name, name, 1, AdReward{});
        model.Invoke(family, name);
        break;
      case 4:
        // No two-value InvokeEvent: the second family fires its kept trigger.
        if (family == 0) {
          hub.InvokeEvent(name, name, 0);
          model.InvokeEvent(name);
        } else if (auto kept = real.triggers2.find(name); kept != real.triggers2.end()) {
          kept->second(name, 1, {});
          model.Invoke(1, name);
        }
        break;
      case 5:
        family == 0 ? static_cast<void>(hub.RemoveEvent(name)) : static_cast<void>(hub.RemoveEvent2(name));
        model.RemoveEvent(family, name);
        break;
      // Operation 6 fires a kept trigger, which must act just like Invoke by name, down to the
      // "wasnt Added" error once the event is removed. Without a kept trigger, neither side does
      // anything.
      default:
        if (family == 0) {
          if (auto kept = real.triggers.find(name); kept != real.triggers.end()) {
            kept->second(name, 0);
            model.Invoke(0, name);
          }
        } else if (auto kept = real.triggers2.find(name); kept != real.triggers2.end()) {
          kept->second(name, 1, {});
          model.Invoke(1, name);
        }
        break;
    }
  }
  // Calls and errors are compared as two separate ordered lists, so how they interleave is not
  // checked.
  if (real.calls != model.calls || capture.Errors() != model.errors) std::abort();
  for (int family = 0; family < 2; ++family)
    for (const std::string& name : kNames) {
      const auto found = model.events[family].find(name);
      const int expected = found == model.events[family].end() ? 0 : static_cast<int>(found->second.size());
      // Checked apart from the count, since a missing event and one without handlers both count 0.
      const bool present = found != model.events[family].end();
      if ((family == 0 ? real.hub.ActionCount(name) : real.hub.ActionCount2(name)) != expected) std::abort();
      if ((family == 0 ? real.hub.HasEvent(name) : real.hub.HasEvent2(name)) != present) std::abort();
    }
  return 0;
}
