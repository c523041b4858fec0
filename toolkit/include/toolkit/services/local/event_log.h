#pragma once
// What the stand-in services recorded. Each event is kept in memory for this
// process and, when a save file is given, also appended to its own table
// ("analytics_events") in that file, committed before Append returns.
//
// The table keeps history across runs: every row carries the run number of
// the process that wrote it (one more than the highest run in the table when
// the log was opened). Lines() is this process's events only, so a script's
// "print events" output does not depend on earlier runs.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "toolkit/host/toolkit_host.h"
#include "toolkit/services/local/event_record.h"

namespace redline::toolkit::local {

class EventLog {
 public:
  static constexpr const char* kTable = "analytics_events";

  // Keeps events in memory only.
  EventLog();
  // Also saves them through the database's connection, which must outlive
  // the log. A table that cannot be set up is reported to the log and the
  // events stay in memory only.
  explicit EventLog(const EventDatabase& database);
  ~EventLog();
  EventLog(EventLog&&) noexcept;
  EventLog& operator=(EventLog&&) noexcept;

  // A save that fails is reported with the file and the cause; the event
  // still counts for this run.
  void Append(const EventRecord& record);

  // This process's events, oldest first, one printed line each.
  const std::vector<std::string>& Lines() const { return lines_; }

  bool SavesToFile() const { return storage_ != nullptr; }
  // This process's run number in the save file; 0 when in memory only.
  std::int64_t Run() const;
  // The printed lines a run left in the save file, oldest first; empty when
  // in memory only.
  std::vector<std::string> SavedLines(std::int64_t run) const;

 private:
  class Storage;
  std::unique_ptr<Storage> storage_;
  std::vector<std::string> lines_;
  std::set<std::string> reportedFailures_;  // causes of failed saves already logged
};

}  // namespace redline::toolkit::local
