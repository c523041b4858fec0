#pragma once
// A multicast event: listeners are called in the order they were added.
// Add returns an id that Remove takes, for listeners that must be detached
// again (a panel letting go of the content it was showing).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace redline {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId Add(Listener listener) {
    const ListenerId id = ++lastId_;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  Event& operator+=(Listener listener) {
    Add(std::move(listener));
    return *this;
  }
  // Detaches the listener `id` names; false when it is not attached (any more).
  bool Remove(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->id != id) continue;
      listeners_.erase(it);
      return true;
    }
    return false;
  }

  // Calls the listeners present when the event was raised. A listener may add
  // or clear listeners meanwhile: the raise goes on over its own copy.
  void Raise(Args... args) const {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& entry : snapshot) entry.listener(args...);
  }

  std::size_t Count() const { return listeners_.size(); }
  void Clear() { listeners_.clear(); }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace redline
