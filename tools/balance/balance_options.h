#pragma once
// The command line of redline-balance and the variants it names: the
// settings (and bikes) files to simulate, side by side (A/B) or as a sweep
// of one setting over a list of values.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/balance/runner.h"

namespace redline::balance {

struct BalanceOptions {
  std::filesystem::path settings;  // empty: the shipped GameSettings.json
  std::filesystem::path bikes;     // empty: the shipped Bikes.json
  std::optional<std::filesystem::path> compareSettings;
  std::optional<std::filesystem::path> compareBikes;
  std::optional<std::string> sweep;  // "field=v1,v2,..." or "field[i]=v1,v2,..."
  std::vector<std::string> profiles;  // names or files; empty: every shipped profile
  int players = 20;
  double hours = 4.0;
  std::uint64_t seed = 1;
  int jobs = 0;  // 0: every core
  double stallSeconds = 90.0;
  std::filesystem::path out = "balance-report";
  std::optional<std::filesystem::path> chartJs;
  std::optional<std::filesystem::path> logs;  // a folder for every player's session log
};

// A file or setting the simulator cannot use; what() says which and why
// (the game's loader's own message for a settings or bikes file).
class BalanceInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PreparedVariant {
  std::string label;
  GameSettings settings;
  std::filesystem::path bikes;  // the checked catalogue file
};

// A file the designer names (settings, bikes, Chart.js), read whole through
// the bounded reader; a BalanceInputError names the file, what it is for
// (`what`: "settings") and the cause.
std::string ReadInputFile(const std::filesystem::path& file, const std::string& what);

// Loads and checks every variant the options name; throws BalanceInputError.
std::vector<PreparedVariant> PrepareVariants(const BalanceOptions& options, const std::filesystem::path& shippedAssets);

// A settings JSON text with one field set: "name" or "name[i]" to a number.
std::string WithSetting(const std::string& settingsJson, const std::string& field, const std::string& value,
                        const std::string& sourceName);

// An asset folder for `bikes`: every shipped asset linked, Bikes.json the given one.
std::filesystem::path AssetFolder(const std::filesystem::path& shippedAssets, const std::filesystem::path& bikes,
                                  const std::filesystem::path& folder);

}  // namespace redline::balance
