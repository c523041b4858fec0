#pragma once
// A multicast event: listeners are called in the order they were added.
#include <functional>
#include <utility>
#include <vector>

namespace redline {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void Add(Listener listener) { listeners_.push_back(std::move(listener)); }
  Event& operator+=(Listener listener) {
    Add(std::move(listener));
    return *this;
  }

  // Calls the listeners present when the event was raised. A listener may add
  // or clear listeners meanwhile: the raise goes on over its own copy.
  void Raise(Args... args) const {
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& listener : snapshot) listener(args...);
  }

  std::size_t Count() const { return listeners_.size(); }
  void Clear() { listeners_.clear(); }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace redline
