#pragma once
// Subscribers of one callback of a stand-in service. Delivery calls the
// subscribers present when it starts, in subscription order, skipping any
// that a callback removed meanwhile; one added meanwhile waits for the next
// delivery.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace redline::toolkit::local {

template <class Callback>
class CallbackList {
 public:
  using Id = std::uint64_t;

  void Add(Id id, Callback callback) { entries_.emplace_back(id, std::move(callback)); }

  bool Remove(Id id) {
    auto found =
        std::find_if(entries_.begin(), entries_.end(), [id](const auto& entry) { return entry.first == id; });
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
  }

  bool Contains(Id id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const auto& entry) { return entry.first == id; });
  }

  std::size_t Size() const { return entries_.size(); }

  template <class... Args>
  void Call(const Args&... args) const {
    std::vector<std::pair<Id, Callback>> snapshot = entries_;
    for (const auto& [id, callback] : snapshot) {
      if (Contains(id) && callback) callback(args...);
    }
  }

 private:
  std::vector<std::pair<Id, Callback>> entries_;
};

}  // namespace redline::toolkit::local
