// redline-balance: plays many simulated players on a settings file (and a
// bikes file) for a span of game time each, on every core, and reports the
// balance: a summary table here, report.json, unlocks.csv and report.html
// (the plots, readable offline) in the output folder.
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "tools/balance/analysis.h"
#include "tools/balance/balance_options.h"
#include "tools/balance/profile_file.h"
#include "tools/balance/report_writers.h"
#include "tools/balance/runner.h"

namespace {

using namespace redline;
using namespace redline::balance;

constexpr const char* kDefaultChartJs = "/usr/share/javascript/chart.js/chart.min.js";
const std::vector<std::string> kShippedProfiles = {"typical", "cautious", "ad-averse"};

// Installed: <prefix>/bin/redline-balance -> <prefix>/share/redline/balance-profiles;
// else the source tree's.
std::filesystem::path ProfileFolder() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path installed = exe.parent_path().parent_path() / "share/redline/balance-profiles";
    if (std::filesystem::is_directory(installed, error)) return installed;
  }
  return REDLINE_BALANCE_PROFILES_DIR;
}

// A temporary folder for the saves, the records and the asset folders, gone at the end.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "redline-balance-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder " + pattern);
    path_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

int Run(const BalanceOptions& options) {
  const std::filesystem::path shipped = resources::Root();
  std::vector<PreparedVariant> prepared = PrepareVariants(options, shipped);
  std::vector<autoplay::PlayerProfile> profiles;
  for (const std::string& name : options.profiles.empty() ? kShippedProfiles : options.profiles) {
    try {
      profiles.push_back(LoadProfileFile(ProfilePath(name, ProfileFolder())));
    } catch (const ProfileError& error) {
      throw BalanceInputError(error.what());
    }
  }
  const std::string chartJs =
      ReadInputFile(options.chartJs ? *options.chartJs : std::filesystem::path(kDefaultChartJs), "Chart.js");

  Scratch scratch;
  if (options.logs) std::filesystem::create_directories(*options.logs);
  std::vector<Variant> variants;
  for (std::size_t i = 0; i < prepared.size(); ++i)
    variants.push_back({prepared[i].label, prepared[i].settings,
                        AssetFolder(shipped, prepared[i].bikes, scratch.path() / ("assets-" + std::to_string(i)))});
  std::vector<PlayerJob> jobs;
  for (const Variant& variant : variants)
    for (const autoplay::PlayerProfile& profile : profiles)
      for (int p = 0; p < options.players; ++p) {
        PlayerJob job;
        job.variant = &variant;
        job.player.profile = profile;
        job.player.seed = options.seed + std::uint64_t(p);
        job.player.spanSeconds = options.hours * 3600.0;
        if (options.logs)
          job.logFile = *options.logs / fmt::format("{}-{}-seed{}.log", variants.size() > 1 ? "v" + std::to_string(&variant - variants.data()) : "run", profile.name, job.player.seed);
        jobs.push_back(job);
      }
  const int parallel = options.jobs > 0 ? options.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
  std::cerr << fmt::format("redline-balance: {} players ({} variant(s) x {} profile(s) x {}), {} h each, {} at a time\n",
                           jobs.size(), variants.size(), profiles.size(), options.players, options.hours, parallel);
  const auto started = std::chrono::steady_clock::now();
  const std::vector<PlayerRecord> records = RunPlayers(jobs, parallel, scratch.path());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::vector<GroupReport> groups;
  std::size_t at = 0;
  for (const Variant& variant : variants)
    for (const autoplay::PlayerProfile& profile : profiles) {
      std::vector<PlayerRecord> group(records.begin() + long(at), records.begin() + long(at + std::size_t(options.players)));
      at += std::size_t(options.players);
      groups.push_back(Analyse(variant.label, profile.name, group, options.stallSeconds));
    }
  WriteSummary(std::cout, groups);
  std::filesystem::create_directories(options.out);
  std::ofstream(options.out / "report.json") << ReportJson(groups).dump(1) << '\n';
  std::ofstream csv(options.out / "unlocks.csv");
  WriteUnlockCsv(csv, groups);
  std::ofstream html(options.out / "report.html");
  WriteHtml(html, groups, chartJs, "Redline balance");
  std::cerr << fmt::format("redline-balance: {:.1f} s of wall time for {:.0f} h of play ({:.0f}x real time); "
                           "report in {}\n",
                           wall, options.hours * double(jobs.size()), options.hours * 3600.0 * double(jobs.size()) / wall,
                           options.out.string());
  int failed = 0;
  for (const GroupReport& g : groups) failed += int(g.failures.size());
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  BalanceOptions options;
  CLI::App app{"Plays simulated players on the game's settings and reports the balance."};
  app.add_option("--settings", options.settings, "GameSettings.json to simulate (default: the shipped one)");
  app.add_option("--bikes", options.bikes, "Bikes.json to simulate (default: the shipped one)");
  app.add_option("--compare", options.compareSettings, "a second GameSettings.json, side by side with the first (A/B)");
  app.add_option("--compare-bikes", options.compareBikes, "the second variant's Bikes.json (default: --bikes)");
  app.add_option("--sweep", options.sweep, "one setting over a list of values: field=v1,v2 or field[i]=v1,v2");
  app.add_option("--profile", options.profiles, "a profile name or file, repeatable (default: typical, cautious, ad-averse)");
  app.add_option("--players", options.players, "players per profile and variant")->check(CLI::Range(1, 100000));
  app.add_option("--hours", options.hours, "game time each player plays, in hours")->check(CLI::Range(0.01, 1000.0));
  app.add_option("--seed", options.seed, "the first player's seed; the others count on from it");
  app.add_option("--jobs", options.jobs, "players played at once (default: every core)")->check(CLI::Range(0, 1024));
  app.add_option("--stall-seconds", options.stallSeconds, "a wait without a purchase or a winnable race longer than this is a stall")
      ->check(CLI::Range(1.0, 1e6));
  app.add_option("--out", options.out, "folder for report.json, unlocks.csv and report.html");
  app.add_option("--logs", options.logs, "a folder for every player's session log");
  app.add_option("--chart-js", options.chartJs, "the Chart.js file written into the page");
  CLI11_PARSE(app, argc, argv);
  if (options.sweep && options.compareSettings) {
    std::cerr << "redline-balance: --sweep and --compare cannot be combined\n";
    return 2;
  }
  try {
    return Run(options);
  } catch (const BalanceInputError& error) {
    std::cerr << "redline-balance: " << error.what() << '\n';
    return 2;
  } catch (const std::exception& error) {
    std::cerr << "redline-balance: " << error.what() << '\n';
    return 3;
  }
}
