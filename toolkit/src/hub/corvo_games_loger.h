#pragma once
// The toolkit's debug logger. Messages are discarded unless logging is
// enabled (SetEnabled, or REDLINE_TOOLKIT_LOG=1 in the environment); enabled
// messages go to the toolkit log (the host's WriteLog) tagged "[CorvoGames]"
// (DebugLog as info, DebugError as error). A Capture sees every message
// either way.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace redline::toolkit {

class CorvoGamesLoger {
 public:
  enum class Kind { Log, Error };
  struct Line {
    Kind kind;
    std::string message;
    friend bool operator==(const Line&, const Line&) = default;
  };

  static void DebugLog(std::string_view message);
  static void DebugError(std::string_view message);

  static void SetEnabled(bool enabled);
  static bool IsEnabled();

  // Collects every message written while it is alive, in order. Captures
  // nest: only the innermost one collects.
  //
  //   CorvoGamesLoger::Capture capture;
  //   hub.RegisterAction("Nope", action);
  //   EXPECT_EQ(capture.Errors(), std::vector<std::string>{"Event with name= Nope wasnt Added"});
  class Capture {
   public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Messages() const;  // both kinds, in order
    std::vector<std::string> Logs() const;      // DebugLog only
    std::vector<std::string> Errors() const;    // DebugError only
    // Whether some message (of either kind) contains `text`.
    bool Contains(std::string_view text) const;
    bool Empty() const;
    void Clear();

   private:
    friend class CorvoGamesLoger;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    Capture* previous_ = nullptr;
  };

 private:
  static void Write(Kind kind, std::string_view message);
};

}  // namespace redline::toolkit
