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

  // A listener added while the event is being raised is not called this time.
  void Raise(Args... args) const {
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) listeners_[i](args...);
  }

  std::size_t Count() const { return listeners_.size(); }
  void Clear() { listeners_.clear(); }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace redline
