/*
 * Forks one child per job, keeps up to `parallel` of them alive, and turns what each one leaves
 * behind into a PlayerRecord. The parent learns a child's outcome from its exit status and from
 * the file that RecordFile names for the job's index. It starts and reaps children until no job is
 * left, and only then reads the files, so the records follow the jobs' order whatever order the
 * children finish in. A job whose child fails still gets a record, with `failure` set, while a
 * failing fork or wait throws and gives up the whole run.
 */
#include "tools/balance/runner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <map>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "tools/balance/child_result.h"

namespace redline::balance {
namespace {

std::filesystem::path RecordFile(const std::filesystem::path& scratch, std::size_t index) {
  return scratch / ("player-" + std::to_string(index) + ".json");
}

// In the child: play and write the record.
[[noreturn]] void PlayInChild(const PlayerJob& job, const std::filesystem::path& file) {
  // The game's log lines would interleave from every child: each keeps its own.
  const std::filesystem::path logFile = job.logFile.empty() ? "/dev/null" : job.logFile;
  const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log >= 0) {
    dup2(log, STDERR_FILENO);
    dup2(log, STDOUT_FILENO);
    close(log);
  }
  WriteResultAndExit(file, [&job] {
    // The asset root belongs to the process, so setting it after the fork lets jobs of different
    // variants run side by side.
    resources::SetRoot(job.variant->assets);
    SimulatedPlayer player = job.player;
    if (!job.logFile.empty()) player.log = &std::cerr;
    return ToJson(Play(player, job.variant->settings));
  });
}

PlayerRecord Failed(const PlayerJob& job, std::string why) {
  PlayerRecord record;
  record.profile = job.player.profile.name;
  record.seed = job.player.seed;
  record.failure = std::move(why);
  return record;
}

}  // namespace

std::vector<PlayerRecord> RunPlayers(std::vector<PlayerJob> jobs, int parallel, const std::filesystem::path& scratch) {
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    jobs[i].player.saveDirectory = scratch / ("save-" + std::to_string(i));
    std::filesystem::create_directories(jobs[i].player.saveDirectory);
  }
  std::map<pid_t, std::size_t> running;
  std::map<std::size_t, int> statuses;
  std::size_t next = 0;
  // A forked child inherits whatever is still buffered and could write it out a second time.
  std::cout.flush();
  std::cerr.flush();
  while (next < jobs.size() || !running.empty()) {
    // A limit below one counts as one: otherwise nothing would start and waitpid would have no
    // child to wait for. With five jobs and a limit of two, jobs 0 and 1 start at once and each
    // later one when a child is reaped.
    while (next < jobs.size() && int(running.size()) < std::max(1, parallel)) {
      const pid_t child = fork();
      if (child < 0) throw std::runtime_error(std::string("cannot start a player's process: ") + std::strerror(errno));
      if (child == 0) PlayInChild(jobs[next], RecordFile(scratch, next));
      running[child] = next++;
    }
    int status = 0;
    const pid_t done = waitpid(-1, &status, 0);
    if (done < 0) throw std::runtime_error(std::string("waiting for a player's process: ") + std::strerror(errno));
    if (auto found = running.find(done); found != running.end()) {
      statuses[found->second] = status;
      running.erase(found);
    }
  }
  std::vector<PlayerRecord> records;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const int status = statuses[i];
    const std::filesystem::path file = RecordFile(scratch, i);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kChildWroteResult) {
      try {
        records.push_back(PlayerRecordFromJson(nlohmann::json::parse(ReadWholeFile(file))));
        continue;
      } catch (const std::exception& error) {
        records.push_back(Failed(jobs[i], std::string("its record is unreadable: ") + error.what()));
        continue;
      }
    }
    // The child's own message, when it left one, is preferred to the bare signal or exit status.
    if (const std::string why = ChildFailure(file); !why.empty())
      records.push_back(Failed(jobs[i], why));
    else if (WIFSIGNALED(status))
      records.push_back(Failed(jobs[i], std::string("the player's process died: ") + strsignal(WTERMSIG(status))));
    else
      records.push_back(Failed(jobs[i], "the player's process ended with status " + std::to_string(WEXITSTATUS(status))));
  }
  return records;
}

}  // namespace redline::balance
