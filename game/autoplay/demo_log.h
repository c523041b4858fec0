#pragma once
// The demo session's log: one line per thing a reader of a play session
// cares about, stamped with the game time ("[01:23] bought Stamina level 2
// for 150, money 40"), kept and optionally echoed to a stream as written.
#include <ostream>
#include <string>
#include <vector>

namespace redline::autoplay {

// "[mm:ss]" of game time, whole seconds rounded down; minutes go past 59.
std::string ClockStamp(double seconds);

class DemoLog {
 public:
  explicit DemoLog(std::ostream* echo = nullptr) : echo_(echo) {}

  void Write(double seconds, const std::string& text);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::ostream* echo_;
  std::vector<std::string> lines_;
};

}  // namespace redline::autoplay
