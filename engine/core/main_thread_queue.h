#pragma once
// Work posted from other threads (SDK stand-ins, background checks) runs on
// the main thread at the start of the next frame.
#include <functional>
#include <mutex>
#include <vector>

namespace redline {

class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  // Runs everything posted so far; work posted while draining waits for the next call.
  int Drain();
  std::size_t Pending() const;

  static MainThreadQueue& Global();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> work_;
};

}  // namespace redline
